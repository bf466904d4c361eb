// Physics value types shared by queries, contacts and game code: rays, ray hits, bounds,
// contact points and collisions, force modes and the trigger setting of queries.
// Leans on the core math only.
#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/ray.h"
#include "engine/core/vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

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
  Vector3 normal;        // out of the other collider's surface, towards this one
  float separation = 0;  // negative while the two overlap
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
  Vector3 relativeVelocity;  // the other's velocity minus this one's, before the step
  Vector3 impulse;           // total impulse the solver applied this step

  int contactCount() const { return static_cast<int>(contacts.size()); }
  ContactPoint GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace engine
