/*
 * Keeps the records that tie colliders and rigidbodies to one Bullet world, decides which of them
 * may meet, and drives the fixed step. Registering or changing something mostly just marks records
 * dirty; Flush later brings the Bullet objects up to date, and FixedStep runs it first. Bullet
 * asks about pairs at three levels (broadphase, dispatcher, compound children), and the collider
 * rules for all of them end in PairAllowed. Bullet caches its broadphase answers, so code that
 * edits the layer masks or the ignored pairs must also call Refilter. Records are owned by two
 * vectors and pointed to from elsewhere, so removal has to clear those pointers before the record
 * is freed.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using namespace detail;

namespace {
// Child shapes of a compound are filtered one by one (layers, ignored pairs); Bullet asks
// through these process-wide hooks. Shapes that are not ours carry no record and pass.
bool ChildShapesMayCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* a = static_cast<const ColliderRecord*>(s0->getUserPointer());
  const auto* b = static_cast<const ColliderRecord*>(s1->getUserPointer());
  // The hooks are shared by all physics systems in the process, so the record itself has to say
  // whose rules apply.
  if (!a || !b || a->sys != b->sys) return true;
  return a->sys->PairAllowed(a, b);
}
}  // namespace

// [SECTION] Bullet hooks

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  const ColliderRecord* ca = AsCollider(a);
  const ColliderRecord* cb = AsCollider(b);
  // The overlap filter lets trigger pairs into the pair cache, but they get no contact work in a
  // normal step; only while probingTriggers is set do they pass on to the checks below.
  if (((ca && ca->trigger) || (cb && cb->trigger)) && !sys_->probingTriggers) return false;
  if (!sys_->ObjectsMayCollide(a, b)) return false;
  // Bullet's own rules still apply, such as skipping a pair in which neither object is active.
  return btCollisionDispatcher::needsCollision(a, b);
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  return sys->ObjectsMayCollide(static_cast<const btCollisionObject*>(a->m_clientObject),
                                static_cast<const btCollisionObject*>(b->m_clientObject));
}

PhysicsSystem::Impl::Impl(PhysicsSystem* o)
    : owner(o), dispatcher(&config, this), world(&dispatcher, &broadphase, &solver, &config) {
  world.setGravity(btVector3(0, -9.81f, 0));
  world.setForceUpdateAllAabbs(false);  // we move static objects ourselves
  filter.sys = this;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  gCompoundChildShapePairCallback = &ChildShapesMayCollide;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMayCollide;
  // All bits set: every layer starts out colliding with every other and with itself.
  std::fill(std::begin(layerCollides), std::end(layerCollides), ~0u);
}

PhysicsSystem::Impl::~Impl() {
  // The Bullet world holds plain pointers to objects the records own, so everything leaves the
  // world before the records are freed.
  for (auto& b : bodies) RemoveBodyFromWorld(*b);
  for (auto& c : colliders)
    if (c->object && c->inWorld) RemoveObject(c->object.get());
  bodies.clear();
  colliders.clear();
}

// [SECTION] Filtering

bool PhysicsSystem::Impl::PairAllowed(const ColliderRecord* x, const ColliderRecord* y) const {
  if (x == y) return false;
  if (x->body && x->body == y->body) return false;
  if (!LayersCollide(x->Layer(), y->Layer())) return false;
  // Each ignored pair is counted on both of its colliders, so a zero on either side proves the
  // pair is not in the set and saves the lookup.
  if (x->ignoreCount > 0 && y->ignoreCount > 0 && ignoredPairs.count(PairKey(x->id, y->id)))
    return false;
  return true;
}

// Works on whole Bullet objects, each either a collider on its own or a body with its children.
// The answer for a body is yes as soon as one child pair is allowed; the child hook then sorts out
// the rest. If a body has children on layers 3 and 5 and meets a collider on layer 7 that ignores
// only layer 3, the objects pair up and the layer 3 child is refused later.
bool PhysicsSystem::Impl::ObjectsMayCollide(const btCollisionObject* a,
                                            const btCollisionObject* b) const {
  const ColliderRecord* ca = AsCollider(a);
  const ColliderRecord* cb = AsCollider(b);
  const BodyRecord* ba = AsBody(a);
  const BodyRecord* bb = AsBody(b);
  if ((!ca && !ba) || (!cb && !bb)) return false;
  // A collider with its own object can still belong to a body, so the owner is looked up through
  // it; null means it belongs to none.
  const BodyRecord* ownerA = ba ? ba : ca->body;
  const BodyRecord* ownerB = bb ? bb : cb->body;
  if (ownerA && ownerA == ownerB) return false;
  if ((ownerA && !ownerA->rb->detectCollisions()) || (ownerB && !ownerB->rb->detectCollisions()))
    return false;
  const bool trigger = (ca && ca->trigger) || (cb && cb->trigger);
  if (!trigger) {
    // Solid contacts need something that moves under the solver.
    if (!(ba && !ba->kinematic) && !(bb && !bb->kinematic)) return false;
  } else {
    // Two triggers or colliders that have never moved never meet.
    const bool stillA = ca && !ca->body && !ca->movedByCode;
    const bool stillB = cb && !cb->body && !cb->movedByCode;
    if (stillA && stillB) return false;
  }
  if (ca && cb) return PairAllowed(ca, cb);
  if (ca) {
    for (const ColliderRecord* y : bb->children)
      if (PairAllowed(ca, y)) return true;
    return false;
  }
  if (cb) {
    for (const ColliderRecord* x : ba->children)
      if (PairAllowed(x, cb)) return true;
    return false;
  }
  for (const ColliderRecord* x : ba->children)
    for (const ColliderRecord* y : bb->children)
      if (PairAllowed(x, y)) return true;
  return false;
}

// childIndex is a position in the body's children, so that list must keep the order of the
// compound's child shapes. Without a usable index a sole child is still certain; with several, the
// result is null rather than a guess.
ColliderRecord* PhysicsSystem::Impl::Resolve(const btCollisionObject* o, int childIndex) const {
  if (ColliderRecord* c = AsCollider(o)) return c;
  if (const BodyRecord* b = AsBody(o)) {
    if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
      return b->children[childIndex];
    if (b->children.size() == 1) return b->children.front();
  }
  return nullptr;
}

// [SECTION] System

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>(this)) {}

PhysicsSystem::~PhysicsSystem() {
  // Anything still registered forgets this system rather than point into freed memory.
  for (auto& c : impl_->colliders) {
    c->collider->state_.system = nullptr;
    c->collider->state_.record = nullptr;
  }
  for (auto& b : impl_->bodies) {
    b->rb->state_.system = nullptr;
    b->rb->state_.record = nullptr;
  }
}

PhysicsSystem* PhysicsSystem::Get() {
  World* w = World::Current();
  if (!w) return nullptr;
  if (auto* s = w->GetSystem<PhysicsSystem>()) return s;
  return w->AddSystem(std::make_unique<PhysicsSystem>());
}

PhysicsSystem* PhysicsSystem::Find() {
  World* w = World::Current();
  return w ? w->GetSystem<PhysicsSystem>() : nullptr;
}

Vector3 PhysicsSystem::gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsSystem::SetGravity(const Vector3& g) {
  impl_->world.setGravity(ToBt(g));
  for (auto& b : impl_->bodies)
    if (b->body && !b->kinematic) b->body->activate(true);
}

bool PhysicsSystem::queriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsSystem::SetQueriesHitTriggers(bool on) { impl_->queriesHitTriggers = on; }
bool PhysicsSystem::autoSyncTransforms() const { return impl_->autoSync; }
void PhysicsSystem::SetAutoSyncTransforms(bool on) { impl_->autoSync = on; }

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Also keeps the shifts below within the 32 bits of a mask.
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  Impl& s = *impl_;
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  if (ignore) {
    // Both directions are written so the table stays symmetric: ignoring 3 and 5 clears bit 5 of
    // entry 3 and bit 3 of entry 5.
    s.layerCollides[a] &= ~bitB;
    s.layerCollides[b] &= ~bitA;
  } else {
    s.layerCollides[a] |= bitB;
    s.layerCollides[b] |= bitA;
  }
  // Pairs Bullet already keeps, or refused, must be looked at again.
  for (auto& c : s.colliders)
    if (c->built) s.Refilter(*c);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !impl_->LayersCollide(a, b);
}

void PhysicsSystem::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) return;
  ColliderRecord* ra = a->record();
  ColliderRecord* rb = b->record();
  if (!ra || !rb || ra->sys != impl_.get() || rb->sys != impl_.get()) {
    Log::Warning("IgnoreCollision needs two enabled colliders");
    return;
  }
  Impl& s = *impl_;
  const uint64_t key = PairKey(ra->id, rb->id);
  if (ignore) {
    // Ignoring a pair twice must not raise the counts twice, or a single release would leave them
    // too high; the erase below guards the other direction.
    if (!s.ignoredPairs.insert(key).second) return;
    ++ra->ignoreCount;
    ++rb->ignoreCount;
  } else {
    if (s.ignoredPairs.erase(key) == 0) return;
    --ra->ignoreCount;
    --rb->ignoreCount;
  }
  // Refiltering one side is enough, since the pair involves both.
  if (ra->built) s.Refilter(*ra);
}

bool PhysicsSystem::GetIgnoreCollision(const Collider* a, const Collider* b) const {
  if (!a || !b || !a->record() || !b->record()) return false;
  return impl_->ignoredPairs.count(PairKey(a->record()->id, b->record()->id)) > 0;
}

void PhysicsSystem::SyncTransforms() { impl_->Flush(false, true); }

int PhysicsSystem::bulletObjectCount() const { return impl_->world.getNumCollisionObjects(); }

// [SECTION] Frame

void PhysicsSystem::FixedStep(float dt) {
  Impl& s = *impl_;
  // Must come before PreStep, which skips unbuilt bodies: this way a body registered since the
  // last step gets its queued forces in this one.
  s.Flush(true);
  s.PreStep(dt);
  s.world.stepSimulation(dt, 0);  // exactly one step of dt
  s.PostStep();
  ++s.stepIndex;
  // Comes after PostStep so that whoever is told of a contact reads transforms that already
  // include this step.
  s.ReportContacts();
}

void PhysicsSystem::SceneChanged() {
  // The unload already took the old scene's colliders out; the new ones build on the next step.
  impl_->attachDirty = true;
}

// [SECTION] Registration

void PhysicsSystem::Register(Collider* c) {
  if (c->state_.record) return;
  Impl& s = *impl_;
  auto r = std::make_unique<ColliderRecord>();
  r->sys = &s;
  r->collider = c;
  // A fresh id per registration, so a collider that comes back does not inherit ignores stored
  // under its old id.
  r->id = s.nextId++;
  // The record's index in the vector, which lets Unregister remove it without a search. It must be
  // updated whenever a record changes place.
  r->slot = s.colliders.size();
  c->state_.system = this;
  c->state_.record = r.get();
  s.byId[r->id] = r.get();
  s.colliders.push_back(std::move(r));
  s.dirty = true;
}

void PhysicsSystem::Unregister(Collider* c) {
  ColliderRecord* r = c->state_.record;
  if (!r) return;
  Impl& s = *impl_;
  s.Unplace(*r);
  s.ForgetPairs(*r);
  if (r->ignoreCount > 0) {
    for (auto it = s.ignoredPairs.begin(); it != s.ignoredPairs.end();) {
      // A key holds one id in its upper 32 bits and one in its lower. Removing id 9 from the pair
      // of 4 and 9 finds 4 as the other side and lowers its count.
      const uint32_t lo = static_cast<uint32_t>(*it >> 32), hi = static_cast<uint32_t>(*it);
      if (lo != r->id && hi != r->id) {
        ++it;
        continue;
      }
      auto other = s.byId.find(lo == r->id ? hi : lo);
      if (other != s.byId.end()) --other->second->ignoreCount;
      it = s.ignoredPairs.erase(it);
    }
  }
  s.byId.erase(r->id);
  const size_t slot = r->slot;
  // The last record fills the gap: removing slot 1 of 5 moves the record from slot 4 to slot 1 and
  // corrects its slot. The pop then frees the removed record, so r must not be used after it.
  if (slot + 1 != s.colliders.size()) {
    std::swap(s.colliders[slot], s.colliders.back());
    s.colliders[slot]->slot = slot;
  }
  s.colliders.pop_back();
  c->state_.system = nullptr;
  c->state_.record = nullptr;
}

void PhysicsSystem::ShapeChanged(Collider* c) {
  if (ColliderRecord* r = c->state_.record) {
    // The record stays, and with it the id and the ignored pairs; only the placement is redone at
    // the next flush.
    impl_->Unplace(*r);
    impl_->dirty = true;
  }
}

void PhysicsSystem::Register(Rigidbody* rb) {
  if (rb->state_.record) return;
  Impl& s = *impl_;
  auto b = std::make_unique<BodyRecord>();
  b->sys = &s;
  b->rb = rb;
  b->slot = s.bodies.size();
  rb->state_.system = this;
  rb->state_.record = b.get();
  s.bodies.push_back(std::move(b));
  // attachDirty as well, because a new body can change which body existing colliders belong to.
  s.dirty = s.attachDirty = true;
}

void PhysicsSystem::Unregister(Rigidbody* rb) {
  BodyRecord* b = rb->state_.record;
  if (!b) return;
  Impl& s = *impl_;
  if (b->body && !b->kinematic) {
    // Saved before the Bullet body goes, so the component keeps its last simulated motion.
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
  s.RemoveBodyFromWorld(*b);
  // Its colliders stand alone (or join another body) at the next flush.
  for (ColliderRecord* c : b->children) {
    c->body = nullptr;
    c->childIndex = -1;
    c->built = false;
  }
  // A copy, so the loop stays valid whatever Unplace does to the body's own list.
  const std::vector<ColliderRecord*> followers = b->followers;
  for (ColliderRecord* c : followers) s.Unplace(*c);
  const size_t slot = b->slot;
  if (slot + 1 != s.bodies.size()) {
    std::swap(s.bodies[slot], s.bodies.back());
    s.bodies[slot]->slot = slot;
  }
  s.bodies.pop_back();
  rb->state_.system = nullptr;
  rb->state_.record = nullptr;
  s.dirty = s.attachDirty = true;
}

void PhysicsSystem::BodyChanged(Rigidbody* rb) {
  if (BodyRecord* b = rb->state_.record) {
    // Until the next flush rebuilds it, PreStep and PostStep pass over this body.
    b->built = false;
    impl_->dirty = true;
  }
}

void PhysicsSystem::BodyMoved(Rigidbody* rb) {
  BodyRecord* b = rb->state_.record;
  // A body not yet in the world has no bounds to refresh.
  if (!b || !b->body || !b->inWorld) return;
  impl_->world.updateSingleAabb(b->body.get());
  for (ColliderRecord* f : b->followers)
    if (f->object && f->inWorld) impl_->SyncStandalone(*f);
}

}  // namespace engine
