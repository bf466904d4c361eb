// Contacts and triggers after a step: gathers touching collider pairs from Bullet's manifolds
// and overlapping trigger pairs from the broadphase, compares them with the pairs of the step
// before, and only then calls the components, so game code may change anything meanwhile.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using namespace detail;

namespace {
// Points this close count as touching (Bullet keeps them a little longer than that).
constexpr float kContactOffset = 0.01f;

struct Gathered {
  uint32_t idA = 0, idB = 0;  // idA < idB
  bool trigger = false;
  std::vector<GatheredPoint> points;  // normals towards A
  Vector3 impulse;                    // on A
};

enum class Phase { Enter, Stay, Exit };

struct Event {
  Phase phase;
  bool trigger;
  uint32_t idA, idB;
  int gathered;  // index into the gathered pairs, -1 for exits
};

// Overlaps of one trigger pair, per collider pair (a body's compound holds several).
struct TriggerProbe : btCollisionWorld::ContactResultCallback {
  const PhysicsSystem::Impl* sys;
  std::vector<std::pair<ColliderRecord*, ColliderRecord*>> found;
  explicit TriggerProbe(const PhysicsSystem::Impl* s) : sys(s) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    ColliderRecord* r0 = sys->Resolve(w0->getCollisionObject(), index0);
    ColliderRecord* r1 = sys->Resolve(w1->getCollisionObject(), index1);
    if (!r0 || !r1 || !sys->PairAllowed(r0, r1)) return 0;
    const auto pair = std::make_pair(r0, r1);
    if (std::find(found.begin(), found.end(), pair) == found.end()) found.push_back(pair);
    return 0;
  }
};

Vector3 VelocityOf(const ColliderRecord& r) {
  if (!r.body || !r.body->body) return Vector3::zero;
  return r.body->kinematic ? FromBt(r.body->body->getLinearVelocity()) : r.body->preStepVelocity;
}

// The objects that hear about a collider's pairs: its own and its body's.
std::vector<Ref<GameObject>> ReceiversOf(const ColliderRecord& r) {
  std::vector<Ref<GameObject>> out{Ref<GameObject>(r.collider->gameObject())};
  if (r.body && r.body->rb->gameObject() != r.collider->gameObject())
    out.emplace_back(r.body->rb->gameObject());
  return out;
}

template <class Fn>
void CallComponents(const std::vector<Ref<GameObject>>& receivers, Fn fn) {
  for (const Ref<GameObject>& go : receivers) {
    if (!go) continue;
    std::vector<Ref<Component>> comps;
    comps.reserve(go->components().size());
    for (const auto& c : go->components()) comps.emplace_back(c.get());
    for (const Ref<Component>& c : comps)
      if (c && !c->destroyPending()) fn(*c);
  }
}

// The pairs touching in this step, each once with its ids in order.
struct PairGatherer {
  std::vector<Gathered> pairs;
  std::unordered_map<uint64_t, size_t> slotOf;
  Gathered& Add(ColliderRecord* a, ColliderRecord* b, bool trigger) {
    if (a->id > b->id) std::swap(a, b);
    auto [it, added] = slotOf.try_emplace(PairKey(a->id, b->id), pairs.size());
    if (added) pairs.push_back(Gathered{a->id, b->id, trigger, {}, {}});
    return pairs[it->second];
  }
};

// Solid contacts from Bullet's manifolds, with their points and the impulse on A.
void GatherSolidContacts(PhysicsSystem::Impl& sys, PairGatherer& out) {
  const int manifolds = sys.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = sys.dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactOffset) continue;
      ColliderRecord* r0 = sys.Resolve(m->getBody0(), pt.m_index0);
      ColliderRecord* r1 = sys.Resolve(m->getBody1(), pt.m_index1);
      if (!r0 || !r1 || r0->trigger || r1->trigger || !sys.PairAllowed(r0, r1)) continue;
      Gathered& g = out.Add(r0, r1, false);
      // Bullet's normal points from body 1 towards body 0.
      const Vector3 n = FromBt(pt.m_normalWorldOnB) * (g.idA == r0->id ? 1.0f : -1.0f);
      const Vector3 at =
          (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      g.points.push_back({at, n, pt.getDistance(), pt.getAppliedImpulse()});
      g.impulse += n * pt.getAppliedImpulse();
    }
  }
}

// Trigger overlaps from the broadphase pairs, tested collider by collider.
void GatherTriggerOverlaps(PhysicsSystem::Impl& sys, PairGatherer& out) {
  btBroadphasePairArray& pairArray = sys.world.getPairCache()->getOverlappingPairArray();
  sys.probingTriggers = true;
  for (int i = 0; i < pairArray.size(); ++i) {
    auto* o0 = static_cast<btCollisionObject*>(pairArray[i].m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pairArray[i].m_pProxy1->m_clientObject);
    const ColliderRecord* c0 = AsCollider(o0);
    const ColliderRecord* c1 = AsCollider(o1);
    if (!(c0 && c0->trigger) && !(c1 && c1->trigger)) continue;
    if (!sys.ObjectsMayCollide(o0, o1)) continue;
    TriggerProbe probe(&sys);
    sys.world.contactPairTest(o0, o1, probe);
    for (auto [a, b] : probe.found) out.Add(a, b, true);
  }
  sys.probingTriggers = false;
}

