// Buildings for the battlefields: houses with a door, windows on every side and floor, and a
// flat roof with parapet or a pitched roof with a chimney; a wooden watchtower. Each call
// makes a new object in the scene being built (or the active one), door on the +z side,
// standing on y = 0; meshes are shared between buildings of one shape. Leans on
// engine/render's model_parts.h.
#pragma once

#include "engine/core/color.h"
#include "engine/core/gameobject.h"

namespace outpost::art {

struct BuildingStyle {
  float width = 7.0f;   // along x
  float depth = 6.0f;   // along z
  float height = 3.2f;  // per floor
  int floors = 1;
  bool pitchedRoof = false;
  engine::Color wall{0.82f, 0.72f, 0.56f, 1};
  engine::Color roof{0.62f, 0.50f, 0.38f, 1};
  engine::Color trim{0.55f, 0.42f, 0.30f, 1};
  static BuildingStyle DesertHouse();
  static BuildingStyle SnowCabin();
};

// Slots [wall, roof, trim, dark].
engine::GameObject* Building(const BuildingStyle& style = {});
engine::GameObject* Watchtower(engine::Color wood = {0.46f, 0.34f, 0.22f, 1});

}  // namespace outpost::art
