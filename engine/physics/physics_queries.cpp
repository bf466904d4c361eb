// Ray, sphere and overlap queries on Bullet's broadphase, filtered by layer mask, trigger
// setting and range. Rays are cast a hair past their range so a hit exactly at the end still
// counts; anything beyond the range is dropped.
#include <bullet/BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <bullet/BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <bullet/BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <bullet/BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <bullet/BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using namespace detail;

namespace {

// GJK casts land on curved shapes (capsules) within float precision; the default is ~1 mm off.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Two-stage test: AcceptsObject lets Bullet skip whole objects before the narrow phase, then
// Accepts judges the single collider a result resolves to. Both are needed, because one body can
// hold children on different layers.
struct QueryFilter {
  int mask;
  bool hitTriggers;
  bool Accepts(const ColliderRecord* r) const {
    // A null record is refused here, so callers can pass the outcome of Resolve straight in.
    if (!r || (r->trigger && !hitTriggers)) return false;
    // The mask goes through unsigned so that -1 means all 32 layers and the shift stays well
    // defined. With mask 0x20, layer 5 gives 0x20 >> 5 = 1 and passes, while layer 4 gives 2,
    // whose lowest bit is 0, and is refused.
    return (static_cast<uint32_t>(mask) >> (r->Layer() & 31)) & 1u;
  }
  bool AcceptsObject(const btCollisionObject* o) const {
    if (const ColliderRecord* c = AsCollider(o)) return Accepts(c);
    // A body passes if one child would, so refused siblings can still produce hits and must be
    // dropped per result. A body without accepted children is skipped altogether.
    if (const BodyRecord* b = AsBody(o))
      for (const ColliderRecord* c : b->children)
        if (Accepts(c)) return true;
    return false;
  }
};

// How far a ray needs to go: its range, or out of everything there is.
struct Span {
  float cast = 0;   // length handed to Bullet
  float limit = 0;  // longest distance that still counts
};

// Turns a possibly infinite range into a finite cast. Callers flush first, since the broadphase
// bounds are read here; pad is how far the swept shape extends from its centre, 0 for rays.
Span SpanFor(btBroadphaseInterface& bp, const Vector3& origin, float maxDistance, float pad) {
  btVector3 lo, hi;
  bp.getBroadphaseAabb(lo, hi);
  const Vector3 c = FromBt((lo + hi) * 0.5f);
  // By the triangle inequality no point of the bounds is farther from origin than the distance to
  // their centre plus half their diagonal. For bounds from -10 to 10 on each axis and an origin 30
  // from the centre, that is 30 + 17.32 + 1 = 48.32 with no pad.
  const float reach = (origin - c).magnitude() + FromBt((hi - lo) * 0.5f).magnitude() + pad + 1.0f;
  const float range = std::min(maxDistance, reach);
  // The slack grows with the range because float precision shrinks with it; the constant part
  // keeps a zero range from giving a zero-length cast.
  const float tolerance = 1e-5f * std::max(1.0f, range) + 1e-5f;
  // With maxDistance 100 and reach 500, tolerance is 0.00101, so the cast is 100.00404 long and
  // hits up to 100.00101 count. Fractions must be multiplied by cast, not by maxDistance, to get
  // distances.
  return {range + tolerance * 4, maxDistance >= reach ? reach : maxDistance + tolerance};
}

// Needs a non-null record. The transform is the body's when there is one, so it may differ from
// that of the collider, which is still reported separately.
RaycastHit MakeHit(const ColliderRecord* r, const Vector3& point, const Vector3& normal,
                   float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.collider = r->collider;
  h.rigidbody = r->body ? r->body->rb : nullptr;
  h.transform = h.rigidbody ? h.rigidbody->transform() : r->collider->transform();
  return h;
}

// What every ray query shares: the filter, and which collider a result belongs to, if it counts.
struct RayResultBase : btCollisionWorld::RayResultCallback {
  const PhysicsSystem::Impl* sys = nullptr;
  QueryFilter filter{};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  // The collider hit, or null when the filter refuses it or the ray started inside it (a ray
  // that starts inside a solid does not see it from within).
  const ColliderRecord* Counted(const btCollisionWorld::LocalRayResult& r) const {
    // For a compound, Bullet passes the child index in m_triangleIndex and marks it with a
    // negative shape part. For a mesh the same field is a real triangle number, which must not be
    // taken for a child, hence -1.
    const int child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart < 0
                          ? r.m_localShapeInfo->m_triangleIndex
                          : -1;
    const ColliderRecord* rec = sys->Resolve(r.m_collisionObject, child);
    // Accepts has to come first: it refuses null, which protects the access to rec->shape. A
    // fraction of 0 means a start inside a convex shape, but concave surfaces have no such inside,
    // so their hits at the start are kept.
    if (!filter.Accepts(rec) || (r.m_hitFraction <= 0 && !rec->shape.concave)) return nullptr;
    return rec;
  }
};

// Serves three kinds of ray through the fraction it returns: the nearest hit shortens the ray, any
// hit ends it, and collecting all leaves it at full length. anyHit and all have no defaults, so
// the caller must set both.
struct RayQuery : RayResultBase {
  Span span;
  Vector3 origin, dir;
  bool anyHit;  // stop at the first hit
  bool all;     // keep one hit per collider
  std::vector<RaycastHit> hits;
  // Runs parallel to hits: owners[i] is the collider record behind hits[i], and both grow
  // together. Used only when all is set.
  std::vector<const ColliderRecord*> owners;

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    const ColliderRecord* rec = Counted(r);
    const float d = r.m_hitFraction * span.cast;
    // Handing back the fraction unchanged makes a refused hit invisible, so the ray goes on to
    // whatever lies behind it.
    if (!rec || d > span.limit) return m_closestHitFraction;
    RaycastHit h = MakeHit(rec, origin + dir * d, FromBt(r.m_hitNormalLocal).normalized(), d);
    if (all) {
      // A mesh can report several triangles along one ray; only the nearest stays for each
      // collider.
      auto it = std::find(owners.begin(), owners.end(), rec);
      if (it == owners.end()) {
        owners.push_back(rec);
        hits.push_back(h);
      } else if (d < hits[static_cast<size_t>(it - owners.begin())].distance) {
        hits[static_cast<size_t>(it - owners.begin())] = h;
      }
      m_collisionObject = r.m_collisionObject;
      // The ray is not shortened, otherwise colliders behind this one would be lost.
      return m_closestHitFraction;
    }
    m_collisionObject = r.m_collisionObject;
    // No distances are compared in this mode: it relies on the ray test reporting only hits nearer
    // than this fraction, so a later hit may simply replace the earlier one. Zero leaves no room
    // for further hits.
    m_closestHitFraction = anyHit ? 0 : r.m_hitFraction;
    hits.assign(1, h);
    return m_closestHitFraction;
  }
};