// Enter or stay for this step's pairs, exit for the pairs of the step before that are gone;
// the kept pairs are brought up to date.
std::vector<Event> CompareWithLastStep(PhysicsSystem::Impl& sys,
                                       const std::vector<Gathered>& gathered) {
  std::vector<Event> events;
  for (size_t i = 0; i < gathered.size(); ++i) {
    const Gathered& g = gathered[i];
    auto [it, added] = sys.pairs.try_emplace(PairKey(g.idA, g.idB));
    PairState& st = it->second;
    if (added) {
      st.idA = g.idA;
      st.idB = g.idB;
      st.trigger = g.trigger;
      ++sys.byId[g.idA]->pairCount;
      ++sys.byId[g.idB]->pairCount;
    }
    events.push_back(
        {added ? Phase::Enter : Phase::Stay, g.trigger, g.idA, g.idB, static_cast<int>(i)});
    st.seenStep = sys.stepIndex;
  }
  for (auto it = sys.pairs.begin(); it != sys.pairs.end();) {
    const PairState& st = it->second;
    if (st.seenStep == sys.stepIndex) {
      ++it;
      continue;
    }
    events.push_back({Phase::Exit, st.trigger, st.idA, st.idB, -1});
    --sys.byId[st.idA]->pairCount;
    --sys.byId[st.idB]->pairCount;
    it = sys.pairs.erase(it);
  }
  return events;
}

// What self's side of a solid pair hears: the other collider, its body, the relative velocity
// and (unless the pair just parted) the contact points and impulse, turned to self's side.
Collision CollisionFor(const ColliderRecord& self, const ColliderRecord& other, int side,
                       const Gathered* touching) {
  Collision col;
  col.collider = other.collider;
  col.rigidbody = other.body ? other.body->rb : nullptr;
  col.gameObject = other.collider->gameObject();
  col.transform = col.rigidbody ? col.rigidbody->transform() : other.collider->transform();
  col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
  if (touching) {
    const float sign = side == 0 ? 1.0f : -1.0f;
    col.impulse = touching->impulse * sign;
    col.contacts.reserve(touching->points.size());
    for (const GatheredPoint& p : touching->points)
      col.contacts.push_back(
          {p.point, p.normal * sign, p.separation, self.collider, other.collider});
  }
  return col;
}

void TellTrigger(const std::vector<Ref<GameObject>>& receivers, Phase phase, Collider* other) {
  const Ref<Collider> keep(other);
  CallComponents(receivers, [&](Component& c) {
    if (!keep) return;
    if (phase == Phase::Enter)
      c.OnTriggerEnter(other);
    else if (phase == Phase::Stay)
      c.OnTriggerStay(other);
    else
      c.OnTriggerExit(other);
  });
}

void TellCollision(const std::vector<Ref<GameObject>>& receivers, Phase phase,
                   const Collision& col) {
  const Ref<Collider> keep(col.collider);
  CallComponents(receivers, [&](Component& c) {
    if (!keep) return;
    if (phase == Phase::Enter)
      c.OnCollisionEnter(col);
    else if (phase == Phase::Stay)
      c.OnCollisionStay(col);
    else
      c.OnCollisionExit(col);
  });
}

// Both sides of every event. Callbacks may disable colliders: each side is looked up again
// before it is told.
void Deliver(PhysicsSystem::Impl& sys, const std::vector<Event>& events,
             const std::vector<Gathered>& gathered) {
  auto live = [&](uint32_t id) -> ColliderRecord* {
    auto it = sys.byId.find(id);
    return it == sys.byId.end() ? nullptr : it->second;
  };
  for (const Event& e : events) {
    for (int side = 0; side < 2; ++side) {
      ColliderRecord* self = live(side == 0 ? e.idA : e.idB);
      ColliderRecord* other = live(side == 0 ? e.idB : e.idA);
      if (!self || !other) break;
      const std::vector<Ref<GameObject>> receivers = ReceiversOf(*self);
      if (e.trigger) {
        TellTrigger(receivers, e.phase, other->collider);
        continue;
      }
      const Gathered* touching =
          e.gathered >= 0 ? &gathered[static_cast<size_t>(e.gathered)] : nullptr;
      TellCollision(receivers, e.phase, CollisionFor(*self, *other, side, touching));
    }
  }
}
}  // namespace

void PhysicsSystem::Impl::ForgetPairs(ColliderRecord& r) {
  if (r.pairCount == 0) return;
  for (auto it = pairs.begin(); it != pairs.end();) {
    const PairState& st = it->second;
    if (st.idA != r.id && st.idB != r.id) {
      ++it;
      continue;
    }
    auto other = byId.find(st.idA == r.id ? st.idB : st.idA);
    if (other != byId.end()) --other->second->pairCount;
    it = pairs.erase(it);
  }
  r.pairCount = 0;
}

void PhysicsSystem::Impl::ReportContacts() {
  PairGatherer touching;
  GatherSolidContacts(*this, touching);
  GatherTriggerOverlaps(*this, touching);
  const std::vector<Event> events = CompareWithLastStep(*this, touching.pairs);
  Deliver(*this, events, touching.pairs);
}

}  // namespace engine
