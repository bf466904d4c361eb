// Rigidbody: puts its object under physics control. Dynamic bodies fall, collide and write
// their pose back to the transform after every fixed step; kinematic ones follow their
// transform (or MovePosition / MoveRotation) and push dynamic ones. Every solid, convex
// collider on the object and its children makes up the body's shape; the center of mass is
// the object's origin. Velocity and rotation can be read and set at any time, so flight code
// can set them in every FixedUpdate and get exactly what it asked for (plus gravity and drag).
// Leans on component.h and the physics system.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsSystem;
namespace detail {
struct BodyRecord;
}

enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
  OUTPOST_COMPONENT(Rigidbody, Component)

 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody&) = default;  // settings only: the copy gets a body of its own
  ~Rigidbody() override;

  // [SECTION] Settings
  float mass() const { return mass_; }
  void SetMass(float m);
  float drag() const { return drag_; }  // linear damping per second
  void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
  float maxAngularVelocity() const { return maxAngularVelocity_; }  // radians per second
  void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0 ? 0 : w; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  bool detectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  bool freezeRotation() const {
    return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation);
  }
  void SetFreezeRotation(bool on);

  // [SECTION] State
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& w);
  Vector3 position() const;
  void SetPosition(const Vector3& p);  // teleports body and transform at once
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  // Kinematic bodies travel there during the next step (pushing what is in the way); dynamic
  // ones are placed there at once.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);
  Vector3 worldCenterOfMass() const { return position(); }
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // [SECTION] Forces (ignored by kinematic bodies)
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  // Pushes away from position with a linear fall-off to zero at radius (no fall-off for
  // radius 0); upwardsModifier moves the apparent centre down to lift the body.
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                         float explosionRadius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<Rigidbody>& r);

  // [SECTION] Used by the physics system
  detail::BodyRecord* record() const { return state_.record; }
  // Continuous forces and accelerations gathered since the last step; cleared by it.
  struct Pending {
    Vector3 force, torque, acceleration, angularAcceleration;
    bool hasMove = false, hasTurn = false;
    Vector3 movePosition;
    Quaternion moveRotation;
  };
  Pending& pending() { return state_.pending; }

 private:
  friend class PhysicsSystem;
  void Changed();
  template <class T>
  void Apply(T& field, T value);
  // Registration and queued work belong to one body: copies start fresh.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    PhysicsSystem* system = nullptr;
    detail::BodyRecord* record = nullptr;
    Pending pending;
  };
  State state_;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vector3 velocity_;  // used while no Bullet body exists
  Vector3 angularVelocity_;
};

}  // namespace engine
