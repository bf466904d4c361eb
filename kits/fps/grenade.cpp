/*
 * Carries a grenade from the hand to its blast. A throw spends one from the count, then a
 * coroutine waits out the wind-up, spawns the body and hands it its fuse, blast settings and
 * thrower. From there the body keeps its own clock until it explodes, and the number of targets
 * the blast hurt decides whether the player's hit marker shows. The switcher's offhandThrowActive
 * spans the whole coroutine and blocks a second throw meanwhile.
 */
#include "kits/fps/grenade.h"

#include <algorithm>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "kits/fps/combat_effects.h"
#include "kits/fps/combat_sounds.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/interactions.h"
#include "kits/fps/player_mission.h"
#include "kits/fps/weapon_switcher.h"

namespace kits::fps {

using engine::GameObject;
using engine::Vector3;

// [SECTION] GrenadeWeapon

void GrenadeWeapon::SetCount(int n, bool store) {
  count = std::max(0, n);
  if (!store) return;
  // An empty key skips only the saving; the mission's label below is still updated.
  if (!countKey.empty()) engine::Prefs::SetInt(countKey, count);
  if (PlayerMission* m = PlayerMission::Current())
    if (engine::Text* label = m->GrenadeText()) label->text = std::to_string(count);
}

void GrenadeWeapon::Throw() {
  WeaponSwitcher* s = switcher.get();
  FPSPlayer* p = player.get();
  if (count < 1 || !p || p->dead || (s && s->offhandThrowActive)) return;
  // Spent before the wind-up, so the stored count and the label drop at once, not when the body
  // appears.
  SetCount(count - 1, true);
  StartCoroutine(ThrowRoutine());
}

// With the defaults the body leaves at 0.3 s and the hand is free at 0.85 s, after a second wait
// of 0.55 s. Player and switcher are fetched anew after each wait, because either may have gone or
// the player died in between.
engine::Coroutine GrenadeWeapon::ThrowRoutine() {
  if (WeaponSwitcher* s = switcher.get()) s->offhandThrowActive = true;
  co_await engine::WaitForSeconds{throwDelay};
  if (FPSPlayer* p = player.get(); p && !p->dead) {
    const engine::Ray aim = p->AimRay(30);
    // Up crossed with a forward aim of (0, 0, 1) gives (1, 0, 0), so the grenade starts a little
    // to the right of the eye.
    const Vector3 side = Vector3::Cross(Vector3::up, aim.direction).normalized();
    const Vector3 from = p->EyePosition() + aim.direction * 0.45f + side * 0.15f;
    Grenade* g = Grenade::Spawn(from, aim.direction * throwSpeed + Vector3::up * throwLift);
    // Set after Spawn, which knows nothing of the weapon and leaves the body with its default fuse
    // and blast.
    g->fuse = fuse;
    g->blast = blast;
    g->thrower = p->gameObject();
    g->player = p;
    // The body starts only 0.45 ahead of the eye; without this it could knock against the
    // thrower's own capsule.
    if (auto* capsule = p->GetComponent<engine::CapsuleCollider>())
      if (auto* own = g->GetComponent<engine::Collider>())
        engine::Physics::IgnoreCollision(own, capsule);
    lastGrenade = g->gameObject();
    ++thrown;
  }
  // The clamp covers a throwDelay longer than throwTime, which would otherwise ask for a negative
  // wait.
  co_await engine::WaitForSeconds{std::max(0.0f, throwTime - throwDelay)};
  if (WeaponSwitcher* s = switcher.get()) s->offhandThrowActive = false;
}

void GrenadeWeapon::Reflect(engine::Reflector<GrenadeWeapon>& r) {
  r.Field("switcher", &GrenadeWeapon::switcher)
      .Field("player", &GrenadeWeapon::player)
      .Field("throwSpeed", &GrenadeWeapon::throwSpeed)
      .Field("fuse", &GrenadeWeapon::fuse)
      .Field("count", &GrenadeWeapon::count)
      .Field("thrown", &GrenadeWeapon::thrown)
      .Field("lastGrenade", &GrenadeWeapon::lastGrenade);
  r.Op("Throw", &GrenadeWeapon::Throw);
}

// [SECTION] Grenade

Grenade* Grenade::Spawn(const Vector3& at, const Vector3& velocity) {
  GameObject* g = GameObject::Create("Grenade");
  g->layer = kIgnoreRaycastLayer;  // shots pass it by
  g->transform()->SetPosition(at);
  g->AddComponent<engine::SphereCollider>()->SetRadius(0.09f);
  auto* body = g->AddComponent<engine::Rigidbody>();
  body->SetMass(0.4f);
  body->SetDrag(0.05f);
  body->SetAngularDrag(0.6f);
  GameObject* shell =
      effects::Shape(engine::PrimitiveType::Sphere, {0.22f, 0.27f, 0.16f, 1}, 0, false);
  shell->name = "Shell";
  shell->transform()->SetParent(g->transform(), false);
  shell->transform()->SetLocalScale({0.16f, 0.2f, 0.16f});
  GameObject* lever = effects::Shape(engine::PrimitiveType::Cube, {0.5f, 0.5f, 0.45f, 1}, 0, false);
  lever->name = "Lever";
  lever->transform()->SetParent(g->transform(), false);
  lever->transform()->SetLocalPosition({0.03f, 0.1f, 0});
  lever->transform()->SetLocalScale({0.03f, 0.05f, 0.03f});
  for (GameObject* part : {shell, lever})
    if (auto* r = part->GetComponent<engine::MeshRenderer>()) r->sharedMaterial()->lit = true;
  auto* grenade = g->AddComponent<Grenade>();
  body->SetVelocity(velocity);
  body->SetAngularVelocity({6, 2, 0});
  return grenade;
}

void Grenade::Start() { age_ = 0; }

void Grenade::Update() {
  if (exploded) return;
  age_ += engine::Time::deltaTime();
  if (age_ >= fuse) Explode();
}

void Grenade::OnCollisionEnter(const engine::Collision& c) {
  // Soft contacts and repeats within 0.1 s stay silent, so a rolling grenade doesn't rattle.
  // Starting lastBounce_ at -1 lets an impact at age 0 sound, since 0 - (-1) is over the gap.
  if (exploded || c.relativeVelocity.magnitude() < 1.5f || age_ - lastBounce_ < 0.1f) return;
  lastBounce_ = age_;
  engine::AudioSource::PlayClipAtPoint(sounds::Bounce(), transform()->position(), 0.5f);
}

void Grenade::Explode() {
  if (exploded) return;
  // Set before the blast, so a call that comes back here while damage is being dealt returns at
  // once.
  exploded = true;
  const Vector3 at = transform()->position();
  effects::Explosion(at, blast.radius);
  engine::AudioSource::PlayClipAtPoint(sounds::Explosion(), at, 1.0f);
  const int struck = Blast(at, blast, thrower.get());
  if (FPSPlayer* p = player.get()) {
    if (struck > 0) p->MarkHit(false);
    const float d = Vector3::Distance(p->EyePosition(), at);
    // With a radius of 7 the divisor is 21: full shake up to 4.2 away, about 0.53 at 14 and none
    // from 25.2, far beyond where it hurts.
    p->Shake(engine::Mathf::Clamp01(1.2f - d / (blast.radius * 3)));
  }
  engine::Destroy(gameObject());
}

void Grenade::Reflect(engine::Reflector<Grenade>& r) {
  r.Field("fuse", &Grenade::fuse).Field("exploded", &Grenade::exploded);
  r.Op("Explode", &Grenade::Explode);
}

// Works collider by collider, but bodies and targets often own several, so two lists keep each
// from being pushed or hurt twice. The push comes before the search for a target, so loose props
// without IDamageable still fly.
int Blast(const Vector3& point, const BlastSettings& blast, GameObject* attacker) {
  std::vector<IDamageable*> hurt;
  std::vector<engine::Rigidbody*> pushed;
  int struck = 0;
  for (engine::Collider* c :
       engine::Physics::OverlapSphere(point, blast.radius, engine::Physics::AllLayers,
                                      engine::QueryTriggerInteraction::Ignore)) {
    if (engine::Rigidbody* body = c->attachedRigidbody();
        body && !body->isKinematic() &&
        std::find(pushed.begin(), pushed.end(), body) == pushed.end()) {
      pushed.push_back(body);
      body->AddExplosionForce(blast.force, point, blast.radius, 0.5f, engine::ForceMode::Impulse);
    }
    IDamageable* target = FindInParents<IDamageable>(c->gameObject());
    if (!target || std::find(hurt.begin(), hurt.end(), target) != hurt.end()) continue;
    // Listed even if the amount turns out to be zero, so a target gets one evaluation per blast.
    hurt.push_back(target);
    const Vector3 nearest = c->ClosestPoint(point);
    const float d = Vector3::Distance(nearest, point);
    // Linear from the nearest point of the collider, not its centre: with 220 damage and radius 7,
    // 3.5 away gives 110 and 7 away gives 0, which the next line drops.
    const float amount = blast.damage * (1 - d / blast.radius);
    if (amount <= 0) continue;
    DamageInfo info;
    info.amount = amount;
    info.kind = DamageKind::Explosion;
    info.point = nearest;
    info.direction = (nearest - point).normalized();
    info.attacker = attacker;
    info.collider = c;
    // TakeDamage stands first so that it runs for the attacker too: throwers can hurt themselves,
    // but a hit on their own object doesn't count towards the hit marker.
    if (target->TakeDamage(info) && (!attacker || c->gameObject() != attacker)) ++struck;
  }
  return struck;
}

}  // namespace kits::fps