// Line of sight: the looker's body is looked past, the target is noted, anything else ends it.
struct SightQuery : RayResultBase {
  float length = 0;
  Vector3 origin, dir;
  const Transform* looker = nullptr;
  const Transform* target = nullptr;
  bool blocked = false;
  bool sawTarget = false;
  RaycastHit hit;  // the blocker, or the nearest point on the target

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    const ColliderRecord* rec = Counted(r);
    if (!rec) return m_closestHitFraction;
    const float d = r.m_hitFraction * length;
    const Transform* t = rec->collider->transform();
    // The fraction stays as it is, so the looker's own colliders neither block nor shorten the
    // view.
    if (looker && t->IsChildOf(looker)) return m_closestHitFraction;
    const RaycastHit h = MakeHit(rec, origin + dir * d, FromBt(r.m_hitNormalLocal).normalized(), d);
    if (target && t->IsChildOf(target)) {
      // Target hits do not shorten the ray, and results need not come in order of distance, so the
      // nearest is tracked by hand. A blocker anywhere up to the end point is still found after
      // the target was seen.
      if (!sawTarget || d < hit.distance) hit = h;
      sawTarget = true;
      return m_closestHitFraction;
    }
    blocked = true;
    // Replaces a target hit noted earlier, so a blocked query reports the blocker. It is the first
    // one reported, not necessarily the nearest.
    hit = h;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = 0;  // nothing more to learn
    return 0;
  }
};

