// Battlefield props: crates, barrels, sandbag walls, rocks, pine and palm trees. Each call
// makes a new object in the scene being built (or the active one), standing on y = 0; meshes
// are made once per shape and shared. Leans on engine/render's model_parts.h and textures.h.
#pragma once

#include "engine/core/color.h"
#include "engine/core/gameobject.h"

namespace outpost::art {

engine::GameObject* Crate(float size = 1.0f, engine::Color wood = {0.60f, 0.45f, 0.26f, 1});
engine::GameObject* Barrel(engine::Color paint = {0.30f, 0.36f, 0.22f, 1});
// A wall of bags along x, bagsPerRow long and rows high, bending back by curve (0 straight);
// segments is each bag's roundness (fewer for a field full of walls).
engine::GameObject* Sandbags(int bagsPerRow = 6, int rows = 3, float curve = 0.0f,
                             engine::Color cloth = {0.66f, 0.58f, 0.42f, 1}, int segments = 16);
engine::GameObject* Rock(int seed = 0, float size = 1.5f,
                         engine::Color stone = {0.52f, 0.49f, 0.45f, 1});
engine::GameObject* PineTree(float height = 7.0f, bool snowy = false);
engine::GameObject* PalmTree(float height = 7.0f);

}  // namespace outpost::art
