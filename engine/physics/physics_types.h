// Physics value types shared by queries, contacts and game code: rays, ray hits, bounds,
// contact points and collisions, force modes and the trigger setting of queries.
// Leans on the core math only.
#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward;  // normalised on construction
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  Bounds() = default;
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 lo, Vector3 hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
  }
  bool Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& b) const {
    const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
           hi.z >= blo.z;
  }
  Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
  float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
  Transform* transform = nullptr;  // the body's transform, else the collider's
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

enum class ForceMode {
  Force,           // continuous, mass-dependent: acts over the next step
  Acceleration,    // continuous, mass-independent
  Impulse,         // instant, mass-dependent
  VelocityChange,  // instant, mass-independent
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;          // out of the other collider's surface, towards this one
  float separation = 0;    // negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a contact callback receives. Every pointer is valid during the call only.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body (null for static ones)
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;    // the other body's transform, else the other collider's
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity;          // the other's velocity minus this one's, before the step
  Vector3 impulse;                   // total impulse the solver applied this step

  int contactCount() const { return static_cast<int>(contacts.size()); }
  ContactPoint GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace engine
