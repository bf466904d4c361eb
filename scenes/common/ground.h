// Ground: a drawn terrain made solid: a height-field collider under it from the same grid (the
// collider's origin is the grid's corner). Leans on engine/render's terrain and
// engine/physics' TerrainCollider.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/terrain.h"

namespace outpost {

// Adds the collider to drawn (a terrain object at the grid's centre), marks it static scenery
// and returns drawn.
engine::GameObject* MakeSolid(engine::GameObject* drawn, const engine::HeightGrid& grid);

}  // namespace outpost