// Keeps the nearest hit of a moving convex shape by shrinking the fraction with each accepted
// result.
struct SweepQuery : btCollisionWorld::ConvexResultCallback {
  const PhysicsSystem::Impl* sys;
  QueryFilter filter;
  Span span;
  bool found = false;
  RaycastHit hit;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    const int child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart < 0
                          ? r.m_localShapeInfo->m_triangleIndex
                          : -1;
    const ColliderRecord* rec = sys->Resolve(r.m_hitCollisionObject, child);
    // This is how far the shape's centre travels before touching, not the distance from the start
    // to the contact point.
    const float d = r.m_hitFraction * span.cast;
    // Shapes the sphere starts in are not reported, as with rays.
    if (!filter.Accepts(rec) || d > span.limit || r.m_hitFraction <= 0) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    found = true;
    // Despite its name, m_hitPointLocal holds a world-space point in Bullet's convex sweeps, so it
    // needs no transform.
    hit = MakeHit(rec, FromBt(r.m_hitPointLocal), FromBt(r.m_hitNormalLocal).normalized(), d);
    return m_closestHitFraction;
  }
};

// Collects each collider touched by the probe once, even if it yields several contact points.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
  const PhysicsSystem::Impl* sys;
  const btCollisionObject* probe;
  QueryFilter filter;
  std::vector<Collider*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Positive distances are near misses; exact touching at 0 counts as overlap.
    if (cp.getDistance() > 0) return 0;
    // Bullet's collision algorithms may swap the two objects, so the probe can arrive on either
    // side. The child index has to be taken from the side that is not the probe.
    const bool firstIsProbe = w0->getCollisionObject() == probe;
    const ColliderRecord* rec = firstIsProbe ? sys->Resolve(w1->getCollisionObject(), index1)
                                             : sys->Resolve(w0->getCollisionObject(), index0);
    if (!filter.Accepts(rec)) return 0;
    if (std::find(found.begin(), found.end(), rec->collider) == found.end())
      found.push_back(rec->collider);
    return 0;
  }
};

}  // namespace

// [SECTION] Public queries

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                            float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  Impl& s = *impl_;
  // Comes before the object count and the bounds are read, as both depend on pending builds and
  // moves having been applied.
  s.Flush(false);
  const float len = direction.magnitude();
  // The negated comparisons also catch NaN, which plain < tests would let through. A range of 0 is
  // allowed; on these early exits *hit is left untouched.
  if (!(len > 1e-12f) || !(maxDistance >= 0) || s.world.getNumCollisionObjects() == 0) return false;
  RayQuery q;
  q.sys = &s;
  q.filter = {layerMask, triggers == QueryTriggerInteraction::UseGlobal
                             ? s.queriesHitTriggers
                             : triggers == QueryTriggerInteraction::Collide};
  q.span = SpanFor(s.broadphase, origin, maxDistance, 0);
  q.origin = origin;
  q.dir = direction / len;
  // Without a hit to fill in, the caller only wants yes or no, so the search can end at the first
  // accepted collider.
  q.anyHit = hit == nullptr;
  q.all = false;
  q.m_flags = kRayFlags;
  s.RayTest(ToBt(origin), ToBt(origin + q.dir * q.span.cast), q);
  if (q.hits.empty()) return false;
  if (hit) *hit = q.hits.front();
  return true;
}

