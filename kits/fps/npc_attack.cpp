/*
 * Fires a soldier's weapon in bursts. Fire sets the burst's length and sends the first shot at
 * once; Update sends the rest, one at a time, whenever CanShoot allows. Shoot takes eye and aim
 * point from the brain, casts the ray, passes on the damage, starts the effects and calls Reload
 * when the magazine is empty. Shots, reload and effects all run on end times in the same level
 * clock, which Update compares with the current time.
 */
#include "kits/fps/npc_attack.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "kits/fps/combat_effects.h"
#include "kits/fps/combat_sounds.h"
#include "kits/fps/interactions.h"
#include "kits/fps/npc_brain.h"
#include "kits/fps/npc_ray.h"

namespace kits::fps {

using engine::Quaternion;
using engine::Vector3;

namespace {
float Now() { return engine::Time::timeSinceLevelLoad(); }

// A direction within a cone of the given full angle around dir.
Vector3 Scatter(const Vector3& dir, float degrees) {
  if (degrees <= 0) return dir;
  // The angle is the full cone, so the offset from dir is at most half of it. At 20 metres the
  // default gun has 1.5 + 0.18 * 20 = 5.1 degrees, which lets a shot stray up to 2.55.
  const engine::Vector2 r = engine::Random::insideUnitCircle() * (degrees * 0.5f);
  Vector3 side = Vector3::Cross(Vector3::up, dir);
  // Straight up or down, the cross product with up vanishes and can't be normalized; right then
  // serves as the side axis.
  side = side.sqrMagnitude() > 1e-8f ? side.normalized() : Vector3::right;
  const Vector3 up = Vector3::Cross(dir, side).normalized();
  return (Quaternion::AngleAxis(r.x, up) * Quaternion::AngleAxis(-r.y, side) * dir).normalized();
}
}  // namespace

NPCBrain* NPCAttack::Brain() {
  if (!brain_) brain_ = GetComponent<NPCBrain>();
  return brain_.get();
}

void NPCAttack::Start() {
  // Cuts a scene-set count down to the magazine size; a smaller count stays, so a soldier can
  // start with a part-used magazine.
  bulletsLeft = std::min(bulletsLeft, bulletsPerClip);
  ShowFlash(false);
}

// The flash's renderer is switched rather than its object, which costs nothing to wake.
void NPCAttack::ShowFlash(bool on) {
  engine::GameObject* flash = muzzleFlash.get();
  if (!flash) return;
  if (auto* r = flash->GetComponent<engine::MeshRenderer>())
    r->SetEnabled(on);
  else
    flash->SetActive(on);
}

namespace {
engine::MeshRenderer* RendererOf(engine::GameObject* g) {
  return g ? g->GetComponent<engine::MeshRenderer>() : nullptr;
}
constexpr float kTracerSeconds = 0.07f, kPuffSeconds = 0.45f;
}  // namespace

void NPCAttack::ShowTracer(const Vector3& from, const Vector3& to, float now) {
  const Vector3 d = to - from;
  const float len = d.magnitude();
  if (len < 0.5f) return;
  if (!tracer_) {
    tracer_ = effects::Shape(engine::PrimitiveType::Cube, {1, 0.9f, 0.55f, 0.85f},
                             kIgnoreRaycastLayer, true);
    tracer_->name = "Tracer";
  }
  // A short streak part of the way out, as a bullet is seen for a blink.
  const float streak = std::min(len * 0.6f, 6.0f);
  // The early return above keeps len at 0.5 or more, so this never divides by zero.
  const Vector3 dir = d / len;
  engine::Transform* t = tracer_->transform();
  // The streak starts one unit out from the muzzle. For a path of 20 it is 6 long with its centre
  // at 4, so it covers 1 to 7.
  t->SetPositionAndRotation(from + dir * (1.0f + streak * 0.5f), Quaternion::LookRotation(dir));
  t->SetLocalScale({0.04f, 0.04f, streak});
  if (auto* r = RendererOf(tracer_.get())) r->SetEnabled(true);
  tracerUntil_ = now + kTracerSeconds;
}

void NPCAttack::ShowPuff(const Vector3& at, const Vector3& normal, float now) {
  if (!puff_) {
    puff_ = effects::Shape(engine::PrimitiveType::Sphere, {0.75f, 0.68f, 0.55f, 0.8f},
                           kIgnoreRaycastLayer, true);
    puff_->name = "Impact";
  }
  puff_->transform()->SetPosition(at + normal * 0.05f);
  puffSince_ = now;
  // Gives the puff its starting size and opacity before the renderer comes on; without this, a
  // reused puff would show the size and fade its last use ended with.
  FadeEffects(now);
  if (auto* r = RendererOf(puff_.get())) r->SetEnabled(true);
}

void NPCAttack::FadeEffects(float now) {
  // Zero means that no tracer is showing.
  if (tracerUntil_ > 0 && now >= tracerUntil_) {
    if (auto* r = RendererOf(tracer_.get())) r->SetEnabled(false);
    tracerUntil_ = 0;
  }
  // A start time of -10 marks the puff as idle. Real start times come from the level clock and
  // don't go below zero.
  if (puffSince_ < -5) return;
  const float k = (now - puffSince_) / kPuffSeconds;
  engine::MeshRenderer* r = RendererOf(puff_.get());
  if (!r) return;
  if (k >= 1) {
    r->SetEnabled(false);
    puffSince_ = -10;
    return;
  }
  puff_->transform()->SetLocalScale(Vector3::one * (0.08f + 0.37f * k));
  // Opacity falls with the square of the time left: halfway through, at k = 0.5, the puff is 0.265
  // across and its alpha is 0.2.
  if (const auto& m = r->sharedMaterial()) m->color.a = 0.8f * (1 - k) * (1 - k);
}

void NPCAttack::OnDestroy() {
  if (tracer_) engine::Destroy(tracer_.get());
  if (puff_) engine::Destroy(puff_.get());
}

// Fire and Update both ask this. While HoldFire is true a running burst only pauses: burstLeft is
// kept and the burst goes on once fire is released.
bool NPCAttack::CanShoot(float now) const {
  return !reloading && now >= nextShotTime_ && !HoldFire();
}

void NPCAttack::Fire() {
  const float now = Now();
  if (!CanShoot(now)) return;
  burstShots = std::max(burstShots, 1);
  // The + 1 lets the extra reach randomShots itself: with 3 and 2 a burst has 3, 4 or 5 shots.
  burstLeft = burstShots + engine::Random::Range(0, std::max(randomShots, 0) + 1);
  Shoot();
}

// Doesn't ask CanShoot itself, so callers must do so first. When the target is dead the rest of
// the burst is dropped before a round is spent.
void NPCAttack::Shoot() {
  NPCBrain* brain = Brain();
  if (!brain || !brain->TargetAlive()) {
    burstLeft = 0;
    return;
  }
  const float now = Now();
  --burstLeft;
  --bulletsLeft;
  ++shotsFired;
  lastShotTime = now;
  // Counted from this shot and not from when it was due, so a slow frame delays the burst and
  // isn't made up for by extra shots.
  nextShotTime_ = now + fireRate;
  const Vector3 eye = brain->EyePosition();
  const Vector3 aim = brain->AimPoint();
  const float distance = Vector3::Distance(eye, aim);
  const Vector3 dir = Scatter(distance > 1e-4f ? (aim - eye) / distance : transform()->forward(),
                              inaccuracy + inaccuracyPerMetre * distance);
  engine::RaycastHit hit;
  Vector3 end = eye + dir * range;
  const int mask = hitMask ? hitMask : kNpcSightMask;
  // The ray starts at the soldier's own eye, so its own colliders have to be passed over.
  if (RaycastExcept(eye, dir, range, mask, transform(), hit)) {
    end = hit.point;
    engine::GameObject* struck = hit.collider ? hit.collider->gameObject() : nullptr;
    IDamageable* target = FindInParents<IDamageable>(struck);
    if (target) {
      DamageInfo info;
      info.amount = ShotDamage();
      info.point = hit.point;
      info.direction = dir;
      info.attacker = gameObject();
      info.collider = hit.collider;
      // TakeDamage returns false for a soldier already dead, so shots into it don't count as hits.
      if (target->TakeDamage(info)) ++hits;
    } else {
      ShowPuff(hit.point, hit.normal, now);
    }
    if (hit.rigidbody && !hit.rigidbody->isKinematic())
      hit.rigidbody->AddForceAtPosition(dir * force, hit.point, engine::ForceMode::Impulse);
  }
  // The ray left from the eye but the streak is drawn from the muzzle; both lead to the same end
  // point.
  if (tracers) ShowTracer(muzzle ? muzzle->position() : eye, end, now);
  if (audio)
    audio->PlayOneShot(fireSound ? fireSound : sounds::Shot(sounds::ShotWeight::Medium), 1.0f);
  if (muzzleFlash) {
    ShowFlash(true);
    flashUntil_ = now + 0.05f;
  }
  if (bulletsLeft <= 0) Reload();
}

void NPCAttack::Reload() {
  // Ends the burst for good: after the reload the soldier stays silent until Fire is called again.
  burstLeft = 0;
  reloading = true;
  reloadEndTime = Now() + reloadTime;
  if (audio) audio->PlayOneShot(reloadSound ? reloadSound : sounds::Reload(), 0.6f);
}

void NPCAttack::Update() {
  const float now = Now();
  if (flashUntil_ > 0 && now >= flashUntil_) {
    ShowFlash(false);
    flashUntil_ = 0;
  }
  FadeEffects(now);
  // Comes before the burst check, so a gun whose reload has just ended can shoot in the same
  // frame.
  if (reloading && now >= reloadEndTime) {
    reloading = false;
    bulletsLeft = bulletsPerClip;
  }
  if (burstLeft > 0 && CanShoot(now)) Shoot();
}

void NPCAttack::OnDisable() {
  // A reload under way is left alone; its end time has often passed when the component is enabled
  // again, and the next Update then fills the magazine.
  burstLeft = 0;
  ShowFlash(false);
}

void NPCAttack::Reflect(engine::Reflector<NPCAttack>& r) {
  r.Field("damage", &NPCAttack::damage)
      .Field("fireRate", &NPCAttack::fireRate)
      .Field("burstShots", &NPCAttack::burstShots)
      .Field("randomShots", &NPCAttack::randomShots)
      .Field("bulletsPerClip", &NPCAttack::bulletsPerClip)
      .Field("bulletsLeft", &NPCAttack::bulletsLeft)
      .Field("reloading", &NPCAttack::reloading)
      .Field("lastShotTime", &NPCAttack::lastShotTime)
      .Field("burstLeft", &NPCAttack::burstLeft)
      .Field("shotsFired", &NPCAttack::shotsFired)
      .Field("hits", &NPCAttack::hits)
      // Registered so a template copy's gun flashes and sounds at its own muzzle.
      .Field("muzzle", &NPCAttack::muzzle)
      .Field("muzzleFlash", &NPCAttack::muzzleFlash)
      .Field("audio", &NPCAttack::audio);
  r.Op("Fire", &NPCAttack::Fire);
}

}  // namespace kits::fps
