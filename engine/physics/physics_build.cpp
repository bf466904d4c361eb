// Building and syncing: turns registered colliders and bodies into Bullet objects and keeps
// those in step with the transforms they belong to.
#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using namespace detail;

// Brings Bullet into step with the scene in a fixed order: attachments, poses, then builds. The
// first two may unplace colliders and set dirty, so building comes last. Colliders are built
// before bodies because BuildCollider adds children to a body and marks it for rebuilding.
void PhysicsSystem::Impl::Flush(bool full, bool explicitSync) {
  const uint64_t stamp = Transform::physicsStamp();
  const uint64_t hierarchy = Transform::hierarchyStamp();
  // A full flush always syncs poses; otherwise some watched transform must have changed and either
  // autoSync or an explicit request must allow it.
  const bool syncPoses = full || (stamp != syncedStamp && (autoSync || explicitSync));
  if (!syncPoses && !dirty && !attachDirty && hierarchy == hierarchySeen) return;
  if (attachDirty || hierarchy != hierarchySeen) {
    RecomputeAttachments();
    attachDirty = false;
    hierarchySeen = hierarchy;
  }
  if (syncPoses) SyncPoses(full);
  if (dirty) {
    for (size_t i = 0; i < colliders.size(); ++i)
      if (!colliders[i]->built) BuildCollider(*colliders[i]);
    for (size_t i = 0; i < bodies.size(); ++i)
      if (!bodies[i]->built) BuildBody(*bodies[i]);
    dirty = false;
  }
  // Stores the stamp read at the start, so a change made during the flush is still noticed next
  // time. If the sync was held back, the old stamp stays and the moves remain pending.
  if (syncPoses) syncedStamp = stamp;
}

// Climbs from the collider's own object towards the root and takes the first body that is
// registered with this system, enabled and not about to be destroyed. A body that fails the test
// is passed over and the search goes on upwards; null means static.
BodyRecord* PhysicsSystem::Impl::FindBody(const ColliderRecord& r) const {
  for (const GameObject* g = r.collider->gameObject(); g; g = g->parent())
    for (const auto& comp : g->components())
      if (auto* rb = ComponentCast<Rigidbody>(comp.get()))
        if (rb->record() && rb->record()->sys == this && rb->isActiveAndEnabled() &&
            !rb->destroyPending())
          return rb->record();
  return nullptr;
}

void PhysicsSystem::Impl::RecomputeAttachments() {
  for (auto& r : colliders) {
    r->collider->transform()->WatchForPhysics();  // its parents may be new
    // Only colliders whose body changed are unplaced; that sets dirty, so the same Flush rebuilds
    // them under the new body.
    if (r->built && FindBody(*r) != r->body) Unplace(*r);
  }
  for (auto& b : bodies) b->rb->transform()->WatchForPhysics();
}

// Group 1 with mask -1 accepts every group, so layers are not expressed in these bits.
void PhysicsSystem::Impl::AddObject(btCollisionObject* o) { world.addCollisionObject(o, 1, -1); }
void PhysicsSystem::Impl::RemoveObject(btCollisionObject* o) { world.removeCollisionObject(o); }

