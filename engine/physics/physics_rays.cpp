// Ray tests through the broadphase with exact, closed-form tests for the primitive shapes (box,
// sphere, capsule, on their own or inside a body's compound), which Bullet would otherwise
// cast iteratively with GJK; every other shape (meshes, terrain, hulls) goes to Bullet's own
// test. Results reach the callback as Bullet's would: the hit fraction along from..to, the
// normal in world space, the compound child as the shape info. A ray that starts inside a
// primitive does not see it from within.
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace engine {

namespace {

// [SECTION] Segments p + t d, t in [0, 1], in a shape's own frame

bool RayBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar& t, btVector3& n) {
  btScalar near = 0, far = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (p[i] < -h[i] || p[i] > h[i]) return false;
      continue;
    }
    const btScalar inv = 1 / d[i];
    btScalar t1 = (-h[i] - p[i]) * inv, t2 = (h[i] - p[i]) * inv, s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > near) {
      near = t1;
      axis = i;
      side = s;
    }
    far = std::min(far, t2);
    if (near > far) return false;
  }
  if (axis < 0) return false;  // starts inside
  t = near;
  n.setZero();
  n[axis] = side;
  return true;
}

// Entry into the sphere of radius r about c; false when p is inside or it misses.
bool RaySphere(const btVector3& p, const btVector3& d, const btVector3& c, btScalar r,
               btScalar& t) {
  const btVector3 m = p - c;
  const btScalar a = d.dot(d), b = m.dot(d), k = m.dot(m) - r * r;
  if (k <= 0 || a <= 0) return false;
  const btScalar disc = b * b - a * k;
  if (disc < 0) return false;
  const btScalar hit = (-b - std::sqrt(disc)) / a;
  if (hit < 0 || hit > 1) return false;
  t = hit;
  return true;
}

bool RayCapsule(const btVector3& p, const btVector3& d, int up, btScalar r, btScalar half,
                btScalar& t, btVector3& n) {
  btVector3 onAxis(0, 0, 0);
  onAxis[up] = std::max(-half, std::min(half, p[up]));
  if ((p - onAxis).length2() < r * r) return false;  // starts inside
  btScalar best = 2;
  // The side, between the two end spheres.
  btVector3 pp = p, dd = d;
  pp[up] = 0;
  dd[up] = 0;
  const btScalar a = dd.dot(dd), b = pp.dot(dd), k = pp.dot(pp) - r * r;
  if (a > btScalar(1e-12)) {
    const btScalar disc = b * b - a * k;
    if (disc >= 0) {
      const btScalar hit = (-b - std::sqrt(disc)) / a;
      if (hit >= 0 && hit <= 1 && std::fabs(p[up] + hit * d[up]) <= half) {
        best = hit;
        n = (pp + dd * hit) / r;
      }
    }
  }
  // The ends.
  for (btScalar end : {-half, half}) {
    btVector3 c(0, 0, 0);
    c[up] = end;
    btScalar hit;
    if (RaySphere(p, d, c, r, hit) && hit < best) {
      best = hit;
      n = (p + d * hit - c) / r;
    }
  }
  if (best > 1) return false;
  t = best;
  return true;
}

// [SECTION] Shapes in the world

bool IsPrimitive(int type) {
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE ||
         type == CAPSULE_SHAPE_PROXYTYPE;
}

// A primitive tested in closed form: true when the shape was one (hit or not).
bool TestPrimitive(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
                   const btVector3& to, btScalar& t, btVector3& normal, bool& hit) {
  const int type = shape->getShapeType();
  if (!IsPrimitive(type)) return false;
  // Into the shape's frame: the transposed rotation undoes it (v * basis is basis^T v).
  const btMatrix3x3& basis = pose.getBasis();
  const btVector3 p = (from - pose.getOrigin()) * basis;
  const btVector3 d = (to - from) * basis;
  btVector3 n(0, 1, 0);
  hit = false;
  if (type == BOX_SHAPE_PROXYTYPE) {
    hit = RayBox(p, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, n);
  } else if (type == SPHERE_SHAPE_PROXYTYPE) {
    const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
    hit = RaySphere(p, d, btVector3(0, 0, 0), r, t);
    if (hit) n = (p + d * t) / r;
  } else {
    const auto* c = static_cast<const btCapsuleShape*>(shape);
    hit = RayCapsule(p, d, c->getUpAxis(), c->getRadius(), c->getHalfHeight(), t, n);
  }
  if (hit) normal = basis * n;
  return true;
}

bool Report(btCollisionWorld::RayResultCallback& cb, const btCollisionObject* object,
            btCollisionWorld::LocalShapeInfo* info, const btVector3& normal, btScalar t) {
  if (t > cb.m_closestHitFraction) return false;
  btCollisionWorld::LocalRayResult result(object, info, normal, t);
  cb.addSingleResult(result, true);
  return true;
}

struct RayWalk : btBroadphaseRayCallback {
  btVector3 from, to;
  btTransform fromPose, toPose;
  btCollisionWorld::RayResultCallback& cb;

  RayWalk(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& c)
      : from(f), to(t), cb(c) {
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    toPose.setIdentity();
    toPose.setOrigin(to);
    btVector3 dir = to - from;
    m_lambda_max = dir.length();
    if (m_lambda_max > 0) dir /= m_lambda_max;
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (cb.m_closestHitFraction == btScalar(0)) return false;  // an any-hit query has its hit
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    btScalar t;
    btVector3 n;
    bool hit;
    if (TestPrimitive(shape, pose, from, to, t, n, hit)) {
      if (hit) Report(cb, object, nullptr, n, t);
      return true;
    }
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE && Children(object, pose)) return true;
    btCollisionWorld::rayTestSingle(fromPose, toPose, object, shape, pose, cb);
    return true;
  }

  // A compound of primitives, child by child; false (nothing tested) when a child is not one.
  bool Children(btCollisionObject* object, const btTransform& pose) {
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    const int n = compound->getNumChildShapes();
    for (int i = 0; i < n; ++i)
      if (!IsPrimitive(compound->getChildShape(i)->getShapeType())) return false;
    for (int i = 0; i < n; ++i) {
      btScalar t;
      btVector3 normal;
      bool hit;
      const btTransform& local = compound->getChildTransform(i);
      const btTransform child = local.getBasis() == btMatrix3x3::getIdentity()
                                    ? btTransform(pose.getBasis(), pose * local.getOrigin())
                                    : pose * local;
      TestPrimitive(compound->getChildShape(i), child, from, to, t, normal, hit);
      if (!hit) continue;
      btCollisionWorld::LocalShapeInfo info;
      info.m_shapePart = -1;
      info.m_triangleIndex = i;
      Report(cb, object, &info, normal, t);
      if (cb.m_closestHitFraction == btScalar(0)) break;
    }
    return true;
  }
};

}  // namespace

void PhysicsSystem::Impl::RayTest(const btVector3& from, const btVector3& to,
                                  btCollisionWorld::RayResultCallback& cb) const {
  RayWalk walk(from, to, cb);
  const_cast<btDbvtBroadphase&>(broadphase).rayTest(from, to, walk);
}

}  // namespace engine