// One hit per collider, in the order found rather than by distance; callers that need the nearest
// first must sort.
std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                  float maxDistance, int layerMask,
                                                  QueryTriggerInteraction triggers) {
  Impl& s = *impl_;
  s.Flush(false);
  const float len = direction.magnitude();
  if (!(len > 1e-12f) || !(maxDistance >= 0) || s.world.getNumCollisionObjects() == 0) return {};
  RayQuery q;
  q.sys = &s;
  q.filter = {layerMask, triggers == QueryTriggerInteraction::UseGlobal
                             ? s.queriesHitTriggers
                             : triggers == QueryTriggerInteraction::Collide};
  q.span = SpanFor(s.broadphase, origin, maxDistance, 0);
  q.origin = origin;
  q.dir = direction / len;
  q.anyHit = false;
  q.all = true;
  q.m_flags = kRayFlags;
  s.RayTest(ToBt(origin), ToBt(origin + q.dir * q.span.cast), q);
  // The explicit move is needed because a member of a local is not moved from automatically on
  // return.
  return std::move(q.hits);
}

// True means nothing but the looker and the target lies on the segment, whether or not the target
// itself was met.
bool PhysicsSystem::LineOfSight(const Vector3& eye, const Vector3& point, const Transform* looker,
                                const Transform* target, RaycastHit* hit, int layerMask,
                                QueryTriggerInteraction triggers) {
  Impl& s = *impl_;
  s.Flush(false);
  const Vector3 line = point - eye;
  const float length = line.magnitude();
  // With eye and point in the same place, or no objects at all, nothing can block, so the answer
  // is true and *hit stays untouched.
  if (!(length > 1e-12f) || s.world.getNumCollisionObjects() == 0) return true;
  SightQuery q;
  q.sys = &s;
  q.filter = {layerMask, triggers == QueryTriggerInteraction::UseGlobal
                             ? s.queriesHitTriggers
                             : triggers == QueryTriggerInteraction::Collide};
  q.length = length;
  q.origin = eye;
  q.dir = line / length;
  q.looker = looker;
  q.target = target;
  q.m_flags = kRayFlags;
  // Cast exactly from eye to point without the extra length of the other rays, so a fraction times
  // length is the true distance.
  s.RayTest(ToBt(eye), ToBt(point), q);
  // A clear view can still fill in *hit, with the nearest point on the target. Callers must use
  // the return value, not *hit, to tell whether the view was blocked.
  if (hit && (q.blocked || q.sawTarget)) *hit = q.hit;
  return !q.blocked;
}

namespace {

// Shared by the sphere and capsule casts. reach is the shape's greatest extent from its centre and
// pads the span, so a far start still sweeps through everything.
bool Sweep(PhysicsSystem::Impl& s, const btConvexShape& shape, const Vector3& center,
           const Quaternion& rotation, float reach, const Vector3& direction, RaycastHit* hit,
           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  s.Flush(false);
  const float len = direction.magnitude();
  if (!(len > 1e-12f) || !(maxDistance >= 0) || s.world.getNumCollisionObjects() == 0) return false;
  const Vector3 dir = direction / len;
  SweepQuery q;
  q.sys = &s;
  q.filter = {layerMask, triggers == QueryTriggerInteraction::UseGlobal
                             ? s.queriesHitTriggers
                             : triggers == QueryTriggerInteraction::Collide};
  q.span = SpanFor(s.broadphase, center, maxDistance, reach);
  const btTransform from(ToBt(rotation), ToBt(center));
  // Both ends share one rotation, so the shape slides without turning.
  const btTransform to(ToBt(rotation), ToBt(center + dir * q.span.cast));
  s.world.convexSweepTest(&shape, from, to, q, 0);
  if (!q.found) return false;
  if (hit) *hit = q.hit;
  return true;
}

std::vector<Collider*> Overlap(PhysicsSystem::Impl& s, btCollisionShape& shape,
                               const btTransform& pose, int layerMask,
                               QueryTriggerInteraction triggers) {
  s.Flush(false);
  if (s.world.getNumCollisionObjects() == 0) return {};
  // The probe is never added to the world; it lives only for this call, and contactTest takes it
  // directly along with its pose.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapQuery q;
  q.sys = &s;
  q.probe = &probe;
  q.filter = {layerMask, triggers == QueryTriggerInteraction::UseGlobal
                             ? s.queriesHitTriggers
                             : triggers == QueryTriggerInteraction::Collide};
  s.world.contactTest(&probe, q);
  return std::move(q.found);
}

// A capsule's Bullet shape runs along y between its two sphere centres.
struct CapsulePose {
  Vector3 center;
  Quaternion rotation;
  // Half the distance between the sphere centres, without the radius.
  float half = 0;
};
// For points (0,0,0) and (0,2,0) the centre is (0,1,0), half is 1 and the rotation is identity.
// Coinciding points have no axis to turn towards, so they get the identity and the capsule shrinks
// to a sphere.
CapsulePose PoseOf(const Vector3& point1, const Vector3& point2) {
  const Vector3 axis = point2 - point1;
  CapsulePose p;
  p.center = (point1 + point2) * 0.5f;
  p.half = axis.magnitude() * 0.5f;
  p.rotation =
      p.half > 1e-6f ? Quaternion::FromToRotation(Vector3::up, axis) : Quaternion::identity;
  return p;
}

}  // namespace

