// The weapons as the player holds them in view, built from primitives: the gun with both
// hands and sleeves on it, and its muzzle flash (off until a shot). The model's origin is the
// receiver; the barrel points along +z; sightHeight is how far above the origin the sights sit
// (so aiming down them puts that line on the view's centre). Leans on engine/render.
#pragma once

#include "engine/core/color.h"
#include "engine/core/gameobject.h"

namespace kits::fps {

enum class GunLook { Pistol, MP5, Ak47, M4, Sniper };

struct ViewModel {
  engine::GameObject* model = nullptr;  // the gun and hands
  engine::GameObject* flash = nullptr;  // at the muzzle, off
  float sightHeight = 0.05f;
};

// Builds the model under parent on layer (the view-model layer).
ViewModel BuildViewModel(GunLook look, engine::GameObject* parent, int layer,
                         engine::Color sleeve = {0.42f, 0.45f, 0.30f, 1});

}  // namespace kits::fps
