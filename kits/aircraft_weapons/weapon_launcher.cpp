/*
 * Turns a call to Shoot into rounds spawned at the launcher's transform, limited by a next-shot
 * time and an ammunition count. Shoot reads the owner's velocity, lets Seek pick a target for
 * seekers, has Aim choose the direction, and hands owner, target and velocity to the spawned
 * projectiles. The shot that empties the ammunition stamps reloadStart_, and Update refills to
 * AmmoMax once ReloadTime has passed, so firing resumes only if Update keeps running.
 */
#include "kits/aircraft_weapons/weapon_launcher.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "kits/aircraft_weapons/explosion.h"
#include "kits/aircraft_weapons/object_pool.h"
#include "kits/aircraft_weapons/projectile.h"
#include "kits/aircraft_weapons/target_cache.h"

namespace kits {

using engine::Quaternion;
using engine::Vector3;

OUTPOST_REGISTER(WeaponLauncher);

void WeaponLauncher::Reflect(engine::Reflector<WeaponLauncher>& r) {
  r.Field("Missile", &WeaponLauncher::Missile)
      .Field("TargetTag", &WeaponLauncher::TargetTag)
      .Field("Seeker", &WeaponLauncher::Seeker)
      .Field("FireRate", &WeaponLauncher::FireRate)
      .Field("NumBullet", &WeaponLauncher::NumBullet)
      .Field("InfinityAmmo", &WeaponLauncher::InfinityAmmo)
      .Field("Ammo", &WeaponLauncher::Ammo)
      .Field("AmmoMax", &WeaponLauncher::AmmoMax)
      .Field("ReloadTime", &WeaponLauncher::ReloadTime)
      .Field("OnActive", &WeaponLauncher::OnActive)
      .Field("Owner", &WeaponLauncher::Owner)
      .Field("Target", &WeaponLauncher::Target);
  r.Computed("ReloadingProcess",
             [](const WeaponLauncher& l) { return engine::Value::Float(l.ReloadingProcess()); });
  r.Op("Shoot", &WeaponLauncher::Shoot);
}

void WeaponLauncher::Awake() {
  if (!Owner) Owner = transform()->root()->gameObject();
}

// Time zero is a possible start, so only a negative value means no reload.
bool WeaponLauncher::Reloading() const { return reloadStart_ >= 0; }

float WeaponLauncher::ReloadingProcess() const {
  // A ReloadTime of zero would divide by zero below. With 3 seconds, 1.5 seconds in gives 0.5.
  if (!Reloading() || ReloadTime <= 0) return 0;
  return engine::Mathf::Clamp01(static_cast<float>(engine::Time::time() - reloadStart_) /
                                ReloadTime);
}

void WeaponLauncher::Update() {
  if (Reloading() && engine::Time::time() >= reloadStart_ + ReloadTime) {
    Ammo = AmmoMax;
    reloadStart_ = -1;
  }
}

engine::GameObject* WeaponLauncher::Seek(float cone, float range) const {
  const engine::Transform* t = transform();
  engine::GameObject* best = nullptr;
  // The limit shrinks to the distance of each accepted target, across all tags, so the nearest
  // wins; a target exactly at range is refused.
  float bestDistance = range;
  for (const std::string& tag : TargetTag)
    for (const auto& ref : TargetCache::Tagged(tag)) {
      engine::GameObject* g = ref.get();
      if (!g || g->destroyPending()) continue;
      const Vector3 to = g->transform()->position() - t->position();
      const float d = to.magnitude();
      // The dot product of two unit vectors is the cosine of the angle between them: 0.8 admits
      // about 37 degrees off the nose.
      if (d < bestDistance && Vector3::Dot(to.normalized(), t->forward()) >= cone) {
        best = g;
        bestDistance = d;
      }
    }
  return best;
}

Quaternion WeaponLauncher::Aim(const Vector3& carry) const {
  const engine::Transform* t = transform();
  if (AimAssist <= 0) return t->rotation();
  const float cone = std::cos(AimAssist * engine::Mathf::Deg2Rad);
  engine::GameObject* target = Seek(cone, DistanceLock);
  const auto* round = Missile ? Missile->GetComponent<Projectile>() : nullptr;
  if (!target || !round || round->Speed <= 0) return t->rotation();
  // Where it will be when a round gets there (rounds keep the shooter's velocity).
  Vector3 velocity;
  if (auto* body = target->GetComponent<engine::Rigidbody>()) velocity = body->velocity();
  const Vector3 at = target->transform()->position();
  // A single estimate from the present distance, not refined: at 1000 units and speed 500 it is 2
  // seconds, so a target crossing at 30 units per second relative to the shooter is led by 60.
  const float time = Vector3::Distance(at, t->position()) / round->Speed;
  const Vector3 lead = at + (velocity - carry) * time - t->position();
  return Quaternion::LookRotation(lead, t->up());
}

void WeaponLauncher::Shoot() {
  if (!Missile) return;
  const double now = engine::Time::time();
  if (now < nextShot_) return;
  if (!InfinityAmmo && Ammo <= 0) return;
  // Counted from this call, so a late call is not made up for by extra shots.
  nextShot_ = now + FireRate;

  engine::Transform* t = transform();
  // A null from Seek replaces the earlier lock, so a seeker with nothing in its cone fires without
  // a target.
  if (Seeker) Target = Seek(AimDirection, DistanceLock);
  Vector3 carry;
  if (Owner)
    if (auto* body = Owner->GetComponent<engine::Rigidbody>()) carry = body->velocity();
  const Quaternion aimed = Aim(carry);
  for (int i = 0; i < NumBullet; ++i) {
    Quaternion aim = aimed;
    // The random turn is multiplied on the right, so it is about the aimed round's own axes; each
    // round draws its own angles.
    if (Spread > 0)
      aim = aim * Quaternion::Euler(engine::Random::Range(-Spread, Spread),
                                    engine::Random::Range(-Spread, Spread), 0);
    engine::GameObject* shot = ObjectPool::Spawn(Missile.get(), t->position(), aim);
    if (!shot) continue;
    if (auto* p = shot->GetComponent<Projectile>()) {
      p->Owner = Owner;
      // Rounds come from a pool, so a launcher that is not a seeker clears any target left from an
      // earlier flight.
      p->Target = Seeker ? Target : engine::Ref<engine::GameObject>();
      p->carry = carry;
    }
  }
  if (Muzzle)
    if (engine::GameObject* flash = ObjectPool::Spawn(Muzzle.get(), t->position(), t->rotation()))
      if (auto* fx = flash->GetComponent<Explosion>()) fx->velocity = carry;
  if (SoundGun) {
    // A source on the launcher plays every shot without making an object for each.
    if (auto* source = GetComponent<engine::AudioSource>())
      source->PlayOneShot(SoundGun);
    else
      engine::AudioSource::PlayClipAtPoint(SoundGun, t->position(), 0.6f);
  }
  // A shot costs one unit whatever NumBullet is, even if a spawn gave nothing.
  if (!InfinityAmmo && --Ammo <= 0) reloadStart_ = now;
}

}  // namespace kits
