// PhysicsSystem: the world's Bullet simulation. Colliders and bodies register in OnEnable and
// leave in OnDisable; their Bullet objects are (re)built lazily, before the next fixed step or
// query, so the order in which a scene wakes does not matter. Each fixed step: catch up with
// moved transforms and changed settings, apply queued forces, one Bullet step of exactly the
// fixed step length, write dynamic poses back, then report contacts and triggers. Pairs whose
// collider is disabled or destroyed end silently (no Exit), and no callback ever sees a
// collider that has left. Leans on world.h and Bullet (privately).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/vector3.h"
#include "engine/core/world.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsSystem : public WorldSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The current world's physics, added to the world when missing; null without a world.
  static PhysicsSystem* Get();
  // The current world's physics if it has one (never adds it).
  static PhysicsSystem* Find();

  // [SECTION] Settings (per world)
  Vector3 gravity() const;
  void SetGravity(const Vector3& g);
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool on);
  // Queries first pick up transforms moved since the last step (on by default).
  bool autoSyncTransforms() const;
  void SetAutoSyncTransforms(bool on);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Lasts while both stay enabled; a collider that is disabled forgets its ignores.
  void IgnoreCollision(Collider* a, Collider* b, bool ignore);
  bool GetIgnoreCollision(const Collider* a, const Collider* b) const;

  // [SECTION] Queries (direction need not be normalised; a zero direction finds nothing)
  // Nearest hit into hit, or, without hit, any hit (the first one found).
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
               int layerMask, QueryTriggerInteraction triggers);
  // One hit per collider, in the order the broadphase finds them (not sorted).
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  // Whether the line from eye to point is clear of all but looker and target (each with what is
  // below it); the first thing in the way ends the test. hit: the target where the line meets
  // it when clear, else what is in the way.
  bool LineOfSight(const Vector3& eye, const Vector3& point, const Transform* looker,
                   const Transform* target, RaycastHit* hit, int layerMask,
                   QueryTriggerInteraction triggers);
  // Nearest hit of a swept sphere; colliders the sphere already overlaps at origin are missed.
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                  float maxDistance, int layerMask, QueryTriggerInteraction triggers);
  // The same with a capsule between the centres of its two end spheres.
  bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                   const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask,
                   QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                       QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius,
                                        int layerMask, QueryTriggerInteraction triggers);
  // Brings Bullet up to date with moved transforms and changed settings now.
  void SyncTransforms();

  // [SECTION] World hooks
  void FixedStep(float dt) override;
  void SceneChanged() override;

  // [SECTION] Used by colliders and bodies
  void Register(Collider* c);
  void Unregister(Collider* c);
  void ShapeChanged(Collider* c);
  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb);
  void BodyChanged(Rigidbody* rb);
  Vector3 ClosestPoint(const Collider* c, const Vector3& position);
  // Keeps Bullet's broadphase in step after a body was moved by hand.
  void BodyMoved(Rigidbody* rb);

  // Bullet objects in the simulation (tests and tools).
  int bulletObjectCount() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
