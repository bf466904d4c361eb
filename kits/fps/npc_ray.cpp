/*
 * Finds the first hit outside the soldier's own body by casting again from just past each hit on
 * itself, four casts at most.
 */
#include "kits/fps/npc_ray.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace kits::fps {

bool PartOf(const engine::Collider* c, const engine::Transform* self) {
  return c && self && c->transform()->IsChildOf(self);
}

bool RaycastExcept(const engine::Vector3& origin, const engine::Vector3& direction, float distance,
                   int mask, const engine::Transform* ignore, engine::RaycastHit& hit) {
  constexpr float kStep = 0.01f;  // past a hit on the own body before looking on
  engine::Vector3 from = origin;
  float travelled = 0;
  for (int tries = 0; tries < 4 && travelled <= distance; ++tries) {
    if (!engine::Physics::Raycast(from, direction, hit, distance - travelled, mask,
                                  engine::QueryTriggerInteraction::Collide))
      return false;
    if (!PartOf(hit.collider, ignore)) {
      // The last cast measured from its own start: after an own hit at 0.3, one at 5 becomes 5.31.
      hit.distance += travelled;
      return true;
    }
    travelled += hit.distance + kStep;
    from = hit.point + direction * kStep;
  }
  // Here hit may still hold the soldier's own collider, so callers should read it only on true.
  return false;
}

}  // namespace kits::fps