// Keeps the btRigidBody itself, because BuildBody still reads its velocities; inWorld makes
// repeated calls harmless.
void PhysicsSystem::Impl::RemoveBodyFromWorld(BodyRecord& b) {
  if (b.body && b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsSystem::Impl::Unplace(ColliderRecord& r) {
  if (r.object && r.inWorld) RemoveObject(r.object.get());
  r.inWorld = false;
  r.object.reset();
  if (BodyRecord* b = r.body) {
    if (r.childIndex >= 0) {
      std::erase(b->children, &r);
      RemoveBodyFromWorld(*b);
      // The compound holds a raw pointer, so the child must go before its shape is freed.
      if (b->compound && r.shape.shape) b->compound->removeChildShape(r.shape.shape.get());
      b->built = false;
    } else {
      std::erase(b->followers, &r);
    }
  }
  r.body = nullptr;
  r.childIndex = -1;
  r.built = false;
  dirty = true;
}

// Removing and adding again discards Bullet's cached pairs, so the collision filter is asked
// afresh. A child collider has no object of its own, so its whole body is re-added.
void PhysicsSystem::Impl::Refilter(ColliderRecord& r) {
  if (r.object && r.inWorld) {
    RemoveObject(r.object.get());
    AddObject(r.object.get());
  } else if (r.body && r.body->inWorld) {
    world.removeRigidBody(r.body->body.get());
    world.addRigidBody(r.body->body.get());
  }
}

void PhysicsSystem::Impl::BuildCollider(ColliderRecord& r) {
  // Must come before r.shape is replaced, as the world or a compound may still point to the old
  // shape.
  Unplace(r);
  Transform* t = r.collider->transform();
  // Mirroring is dropped: a scale of (-2, 1, 1) builds the same shape as (2, 1, 1).
  r.scale = Abs(t->lossyScale());
  r.shape = ShapeBuild{};
  r.collider->BuildShape(r.shape, r.scale);
  r.trigger = r.collider->isTrigger();
  r.layer = r.Layer();
  r.movedByCode = false;
  r.pos = t->position();
  r.rot = t->rotation();
  r.poseStamp = t->ChainStamp();
  t->WatchForPhysics();
  // Set even when no shape results, so an empty collider is not retried on each flush.
  r.built = true;
  if (!r.shape.shape) return;  // nothing to collide with yet (no mesh or terrain data)
  r.shape.shape->setUserPointer(&r);
  BodyRecord* b = FindBody(r);
  r.body = b;
  // Solid convex shapes join the body's compound. Triggers and concave meshes get their own object
  // and, under a body, are listed as followers.
  if (b && !r.trigger && !r.shape.concave) {
    b->children.push_back(&r);
    r.childIndex = static_cast<int>(b->children.size()) - 1;
    RemoveBodyFromWorld(*b);
    b->built = false;
    return;
  }
  PlaceStandalone(r);
  if (b) b->followers.push_back(&r);
}

void PhysicsSystem::Impl::PlaceStandalone(ColliderRecord& r) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(r.shape.shape.get());
  // The offset is already scaled but still needs turning: position x 5, offset x 1 and a half turn
  // about y put the shape at x 4.
  o->setWorldTransform(Pose(r.pos + r.rot * r.shape.offset, r.rot));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(o->getCollisionFlags() | flags);
  o->setActivationState(ISLAND_SLEEPING);
  o->setUserPointer(&r);
  // Tells whoever reads the user pointer whether it is a ColliderRecord or a BodyRecord.
  o->setUserIndex(static_cast<int>(Kind::Collider));
  o->setFriction(0.6f);
  o->setRestitution(0);
  r.object = std::move(o);
  AddObject(r.object.get());
  r.inWorld = true;
}

// Works from the cached poses, so both records must be up to date first. With no rotation, a body
// at x 10 and a shape at x 12 give a local x of 2.
btTransform PhysicsSystem::Impl::ChildLocal(const BodyRecord& b, const ColliderRecord& r) const {
  return Pose(b.pos, b.rot).inverseTimes(Pose(r.pos + r.rot * r.shape.offset, r.rot));
}

void PhysicsSystem::Impl::BuildBody(BodyRecord& b) {
  Rigidbody* rb = b.rb;
  // Here b.kinematic is still the old mode, as it is refreshed further down. Velocities of a
  // dynamic body are saved to the Rigidbody so they survive the rebuild.
  if (b.body && !b.kinematic) {
    rb->velocity_ = FromBt(b.body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b.body->getAngularVelocity());
  }
  // The body leaves the world before it is destroyed, and is destroyed before the compound it
  // points to.
  RemoveBodyFromWorld(b);
  b.body.reset();
  b.compound.reset();
  Transform* t = rb->transform();
  b.pos = t->position();
  b.rot = t->rotation();
  b.poseStamp = t->ChainStamp();
  t->WatchForPhysics();
  b.kinematic = rb->isKinematic();

  btCollisionShape* shape = &b.empty;
  if (!b.children.empty()) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (size_t i = 0; i < b.children.size(); ++i) {
      ColliderRecord* c = b.children[i];
      Transform* ct = c->collider->transform();
      // ChildLocal needs poses from the same moment as the body's, and these may date from an
      // earlier build.
      c->pos = ct->position();
      c->rot = ct->rotation();
      c->poseStamp = ct->ChainStamp();
      // Renumbers the children, whose indices shift when one is erased from the list.
      c->childIndex = static_cast<int>(i);
      b.compound->addChildShape(ChildLocal(b, *c), c->shape.shape.get());
    }
    shape = b.compound.get();
  }
  // Bullet treats mass 0 as immovable, so a dynamic body gets at least 1e-6.
  const float mass = b.kinematic ? 0.0f : std::max(rb->mass(), 1e-6f);
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) {
    if (b.compound)
      b.compound->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(mass, mass, mass) / 6;  // a unit cube's
  }
  btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
  ci.m_startWorldTransform = Pose(b.pos, b.rot);
  ci.m_friction = 0.6f;
  ci.m_restitution = 0;
  ci.m_linearDamping = 0;  // drag is applied by us, per second
  ci.m_angularDamping = 0;
  ci.m_linearSleepingThreshold = 0.1f;
  ci.m_angularSleepingThreshold = 0.1f;
  b.body = std::make_unique<btRigidBody>(ci);
  btRigidBody& body = *b.body;
  body.setUserPointer(&b);
  body.setUserIndex(static_cast<int>(Kind::Body));
  if (b.kinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setLinearVelocity(ToBt(rb->velocity_));
    body.setAngularVelocity(ToBt(rb->angularVelocity_));
  }
  // Set before addRigidBody, which gives world gravity to dynamic bodies without this flag.
  if (rb->useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  const RigidbodyConstraints k = rb->constraints();
  // A factor of 0 cancels the effect of forces and impulses on that axis; 1 leaves it free.
  auto axis = [&](RigidbodyConstraints f) { return HasFlag(k, f) ? 0.0f : 1.0f; };
  body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                 axis(RigidbodyConstraints::FreezePositionY),
                                 axis(RigidbodyConstraints::FreezePositionZ)));
  body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                  axis(RigidbodyConstraints::FreezeRotationY),
                                  axis(RigidbodyConstraints::FreezeRotationZ)));
  world.addRigidBody(&body);
  b.written = body.getWorldTransform();
  b.inWorld = true;
  b.built = true;
}

