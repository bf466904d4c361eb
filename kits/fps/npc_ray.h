// Rays soldiers cast (sight and shots): the nearest hit that is not part of the soldier's own
// body, with the layers soldiers see. Triggers count (the player's leaning head is one); the
// kit keeps its trigger volumes on the "Ignore Raycast" layer, out of these masks.
// Leans on engine/physics.
#pragma once

#include "engine/core/transform.h"
#include "engine/core/vector3.h"
#include "engine/physics/physics_types.h"
#include "kits/fps/fps_layers.h"

namespace kits::fps {

// Layers 0, 10, 11, 13 and 20: level geometry, the player's body and lean collider, soldiers.
inline constexpr int kNpcSightMask = 1059841;
static_assert(kNpcSightMask ==
              (Bit(kWorldLayer) | Bit(10) | Bit(kPlayerLayer) | Bit(kNpcLayer) | Bit(kLeanLayer)));

// Whether a collider's object is self or below it.
bool PartOf(const engine::Collider* c, const engine::Transform* self);

// The nearest hit within distance that is not part of ignore; false when there is none.
bool RaycastExcept(const engine::Vector3& origin, const engine::Vector3& direction, float distance,
                   int mask, const engine::Transform* ignore, engine::RaycastHit& hit);

}  // namespace kits::fps