bool PhysicsSystem::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                               RaycastHit* hit, float maxDistance, int layerMask,
                               QueryTriggerInteraction triggers) {
  if (!(radius > 0)) return false;
  btSphereShape sphere(radius);
  return Sweep(*impl_, sphere, origin, Quaternion::identity, radius, direction, hit, maxDistance,
               layerMask, triggers);
}

bool PhysicsSystem::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                                const Vector3& direction, RaycastHit* hit, float maxDistance,
                                int layerMask, QueryTriggerInteraction triggers) {
  if (!(radius > 0)) return false;
  const CapsulePose p = PoseOf(point1, point2);
  // Bullet's capsule height is the distance between the sphere centres, so the caps are not
  // included: half 1 and radius 0.5 give height 2 and a total length of 3.
  btCapsuleShape capsule(radius, p.half * 2);
  // The tip of a cap is the farthest point from the centre, at radius + half.
  return Sweep(*impl_, capsule, p.center, p.rotation, radius + p.half, direction, hit, maxDistance,
               layerMask, triggers);
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vector3& center, float radius,
                                                    int layerMask,
                                                    QueryTriggerInteraction triggers) {
  if (!(radius >= 0)) return {};
  // A radius of 0 is accepted here, unlike in the casts, and is widened to 1e-4 so that it works
  // as a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Overlap(*impl_, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask,
                 triggers);
}

std::vector<Collider*> PhysicsSystem::OverlapCapsule(const Vector3& point1, const Vector3& point2,
                                                     float radius, int layerMask,
                                                     QueryTriggerInteraction triggers) {
  if (!(radius >= 0)) return {};
  const CapsulePose p = PoseOf(point1, point2);
  btCapsuleShape capsule(std::max(radius, 1e-4f), p.half * 2);
  return Overlap(*impl_, capsule, Pose(p.center, p.rotation), layerMask, triggers);
}

Vector3 PhysicsSystem::ClosestPoint(const Collider* c, const Vector3& position) {
  Impl& s = *impl_;
  s.Flush(false);
  const ColliderRecord* r = c->record();
  // GJK works only on convex shapes, so a collider without one, or not yet built, falls back to
  // its bounds.
  if (!r || !r->shape.shape || r->shape.concave || !r->shape.shape->isConvex())
    return c->ClosestPointOnBounds(position);
  btSphereShape point(0);
  const btTransform at(btQuaternion::getIdentity(), ToBt(position));
  // The offset is already scaled but still in the collider's frame, so it is rotated before being
  // added to the position of the last sync.
  const btTransform pose = Pose(r->pos + r->rot * r->shape.offset, r->rot);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(r->shape.shape.get()), &simplex,
                        &epa);
  btGjkPairDetector::ClosestPointInput in;
  // The point must be A and the collider B, because Bullet reports the closest point on B.
  in.m_transformA = at;
  in.m_transformB = pose;
  btPointCollector out;
  gjk.getClosestPoints(in, out, nullptr);
  // A position inside or on the collider is its own closest point; it is also the answer when GJK
  // gives no result.
  if (!out.m_hasResult || out.m_distance <= 0) return position;
  return FromBt(out.m_pointInWorld);
}

}  // namespace engine