// [SECTION] Poses

void PhysicsSystem::Impl::SyncStandalone(ColliderRecord& r) {
  Transform* t = r.collider->transform();
  const uint64_t stamp = t->ChainStamp();
  if (stamp == r.poseStamp) return;  // not moved since the last look
  r.poseStamp = stamp;
  const Vector3 p = t->position();
  const Quaternion q = t->rotation();
  // The stamp can change with no net movement, for example when a parent moves and returns.
  if (p == r.pos && q == r.rot) return;
  r.pos = p;
  r.rot = q;
  r.object->setWorldTransform(Pose(p + q * r.shape.offset, q));
  // A static collider that starts moving may now meet triggers it was kept apart from.
  const bool firstMove = !r.body && !r.movedByCode;
  if (!r.body) r.movedByCode = true;
  // Refilter re-adds the object and so refreshes its box too; later moves need only the box
  // update.
  if (firstMove)
    Refilter(r);
  else
    world.updateSingleAabb(r.object.get());
}

// Expects b.pos and b.rot to be current, which is why SyncPoses updates the body first. Returns
// true if the compound changed and the body's box needs refreshing.
bool PhysicsSystem::Impl::SyncChildren(BodyRecord& b) {
  bool changed = false;
  for (size_t i = 0; i < b.children.size(); ++i) {
    ColliderRecord* c = b.children[i];
    Transform* ct = c->collider->transform();
    const uint64_t stamp = ct->ChainStamp();
    if (stamp == c->poseStamp) continue;
    c->poseStamp = stamp;
    const Vector3 p = ct->position();
    const Quaternion q = ct->rotation();
    if (p == c->pos && q == c->rot) continue;
    c->pos = p;
    c->rot = q;
    const btTransform local = ChildLocal(b, *c);
    const btTransform& was = b.compound->getChildTransform(static_cast<int>(i));
    // A child carried along by its body keeps its local pose, so the compound is left alone. The
    // comparison is exact, so a rounding difference counts as a change.
    if (local.getOrigin() == was.getOrigin() && local.getRotation() == was.getRotation()) continue;
    // The false postpones the compound's box, which is recomputed once after the loop.
    b.compound->updateChildTransform(static_cast<int>(i), local, false);
    changed = true;
  }
  if (changed) b.compound->recalculateLocalAabb();
  return changed;
}

void PhysicsSystem::Impl::SyncPoses(bool full) {
  for (size_t i = 0; i < colliders.size(); ++i) {
    ColliderRecord& r = *colliders[i];
    if (!r.built || !r.shape.shape) continue;
    // Scale and layer changes are looked for only in a full pass; other passes follow position and
    // rotation.
    if (full) {
      if (Abs(r.collider->transform()->lossyScale()) != r.scale) {
        Unplace(r);  // rebuilt for the new scale below
        continue;
      }
      if (r.Layer() != r.layer) {
        r.layer = r.Layer();
        Refilter(r);
      }
    }
    if (r.object && r.inWorld) SyncStandalone(r);
  }
  for (auto& bp : bodies) {
    BodyRecord& b = *bp;
    // Skips bodies that Unplace has just marked for rebuilding, since BuildBody will read fresh
    // poses.
    if (!b.built || !b.inWorld) continue;
    Transform* t = b.rb->transform();
    const uint64_t stamp = t->ChainStamp();
    const bool looked = stamp != b.poseStamp;
    b.poseStamp = stamp;
    const Vector3 p = looked ? t->position() : b.pos;
    const Quaternion q = looked ? t->rotation() : b.rot;
    const bool moved = p != b.pos || q != b.rot;
    if (moved) {
      b.pos = p;
      b.rot = q;
      const btTransform pose = Pose(p, q);
      b.body->setWorldTransform(pose);
      // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and
      // its new pose, so that gap is left in place. A dynamic body is teleported instead: both
      // poses are set and it is woken.
      if (!b.kinematic) {
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
      }
    }
    const bool reshaped = b.compound && SyncChildren(b);
    if (moved || reshaped) world.updateSingleAabb(b.body.get());
  }
}

}  // namespace engine
