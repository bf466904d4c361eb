/*
 * Forwards static calls to the PhysicsSystem that PhysicsSystem::Get returns at the time of the
 * call; no state is kept here. Without a system, setters do nothing, casts and overlaps find
 * nothing, and getters return fixed defaults. Overloads taking a Ray, a segment or only a yes/no
 * question are reduced to the basic form, which holds the null check.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_system.h"

namespace engine {

namespace {
PhysicsSystem* Sys() { return PhysicsSystem::Get(); }
}  // namespace

Vector3 Physics::gravity() {
  PhysicsSystem* s = Sys();
  // Without a system the answer is the fixed default, even after an earlier SetGravity.
  return s ? s->gravity() : Vector3(0, -9.81f, 0);
}
void Physics::SetGravity(const Vector3& g) {
  // With no system the value is dropped, not stored for one created later.
  if (PhysicsSystem* s = Sys()) s->SetGravity(g);
}
bool Physics::queriesHitTriggers() {
  PhysicsSystem* s = Sys();
  // Reads as true when there is no system; otherwise the system's own setting decides.
  return !s || s->queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool on) {
  if (PhysicsSystem* s = Sys()) s->SetQueriesHitTriggers(on);
}
bool Physics::autoSyncTransforms() {
  PhysicsSystem* s = Sys();
  return !s || s->autoSyncTransforms();
}
void Physics::SetAutoSyncTransforms(bool on) {
  if (PhysicsSystem* s = Sys()) s->SetAutoSyncTransforms(on);
}
void Physics::SyncTransforms() {
  // Makes pending transform changes visible to queries; mainly of use when autoSyncTransforms is
  // off.
  if (PhysicsSystem* s = Sys()) s->SyncTransforms();
}
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsSystem* s = Sys()) s->IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsSystem* s = Sys();
  // Without a system no layer pair counts as ignored, so the fallback here is false, unlike the
  // two settings above.
  return s && s->GetIgnoreLayerCollision(layer1, layer2);
}
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (PhysicsSystem* s = Sys()) s->IgnoreCollision(a, b, ignore);
}
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
  PhysicsSystem* s = Sys();
  return s && s->GetIgnoreCollision(a, b);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Sys();
  // The null hit asks for any collider on the ray, not the nearest, so no hit details are
  // produced.
  return s && s->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Sys();
  // Without a system this returns false and leaves hit as the caller passed it, so read hit only
  // after a true result.
  return s && s->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Sys();
  // An empty list can mean either that nothing was hit or that there is no system.
  return s ? s->RaycastAll(origin, direction, maxDistance, layerMask, triggers)
           : std::vector<RaycastHit>{};
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
  // The segment becomes a ray whose maxDistance is its length: from (0, 0, 0) to (3, 0, 4) the
  // direction is (3, 0, 4), not normalised here, and the distance 5. A collider exactly at the end
  // point still counts.
  const Vector3 d = end - start;
  return Raycast(start, d, d.magnitude(), layerMask, triggers);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  // Same reduction as above, but through the overload that reports the nearest hit along the
  // segment.
  const Vector3 d = end - start;
  return Raycast(start, d, hit, d.magnitude(), layerMask, triggers);
}

bool Physics::LineOfSight(const Vector3& eye, const Vector3& point, const Transform* looker,
                          const Transform* target, RaycastHit* hit, int layerMask,
                          QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Sys();
  // The fallback is true, the reverse of Raycast: with no system nothing can block the view. In
  // that case hit is not written, even though the line counts as clear.
  return !s || s->LineOfSight(eye, point, looker, target, hit, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Sys();
  // A false result without a system leaves hit untouched, as with Raycast.
  return s && s->SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
  return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}
bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance,
                          int layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Sys();
  // The two points are the centres of the end spheres, so the capsule reaches radius beyond each
  // of them.
  return s &&
         s->CapsuleCast(point1, point2, radius, direction, &hit, maxDistance, layerMask, triggers);
}
std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point1, const Vector3& point2,
                                               float radius, int layerMask,
                                               QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Sys();
  return s ? s->OverlapCapsule(point1, point2, radius, layerMask, triggers)
           : std::vector<Collider*>{};
}
bool Physics::CheckCapsule(const Vector3& point1, const Vector3& point2, float radius,
                           int layerMask, QueryTriggerInteraction triggers) {
  // Gathers the full list just to see whether it is empty, so it costs as much as OverlapCapsule.
  // The mask is handed on explicitly because the defaults differ: this check skips "Ignore
  // Raycast", while OverlapCapsule sees all layers.
  return !OverlapCapsule(point1, point2, radius, layerMask, triggers).empty();
}
std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Sys();
  return s ? s->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}
bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
  // Works like CheckCapsule, with the same difference in default masks: a sphere touching only an
  // "Ignore Raycast" collider gives false here, yet OverlapSphere lists that collider by default.
  return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

}  // namespace engine
