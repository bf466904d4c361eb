/*
 * Moves all rounds in the air together, once per fixed step. Enabling a round enters it in the
 * world's RoundsInFlight and disabling it takes it out, so pooled rounds need no other
 * bookkeeping. StepAll first has Plan work out a Flight for each round without moving anything,
 * then has Carry move, burst or release them. So each ray is cast before any round of that step
 * has moved or done damage.
 */
#include "kits/aircraft_weapons/projectile.h"

#include <algorithm>

#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "kits/aircraft_weapons/damage_manager.h"
#include "kits/aircraft_weapons/object_pool.h"

namespace kits {

using engine::Quaternion;
using engine::Vector3;

OUTPOST_REGISTER(Projectile);

void Projectile::Reflect(engine::Reflector<Projectile>& r) {
  r.Field("Damage", &Projectile::Damage)
      .Field("Speed", &Projectile::Speed)
      .Field("LifeTime", &Projectile::LifeTime)
      .Field("TurnRate", &Projectile::TurnRate)
      .Field("HitEffect", &Projectile::HitEffect)
      .Field("Owner", &Projectile::Owner)
      .Field("Target", &Projectile::Target);
}

namespace {
// The world's rounds in the air, moved once every physics step (after the physics step, so
// against the poses it left).
class RoundsInFlight : public engine::WorldSystem {
 public:
  std::vector<engine::Ref<Projectile>> rounds;
  void FixedStep(float dt) override { Projectile::StepAll(rounds, dt); }
  // Adds the system on first use. OnDisable asks GetSystem instead, so a round going away never
  // creates one.
  static RoundsInFlight* Of(engine::World* w) {
    if (!w) return nullptr;
    if (auto* s = w->GetSystem<RoundsInFlight>()) return s;
    return w->AddSystem(std::make_unique<RoundsInFlight>());
  }
};
}  // namespace

struct Projectile::Flight {
  engine::Ref<Projectile> round;
  Quaternion turn;  // the new heading
  Vector3 to;       // where it gets this step
  bool expired = false;
  bool bursts = false;  // on its target (proximity) or on what the ray met
  Vector3 burstAt;
  engine::Ref<engine::GameObject> struck;
};

void Projectile::OnEnable() {
  age_ = 0;
  if (RoundsInFlight* flight = RoundsInFlight::Of(engine::World::Current()))
    flight->rounds.emplace_back(this);
}

void Projectile::OnDisable() {
  if (auto* w = engine::World::Current())
    if (auto* flight = w->GetSystem<RoundsInFlight>())
      std::erase_if(flight->rounds,
                    [this](const engine::Ref<Projectile>& r) { return !r || r.get() == this; });
}

// A burst can enable or disable rounds, which changes the list passed in, so the second pass walks
// its own flights and checks again that each round is still in play.
void Projectile::StepAll(const std::vector<engine::Ref<Projectile>>& rounds, float fdt) {
  std::vector<Flight> flights;
  flights.reserve(rounds.size());
  for (const auto& r : rounds)
    if (r && r->isActiveAndEnabled() && !r->destroyPending()) {
      flights.push_back({r, {}, {}, false, false, {}, {}});
      r->Plan(flights.back(), fdt);
    }
  for (const Flight& f : flights)
    if (f.round && f.round->isActiveAndEnabled()) f.round->Carry(f);
}

// The order decides the outcome: an expired round goes without a burst, a target within Proximity
// bursts it where it is, and only then does it steer and look along its path.
void Projectile::Plan(Flight& f, float fdt) {
  age_ += fdt;
  if (age_ >= LifeTime) {
    f.expired = true;
    return;
  }
  const engine::Transform* t = transform();
  const Vector3 from = t->position();
  f.turn = t->rotation();
  if (TurnRate > 0 && Target) {
    const Vector3 aim = Target->transform()->position() - from;
    if (Proximity > 0 && aim.magnitude() <= Proximity) {
      f.bursts = true;
      f.burstAt = from;
      f.struck = Target;
      return;
    }
    // TurnRate is in degrees per second: at 90 and a step of 0.02 s the heading turns by at most
    // 1.8 degrees.
    f.turn = Quaternion::RotateTowards(f.turn, Quaternion::LookRotation(aim), TurnRate * fdt);
  }
  const Vector3 step = (f.turn * Vector3::forward * Speed + carry) * fdt;
  f.to = from + step;
  const float length = step.magnitude();
  if (length <= 0) return;
  // The nearest collider on the way that is not part of the aircraft that fired.
  const engine::Transform* own = Owner ? Owner->transform() : nullptr;
  // The ray covers the whole step, so a fast round cannot jump over a thin collider: at Speed 300
  // and 0.02 s that is 6 units. All hits are needed because the nearest may belong to the owner,
  // which is passed over below.
  std::vector<engine::RaycastHit> hits =
      engine::Physics::RaycastAll(from, step, length, engine::Physics::DefaultRaycastLayers,
                                  engine::QueryTriggerInteraction::Ignore);
  std::sort(hits.begin(), hits.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
    return a.distance < b.distance;
  });
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.collider) continue;
    if (own && hit.collider->transform()->IsChildOf(own)) continue;
    f.bursts = true;
    f.burstAt = hit.point;
    f.struck = hit.collider->gameObject();
    return;
  }
}

void Projectile::Carry(const Flight& f) {
  if (f.expired) {
    ObjectPool::Release(gameObject());
    return;
  }
  // Set before Burst, which gives the hit effect this rotation.
  transform()->SetRotation(f.turn);
  if (f.bursts) {
    Burst(f.burstAt, f.struck.get());
    return;
  }
  transform()->SetPosition(f.to);
}

void Projectile::Burst(Vector3 at, engine::GameObject* struck) {
  // Looks up the parents too, so a hit on a child collider counts against the whole aircraft.
  // struck may be null by now if an earlier burst removed it; the effect still plays.
  if (struck)
    if (auto* damage = struck->GetComponentInParent<DamageManager>())
      damage->ApplyDamage(Damage, Owner.get());
  if (HitEffect) ObjectPool::Spawn(HitEffect.get(), at, transform()->rotation());
  // Comes last because it disables or destroys this round, whose settings the lines above still
  // read.
  ObjectPool::Release(gameObject());
}

}  // namespace kits
