// One fixed step around Bullet's: queued forces, drag and limits before it, poses written
// back to the transforms after it.
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using namespace detail;

// Forces and accelerations take different routes: accelerations are folded into the velocity here,
// so mass plays no part, while forces and torques go to Bullet, which applies mass and inertia
// during the step. Bodies that are unbuilt or out of the world are skipped and keep what is
// queued.
void PhysicsSystem::Impl::PreStep(float dt) {
  for (auto& bp : bodies) {
    BodyRecord& b = *bp;
    if (!b.built || !b.inWorld) continue;
    Rigidbody& rb = *b.rb;
    Rigidbody::Pending& pend = rb.pending();
    btRigidBody& body = *b.body;
    if (b.kinematic) {
      if (pend.hasMove || pend.hasTurn) {
        btTransform pose = body.getWorldTransform();
        if (pend.hasMove) pose.setOrigin(ToBt(pend.movePosition));
        if (pend.hasTurn) pose.setRotation(ToBt(pend.moveRotation));
        body.setWorldTransform(pose);
        // Bullet refreshes bounds by itself only for active objects here, so a body placed by hand
        // needs this for the broadphase to find it at its new pose.
        world.updateSingleAabb(&body);
      }
      // The move flags stay set on purpose: PostStep reads them to know that this pose must go to
      // the transform.
      b.preStepVelocity = Vector3::zero;
      continue;
    }
    const bool pushed = pend.force != Vector3::zero || pend.torque != Vector3::zero ||
                        pend.acceleration != Vector3::zero ||
                        pend.angularAcceleration != Vector3::zero;
    // Setting a velocity does not wake a sleeping Bullet body, and the block below skips sleepers,
    // so a push must wake it first.
    if (pushed) body.activate(true);
    if (body.isActive()) {
      btVector3 v = body.getLinearVelocity() + ToBt(pend.acceleration * dt);
      btVector3 w = body.getAngularVelocity() + ToBt(pend.angularAcceleration * dt);
      // Dividing slows the body without ever reversing it, however large the drag: speed 10 with
      // drag 0.5 and dt 0.02 gives 10 / 1.01, about 9.9.
      if (rb.drag() > 0) v /= 1 + rb.drag() * dt;
      if (rb.angularDrag() > 0) w /= 1 + rb.angularDrag() * dt;
      v *= body.getLinearFactor();
      w *= body.getAngularFactor();
      const float maxW = rb.maxAngularVelocity();
      // Scales the length and keeps the axis: with a limit of 7, a spin of 14 is halved. Torque
      // applied below is integrated later, by Bullet.
      if (w.length2() > maxW * maxW) w *= maxW / w.length();
      body.setLinearVelocity(v);
      body.setAngularVelocity(w);
      if (pend.force != Vector3::zero) body.applyCentralForce(ToBt(pend.force));
      if (pend.torque != Vector3::zero) body.applyTorque(ToBt(pend.torque));
    }
    b.preStepVelocity = FromBt(body.getLinearVelocity());
    pend.force = pend.torque = pend.acceleration = pend.angularAcceleration = Vector3::zero;
  }
}

void PhysicsSystem::Impl::PostStep() {
  for (auto& bp : bodies) {
    BodyRecord& b = *bp;
    if (!b.built || !b.inWorld) continue;
    Rigidbody::Pending& pend = b.rb->pending();
    const btTransform& pose = b.body->getWorldTransform();
    if (b.kinematic) {
      if (!pend.hasMove && !pend.hasTurn) continue;
      // Cleared only now, once the step has used the pose, so one queued move is written back
      // once.
      pend.hasMove = pend.hasTurn = false;
    } else if (pose.getOrigin() == b.written.getOrigin() &&
               pose.getRotation() == b.written.getRotation()) {
      // A body whose pose equals the last one written leaves its transform untouched, so resting
      // bodies cause no transform changes.
      continue;
    }
    b.written = pose;
    Transform* t = b.rb->transform();
    t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    // Read back after the write, so the record holds the transform's own values and a stamp that
    // already includes this change.
    b.pos = t->position();
    b.rot = t->rotation();
    b.poseStamp = t->ChainStamp();
    // What rides on the body moved with it.
    for (ColliderRecord* c : b.children) {
      c->pos = c->collider->transform()->position();
      c->rot = c->collider->transform()->rotation();
      c->poseStamp = c->collider->transform()->ChainStamp();
    }
    // Followers have Bullet objects of their own, which the body's step does not carry along,
    // unlike the children above.
    for (ColliderRecord* f : b.followers)
      if (f->object && f->inWorld) SyncStandalone(*f);
  }
  // Nothing but our own write-back moved since the flush before the step.
  syncedStamp = Transform::physicsStamp();
}

}  // namespace engine
