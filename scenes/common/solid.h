// Blocking out a battlefield: a model placed and made solid by a box around its footprint.
// Leans on engine/physics' BoxCollider.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/vector3.h"

namespace outpost {

// Places model at `at` turned by yaw, with a box collider of size standing on its origin; the
// model is static scenery from then on.
void Solid(engine::GameObject* model, engine::Vector3 at, float yaw, engine::Vector3 size);

}  // namespace outpost
