/*
 * Connects a component's settings, motion and forces to the Bullet body held in its BodyRecord.
 * Settings live in fields, and a change made through Apply is reported to the physics system.
 * Motion is read from the body when there is one and from stored values or the transform
 * otherwise. Continuous forces and kinematic moves wait in state_.pending for the step, while
 * impulses, velocity changes and teleports act at once. OnEnable registers the component, and
 * OnDisable or the destructor unregisters it, so calls have to cope with a missing record or body.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

OUTPOST_REGISTER(Rigidbody);

namespace {
btRigidBody* BulletBody(const Rigidbody* rb) {
  const detail::BodyRecord* b = rb->record();
  return b && b->body ? b->body.get() : nullptr;
}
// Tests the flag in the record, which describes the existing body, not the isKinematic_ setting.
btRigidBody* DynamicBody(const Rigidbody* rb) {
  const detail::BodyRecord* b = rb->record();
  return b && b->body && !b->kinematic ? b->body.get() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (state_.system) state_.system->Unregister(this);
}

void Rigidbody::Changed() {
  if (state_.system) state_.system->BodyChanged(this);
}

// A setting that changed rebuilds the body before the next step or query.
template <class T>
void Rigidbody::Apply(T& field, T value) {
  // Assigning the same value again returns here, so code that sets it every frame causes no
  // rebuild.
  if (field == value) return;
  field = value;
  Changed();
}

// The floor keeps the divisions by mass_ in AddForce and AddTorque finite: SetMass(0) stores 1e-7.
void Rigidbody::SetMass(float m) { Apply(mass_, std::max(m, 1e-7f)); }
void Rigidbody::SetUseGravity(bool on) { Apply(useGravity_, on); }
void Rigidbody::SetIsKinematic(bool on) { Apply(isKinematic_, on); }
void Rigidbody::SetDetectCollisions(bool on) { Apply(detectCollisions_, on); }
void Rigidbody::SetConstraints(RigidbodyConstraints c) { Apply(constraints_, c); }

void Rigidbody::SetFreezeRotation(bool on) {
  const int rot = static_cast<int>(RigidbodyConstraints::FreezeRotation);
  const int k = static_cast<int>(constraints_);
  // Touches the three rotation bits and keeps the position bits: 18 (position x, rotation x)
  // becomes 114 when on and 2 when off.
  SetConstraints(static_cast<RigidbodyConstraints>(on ? (k | rot) : (k & ~rot)));
}

// [SECTION] State

Vector3 Rigidbody::velocity() const {
  if (const btRigidBody* b = BulletBody(this)) return FromBt(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v;
  if (btRigidBody* b = DynamicBody(this)) {
    b->setLinearVelocity(ToBt(v));
    // A zero velocity does not wake the body, so clearing the motion of a sleeping one leaves it
    // asleep.
    if (v != Vector3::zero) b->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (const btRigidBody* b = BulletBody(this)) return FromBt(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w;
  if (btRigidBody* b = DynamicBody(this)) {
    b->setAngularVelocity(ToBt(w));
    if (w != Vector3::zero) b->activate(true);
  }
}

Vector3 Rigidbody::position() const {
  if (const btRigidBody* b = BulletBody(this)) return FromBt(b->getWorldTransform().getOrigin());
  return transform()->position();
}

Quaternion Rigidbody::rotation() const {
  if (const btRigidBody* b = BulletBody(this)) return FromBt(b->getWorldTransform().getRotation());
  return transform()->rotation();
}

// Moves the transform first, then the body, and records the new pose in the BodyRecord so that all
// three agree before BodyMoved is called. Without a body the transform alone moves.
void Rigidbody::SetPosition(const Vector3& p) {
  Transform* t = transform();
  t->SetPosition(p);
  detail::BodyRecord* r = record();
  if (!r || !r->body) return;
  btTransform pose = r->body->getWorldTransform();
  pose.setOrigin(ToBt(p));
  r->body->setWorldTransform(pose);
  // Bullet takes the interpolation pose as a kinematic body's previous pose, so it is overwritten
  // for dynamic bodies only.
  if (!r->kinematic) r->body->setInterpolationWorldTransform(pose);
  r->written = pose;
  r->pos = t->position();
  r->rot = t->rotation();
  state_.system->BodyMoved(this);
}

void Rigidbody::SetRotation(const Quaternion& q) {
  Transform* t = transform();
  t->SetRotation(q);
  detail::BodyRecord* r = record();
  if (!r || !r->body) return;
  btTransform pose = r->body->getWorldTransform();
  pose.setRotation(ToBt(q.normalized()));
  r->body->setWorldTransform(pose);
  if (!r->kinematic) r->body->setInterpolationWorldTransform(pose);
  r->written = pose;
  r->pos = t->position();
  r->rot = t->rotation();
  state_.system->BodyMoved(this);
}

void Rigidbody::MovePosition(const Vector3& p) {
  // Only a kinematic body that already exists can travel during a step. A second call before that
  // step replaces the first target.
  if (!isKinematic_ || !BulletBody(this)) return SetPosition(p);
  state_.pending.hasMove = true;
  state_.pending.movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!isKinematic_ || !BulletBody(this)) return SetRotation(q);
  state_.pending.hasTurn = true;
  state_.pending.moveRotation = q.normalized();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  // Adds the spin's share, w x r, with r measured from the origin: w (0, 2, 0) and r (1, 0, 0) add
  // (0, 0, -2).
  return velocity() + Vector3::Cross(angularVelocity(), worldPoint - position());
}

// [SECTION] Forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // Tests the setting, not the body, so forces are still accepted before a body exists.
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      state_.pending.force += force;
      break;
    case ForceMode::Acceleration:
      state_.pending.acceleration += force;
      break;
    case ForceMode::Impulse:
      // Shows in the next velocity() read, unlike the queued modes: an impulse of 10 on mass 2
      // adds 5.
      SetVelocity(velocity() + force / mass_);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(velocity() + force);
      break;
  }
  // Bullet does not integrate sleeping bodies, so a queued force has to wake the body to have an
  // effect.
  if (btRigidBody* b = DynamicBody(this)) b->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_) return;
  btRigidBody* b = DynamicBody(this);
  switch (mode) {
    case ForceMode::Force:
      state_.pending.torque += torque;
      break;
    case ForceMode::Acceleration:
      state_.pending.angularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      // The real inverse inertia needs a body. Without one a unit cube is assumed, whose inertia
      // is mass / 6: torque 1 on mass 3 adds 2 radians per second.
      if (b)
        SetAngularVelocity(angularVelocity() +
                           FromBt(b->getInvInertiaTensorWorld() * ToBt(torque)));
      else
        SetAngularVelocity(angularVelocity() + torque * (6 / mass_));  // a unit cube's inertia
      break;
    case ForceMode::VelocityChange:
      SetAngularVelocity(angularVelocity() + torque);
      break;
  }
  if (b) b->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                                   ForceMode mode) {
  AddForce(force, mode);
  // A force whose line passes through the origin of the body gives a zero cross product and so no
  // turn.
  AddTorque(Vector3::Cross(worldPoint - position(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
  const Vector3 at = position();
  const float dist = Vector3::Distance(at, explosionPosition);
  // Also keeps the fall-off below from turning negative.
  if (explosionRadius > 0 && dist > explosionRadius) return;
  const Vector3 from = explosionPosition - Vector3::up * upwardsModifier;
  const Vector3 dir = (at - from).normalized();
  // Distance is measured from the real centre, and only the direction uses the lowered one. Force
  // 100 with radius 10 at distance 4 gives a fall-off of 0.6, so 60.
  const float falloff = explosionRadius > 0 ? 1 - dist / explosionRadius : 1;
  AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::Sleep() {
  if (btRigidBody* b = DynamicBody(this)) {
    // Velocities are cleared before sleeping so that the body does not resume its old motion when
    // woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = DynamicBody(this)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* b = DynamicBody(this);
  // A kinematic or missing body counts as not sleeping.
  return b && !b->isActive();
}

void Rigidbody::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::Get()) s->Register(this);
}

void Rigidbody::OnDisable() {
  if (state_.system) state_.system->Unregister(this);
}

void Rigidbody::Reflect(Reflector<Rigidbody>& r) {
  r.Computed("mass", [](const Rigidbody& b) { return Value::Float(b.mass()); });
  r.Computed("isKinematic", [](const Rigidbody& b) { return Value::Bool(b.isKinematic()); });
  r.Computed("useGravity", [](const Rigidbody& b) { return Value::Bool(b.useGravity()); });
  r.Computed("speed", [](const Rigidbody& b) { return Value::Float(b.velocity().magnitude()); });
}

}  // namespace engine
