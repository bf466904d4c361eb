// Inside the physics system: the Bullet world, the record kept for every registered collider
// and body, pair filtering and the contact bookkeeping. Only the physics sources include it.
// Leans on Bullet, physics_system.h, collider.h and rigidbody.h.
#pragma once

#include <bullet/BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <bullet/BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <bullet/BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <bullet/btBulletCollisionCommon.h>
#include <bullet/btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/quaternion.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(const Vector3& p, const Quaternion& q) {
  return btTransform(ToBt(q), ToBt(p));
}
inline Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

// What a collider builds for Bullet.
struct ShapeBuild {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btStridingMeshInterface> mesh;  // triangles the shape reads in place
  std::shared_ptr<const void> keepAlive;          // the data mesh or shape point into
  Vector3 offset;                                 // shape origin in the collider's frame, scaled
  bool concave = false;                           // cannot be part of a body's compound
};

enum class Kind : int { None = 0, Collider = 1, Body = 2 };

struct BodyRecord;

struct ColliderRecord {
  PhysicsSystem::Impl* sys = nullptr;
  Collider* collider = nullptr;
  uint32_t id = 0;
  size_t slot = 0;
  ShapeBuild shape;
  Vector3 scale;  // absolute lossy scale the shape was built for
  int layer = 0;  // as last seen, to notice changes
  bool trigger = false;
  bool built = false;          // shape and placement up to date
  bool movedByCode = false;    // a static collider that has moved since it was placed
  int ignoreCount = 0;         // per-pair ignores involving this collider
  int pairCount = 0;           // live contact or trigger pairs
  BodyRecord* body = nullptr;  // attached body: as a compound child or as a follower
  int childIndex = -1;         // place in the body's compound, -1 when standing alone
  std::unique_ptr<btCollisionObject> object;  // standing alone (static, trigger, follower)
  bool inWorld = false;
  Vector3 pos;  // transform pose at the last sync
  Quaternion rot;
  uint64_t poseStamp = 0;  // the transform's chain stamp then: unchanged, nothing moved

  int Layer() const { return collider->gameObject()->layer; }
};

struct BodyRecord {
  PhysicsSystem::Impl* sys = nullptr;
  Rigidbody* rb = nullptr;
  size_t slot = 0;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> children;   // in compound order
  std::vector<ColliderRecord*> followers;  // triggers and non-convex pieces riding along
  bool built = false;
  bool inWorld = false;
  bool kinematic = false;
  Vector3 pos;  // transform pose last read or written
  Quaternion rot;
  uint64_t poseStamp = 0;  // the transform's chain stamp when pos and rot were read
  btTransform written = btTransform::getIdentity();  // Bullet pose last written back
  Vector3 preStepVelocity;
};

// Rejects pairs before Bullet spends time on them; triggers are handled by our own pass.
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, PhysicsSystem::Impl* sys)
      : btCollisionDispatcher(config), sys_(sys) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

 private:
  PhysicsSystem::Impl* sys_;
};

struct OverlapFilter : btOverlapFilterCallback {
  PhysicsSystem::Impl* sys = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// One contact point as gathered after a step, oriented from the pair's first collider.
struct GatheredPoint {
  Vector3 point;
  Vector3 normal;  // towards the first collider
  float separation;
  float impulse;
};

struct PairState {
  uint32_t idA = 0, idB = 0;  // idA < idB
  bool trigger = false;
  uint64_t seenStep = 0;
};

inline Kind KindOf(const btCollisionObject* o) { return static_cast<Kind>(o->getUserIndex()); }
inline ColliderRecord* AsCollider(const btCollisionObject* o) {
  return KindOf(o) == Kind::Collider ? static_cast<ColliderRecord*>(o->getUserPointer()) : nullptr;
}
inline BodyRecord* AsBody(const btCollisionObject* o) {
  return KindOf(o) == Kind::Body ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine::detail

namespace engine {

struct PhysicsSystem::Impl {
  explicit Impl(PhysicsSystem* owner);
  ~Impl();

  PhysicsSystem* owner;
  // Bullet, in construction order.
  btDefaultCollisionConfiguration config;
  detail::Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  detail::OverlapFilter filter;

  // Records of everything registered.
  std::vector<std::unique_ptr<detail::ColliderRecord>> colliders;
  std::vector<std::unique_ptr<detail::BodyRecord>> bodies;
  std::unordered_map<uint32_t, detail::ColliderRecord*> byId;
  uint32_t nextId = 1;

  // Settings.
  uint32_t layerCollides[32];
  std::unordered_set<uint64_t> ignoredPairs;
  bool queriesHitTriggers = true;
  bool autoSync = true;

  // Sync state.
  bool dirty = true;        // something must be (re)built
  bool attachDirty = true;  // which body a collider belongs to may have changed
  uint64_t syncedStamp = ~uint64_t{0};
  uint64_t hierarchySeen = ~uint64_t{0};

  // Contacts.
  std::unordered_map<uint64_t, detail::PairState> pairs;
  uint64_t stepIndex = 0;
  // Set while our own pass tests trigger pairs: the dispatcher then lets them through (some of
  // Bullet's algorithms, box against box, only compute for pairs it says need collision).
  bool probingTriggers = false;

  // [SECTION] Building and syncing (physics_build.cpp)
  // Builds what changed; syncs poses on a full (step) flush, or when transforms moved and
  // syncing is automatic or asked for.
  void Flush(bool fullSync, bool explicitSync = false);
  void RecomputeAttachments();
  detail::BodyRecord* FindBody(const detail::ColliderRecord& r) const;
  void BuildCollider(detail::ColliderRecord& r);
  void BuildBody(detail::BodyRecord& b);
  void Unplace(detail::ColliderRecord& r);
  void RemoveBodyFromWorld(detail::BodyRecord& b);
  void AddObject(btCollisionObject* o);
  void RemoveObject(btCollisionObject* o);
  void Refilter(detail::ColliderRecord& r);
  void SyncPoses(bool full);
  void SyncStandalone(detail::ColliderRecord& r);
  bool SyncChildren(detail::BodyRecord& b);
  void PlaceStandalone(detail::ColliderRecord& r);
  btTransform ChildLocal(const detail::BodyRecord& b, const detail::ColliderRecord& r) const;
  void ForgetPairs(detail::ColliderRecord& r);

  // [SECTION] Rays (physics_rays.cpp): Bullet's ray test with primitives in closed form
  void RayTest(const btVector3& from, const btVector3& to,
               btCollisionWorld::RayResultCallback& cb) const;

  // [SECTION] Stepping (physics_step.cpp)
  void PreStep(float dt);
  void PostStep();

  // [SECTION] Filtering
  bool LayersCollide(int a, int b) const { return (layerCollides[a & 31] >> (b & 31)) & 1u; }
  bool PairAllowed(const detail::ColliderRecord* x, const detail::ColliderRecord* y) const;
  bool ObjectsMayCollide(const btCollisionObject* a, const btCollisionObject* b) const;
  detail::ColliderRecord* Resolve(const btCollisionObject* o, int childIndex) const;

  // [SECTION] Contacts (physics_contacts.cpp)
  void ReportContacts();
};

}  // namespace engine
