#include "kits/aircraft_weapons/projectile.h"

#include <algorithm>

#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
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

void Projectile::OnEnable() { age_ = 0; }

void Projectile::FixedUpdate() {
  const float fdt = engine::Time::fixedDeltaTime();
  age_ += fdt;
  if (age_ >= LifeTime) {
    ObjectPool::Release(gameObject());
    return;
  }
  engine::Transform* t = transform();
  const Vector3 from = t->position();
  if (TurnRate > 0 && Target) {
    const Vector3 aim = Target->transform()->position() - from;
    if (Proximity > 0 && aim.magnitude() <= Proximity) {
      Burst(from, Target.get());
      return;
    }
    t->SetRotation(
        Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(aim), TurnRate * fdt));
  }
  const Vector3 step = (t->forward() * Speed + carry) * fdt;
  const float length = step.magnitude();
  if (length <= 0) return;
  // The nearest collider on the way that is not part of the aircraft that fired.
  const engine::Transform* own = Owner ? Owner->transform() : nullptr;
  std::vector<engine::RaycastHit> hits =
      engine::Physics::RaycastAll(from, step, length, engine::Physics::DefaultRaycastLayers,
                                  engine::QueryTriggerInteraction::Ignore);
  std::sort(hits.begin(), hits.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
    return a.distance < b.distance;
  });
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.collider) continue;
    if (own && hit.collider->transform()->IsChildOf(own)) continue;
    Burst(hit.point, hit.collider->gameObject());
    return;
  }
  t->SetPosition(from + step);
}

void Projectile::Burst(Vector3 at, engine::GameObject* struck) {
  if (struck)
    if (auto* damage = struck->GetComponentInParent<DamageManager>())
      damage->ApplyDamage(Damage, Owner.get());
  if (HitEffect) ObjectPool::Spawn(HitEffect.get(), at, transform()->rotation());
  ObjectPool::Release(gameObject());
}

}  // namespace kits
