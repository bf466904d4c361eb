/*
 * Runs one weapon: firing, reloading, melee, spread and the pose of its model. Each frame Update
 * finishes a due reload, moves a swing along, acts on the input, settles the spread and poses the
 * model last, so the pose shows the frame's final state. Fire decides whether a shot may go and
 * Shoot carries it out along the player's aim ray; Melee only starts a swing, and Strike lands it
 * later from Update. The switcher supplies both the player and the switch time that Ready, CanZoom
 * and the raising pose measure from.
 */
#include "kits/fps/fps_weapon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kits/fps/combat_effects.h"
#include "kits/fps/combat_sounds.h"
#include "kits/fps/fps_input.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_walker.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/weapon_switcher.h"

namespace kits::fps {

using engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;

namespace {
float Now() { return Time::timeSinceLevelLoad(); }

// A direction within a cone of the given full angle around dir.
Vector3 Scatter(const Vector3& dir, float degrees) {
  if (degrees <= 0) return dir;
  // The random point in the unit circle is scaled by half the angle, so a spread of 4 degrees
  // strays at most 2 from the aim.
  const engine::Vector2 r = engine::Random::insideUnitCircle() * (degrees * 0.5f);
  const Vector3 side = Vector3::Cross(Vector3::up, dir).normalized();
  const Vector3 up = Vector3::Cross(dir, side).normalized();
  // When dir points straight up or down, the cross products vanish, so the world's up and right
  // stand in as axes.
  const Quaternion turn =
      Quaternion::AngleAxis(r.x, up.sqrMagnitude() > 0 ? up : Vector3::up) *
      Quaternion::AngleAxis(-r.y, side.sqrMagnitude() > 0 ? side : Vector3::right);
  return (turn * dir).normalized();
}
}  // namespace

// Looked up on first use and kept. The cast is there because const methods such as Ready call this
// too.
WeaponSwitcher* FPSWeapon::Switcher() const {
  if (!switcher_) {
    auto* self = const_cast<FPSWeapon*>(this);
    self->switcher_ = GetComponentInParent<WeaponSwitcher>();
  }
  return switcher_.get();
}

// Keeps asking until the switcher has a player, and can return null, so callers check for it.
FPSPlayer* FPSWeapon::Player() const {
  if (!player_)
    if (WeaponSwitcher* s = Switcher()) const_cast<FPSWeapon*>(this)->player_ = s->player;
  return player_.get();
}

void FPSWeapon::Start() {
  spread = spreadHip;
  if (muzzleFlash) muzzleFlash->SetActive(false);
}

void FPSWeapon::OnEnable() {
  // Switched in: start from the hip, lowered, and not mid-swing.
  aimBlend = 0;
  // Zeroing the delay drops a swing cut off by the switch, so its blow does not land later.
  meleeSwingDelay = 0;
  // A reload whose time ran out while the weapon was away is dropped and loads nothing; one still
  // running carries on.
  if (reloading && reloadEndTime < Now()) reloading = false;
}

// Sets the size, the rounds loaded and the rounds per reload together, so the magazine is full and
// one reload can refill it.
void FPSWeapon::SetMagazine(int rounds) { bulletsPerClip = bulletsLeft = bulletsToReload = rounds; }

// With no switcher the weapon counts as already drawn. Ammunition is not checked here, because
// Fire must get past this to click on empty and start a reload.
bool FPSWeapon::Ready() const {
  const WeaponSwitcher* s = Switcher();
  const bool switched = !s || Now() > s->switchTime + readyTime;
  return switched && !reloading && meleeSwingDelay <= 0 && !(s && s->offhandThrowActive);
}

// The player's UpdateZoom asks this each frame, so starting a reload or a swing lowers the sights.
bool FPSWeapon::CanZoom() const {
  const WeaponSwitcher* s = Switcher();
  return (!s || Now() > s->switchTime + readyTime) && !reloading && meleeSwingDelay <= 0 &&
         !(s && s->offhandThrowActive);
}

float FPSWeapon::SpreadNow() const { return spread; }

void FPSWeapon::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (audio && clip) audio->PlayOneShot(clip, volume);
}

// Returns true only when a round has left; refusals and the empty click return false.
bool FPSWeapon::Fire() {
  FPSPlayer* p = Player();
  const float now = Now();
  if ((p && p->dead) || !Ready() || now < nextShotTime_) return false;
  // Held down the trigger keeps the rate exactly; after a rest it starts from now.
  nextShotTime_ = std::max(nextShotTime_ + fireRate, now - Time::deltaTime() + fireRate);
  // The shot timer has already moved on, so empty clicks keep to the fire rate too.
  if (bulletsLeft <= 0) {
    lastShotTime = now;
    Play(emptySound ? emptySound : sounds::EmptyClick(), 0.7f);
    Reload();
    return false;
  }
  Shoot();
  return true;
}

void FPSWeapon::Shoot() {
  FPSPlayer* p = Player();
  --bulletsLeft;
  ++shotsFired;
  lastShotTime = shootStartTime = Now();
  // Without a player the shot leaves from the weapon's own transform.
  const engine::Ray aim =
      p ? p->AimRay(range) : engine::Ray(transform()->position(), transform()->forward());
  const Vector3 dir = Scatter(aim.direction, spread);
  engine::RaycastHit hit;
  Vector3 end = aim.origin + dir * range;
  if (engine::Physics::Raycast(aim.origin, dir, hit, range, kShotMask,
                               engine::QueryTriggerInteraction::Ignore)) {
    end = hit.point;
    engine::GameObject* struck = hit.collider ? hit.collider->gameObject() : nullptr;
    // Searches upwards because the struck collider may be a child of the object that takes the
    // damage.
    if (IDamageable* target = FindInParents<IDamageable>(struck)) {
      DamageInfo info;
      info.amount = damage;
      info.point = hit.point;
      info.direction = dir;
      info.attacker = p ? p->gameObject() : nullptr;
      info.collider = hit.collider;
      // A target that refuses the damage, as a dead player does, neither counts as a hit nor shows
      // the marker.
      if (target->TakeDamage(info)) {
        ++hits;
        if (p) p->MarkHit(false);
      }
    }
    // Separate from damage, so loose props are pushed as well; kinematic bodies are left alone.
    if (hit.rigidbody && !hit.rigidbody->isKinematic())
      hit.rigidbody->AddForceAtPosition(dir * force, hit.point, engine::ForceMode::Impulse);
    effects::Impact(hit.point, hit.normal, {0.75f, 0.68f, 0.55f, 0.8f});
  }
  // The tracer is drawn from the muzzle although the shot was cast from the aim's origin; both end
  // at the same point.
  const Vector3 muzzle = muzzleFlash ? muzzleFlash->transform()->position() : aim.origin;
  if (!silentShots) effects::Tracer(muzzle, end);
  // Grows after the cast, so a shot is scattered by the spread left from earlier ones and not by
  // its own.
  spread = std::min(spreadMax, spread + spreadPerShot);
  kick_ = 1;
  flashUntil_ = Now() + 0.05f;
  if (muzzleFlash && !silentShots) {
    muzzleFlash->SetActive(true);
    muzzleFlash->transform()->SetLocalRotation(
        Quaternion::Euler(0, 0, engine::Random::Range(0.0f, 360.0f)));
  }
  if (p && p->mouseLook) {
    // Aiming down the sights cuts the recoil to 60 percent.
    const float f = p->zoomed ? 0.6f : 1.0f;
    p->mouseLook->AddRecoil(recoilPitch * f, engine::Random::Range(-recoilYaw, recoilYaw) * f);
  }
  Play(fireSound ? fireSound : sounds::Shot(sounds::ShotWeight::Medium));
  if (p) p->Shake(silentShots ? 0.03f : 0.07f);
}

// Only starts the timer; Update moves the rounds when it ends. An ammo count of zero refuses,
// while a negative one passes and is never reduced, so it acts as an endless supply.
void FPSWeapon::Reload() {
  if (reloading || bulletsLeft >= bulletsPerClip || ammo == 0 || meleeSwingDelay > 0) return;
  reloading = true;
  reloadEndTime = Now() + reloadTime;
  Play(reloadSound ? reloadSound : sounds::Reload(), 0.8f);
}

// Unlike Fire this does not wait for readyTime, so a swing can start right after a switch. The
// full delay also blocks firing, zooming and reloading until it runs out.
void FPSWeapon::Melee() {
  const WeaponSwitcher* s = Switcher();
  if (meleeSwingDelay > 0 || reloading || (s && s->offhandThrowActive)) return;
  meleeSwingDelay = meleeSwingTime;
  struck_ = false;
  Play(meleeSound ? meleeSound : sounds::Swing(), 0.8f);
}

// Casts a sphere of 0.25 m, so a blow slightly off the aim still lands. Nothing happens without a
// player, since the aim comes from there.
void FPSWeapon::Strike() {
  FPSPlayer* p = Player();
  if (!p) return;
  const engine::Ray aim = p->AimRay(meleeRange);
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(aim.origin, 0.25f, aim.direction, hit, meleeRange, kShotMask,
                                   engine::QueryTriggerInteraction::Ignore))
    return;
  engine::GameObject* struck = hit.collider ? hit.collider->gameObject() : nullptr;
  if (IDamageable* target = FindInParents<IDamageable>(struck)) {
    DamageInfo info;
    info.amount = meleeDamage;
    info.kind = DamageKind::Melee;
    info.point = hit.point;
    info.direction = aim.direction;
    info.attacker = p->gameObject();
    info.collider = hit.collider;
    if (target->TakeDamage(info)) p->MarkHit(false);
  }
  if (hit.rigidbody && !hit.rigidbody->isKinematic())
    hit.rigidbody->AddForceAtPosition(aim.direction * force * 2, hit.point,
                                      engine::ForceMode::Impulse);
  p->Shake(0.1f);
}

void FPSWeapon::Update() {
  const float dt = Time::deltaTime();
  FPSPlayer* p = Player();
  FPSInput* in = p ? p->GetComponent<FPSInput>() : nullptr;
  if (in) in->Poll();

  if (reloading && Now() >= reloadEndTime) {
    reloading = false;
    // Takes the smallest of the rounds per reload, the free room and the reserve: size 30 with 10
    // left, 30 per reload and 15 in reserve gives min(30, 20) = 20, then 15, ending at 25 loaded
    // and 0 in reserve.
    int load = std::min(bulletsToReload, bulletsPerClip - bulletsLeft);
    if (ammo >= 0) load = std::min(load, ammo), ammo -= load;
    bulletsLeft += std::max(0, load);
  }
  if (meleeSwingDelay > 0) {
    meleeSwingDelay = std::max(0.0f, meleeSwingDelay - dt);
    // The blow lands halfway, when a 0.6 s swing has 0.3 s left, and struck_ keeps the remaining
    // frames from landing it again.
    if (!struck_ && meleeSwingDelay <= meleeSwingTime * 0.5f) {
      struck_ = true;
      Strike();
    }
  }
  // Reload and melee come before firing, so when pressed in the same frame as the trigger they
  // make Ready refuse the shot.
  if (in && !in->blocked) {
    if (in->fireHold) releaseTime = Now();
    if (in->reloadPress) Reload();
    if (in->meleePress) Melee();
    // An automatic weapon fires for as long as the trigger is held; a semi-automatic one needs a
    // fresh press per shot.
    if (in->fireHold && (!semiAuto || in->firePress)) Fire();
  }

  // The cone closes towards its rest size for what the player is doing.
  FPSWalker* w = p ? p->GetComponent<FPSWalker>() : nullptr;
  // Blends hip and aimed spread, then the factors multiply, so walking while crouched applies
  // both.
  float rest = Mathf::Lerp(spreadHip, spreadAim, aimBlend);
  if (w && w->moving) rest *= moveSpreadFactor;
  if (w && !w->grounded) rest *= airSpreadFactor;
  if (w && (w->crouched || w->prone)) rest *= crouchSpreadFactor;
  // A burst keeps its spread; it settles once the trigger rests.
  const bool firing = Now() < lastShotTime + std::max(fireRate * 1.5f, 0.15f);
  // Closing waits for the burst to end, while opening up to a larger rest size happens at once and
  // twice as fast.
  if (spread > rest && !firing)
    spread = std::max(rest, spread - spreadRecovery * dt);
  else if (spread < rest)
    spread = Mathf::MoveTowards(spread, rest, spreadRecovery * 2 * dt);
  if (muzzleFlash && Now() > flashUntil_) muzzleFlash->SetActive(false);
  PoseModel(dt);
}

// Turns each action into a weight from 0 to 1 and adds its offset to a position between hip and
// aim, so several can overlap.
void FPSWeapon::PoseModel(float dt) {
  FPSPlayer* p = Player();
  const bool zoomed = p && p->zoomed;
  // Updated before the model check, because the spread uses aimBlend even for a weapon with no
  // model. A full raise to the sights takes about 0.17 s.
  aimBlend = Mathf::MoveTowards(aimBlend, zoomed ? 1.0f : 0.0f, dt * 6);
  kick_ = Mathf::MoveTowards(kick_, 0, dt * 12);
  engine::GameObject* m = model.get();
  if (!m) return;
  // Out of sight in third person and behind a scope.
  m->SetActive(!(p && p->thirdPerson()) && !(scope && aimBlend > 0.95f));
  const WeaponSwitcher* s = Switcher();
  // With no switcher, 10 seconds stand in for the time since the switch, so the weapon poses as
  // long since raised.
  const float sinceSwitch = s ? Now() - s->switchTime : 10;
  const float raise = Mathf::Clamp01(sinceSwitch / std::max(0.05f, readyTime));
  // The sine starts and ends at 0 and peaks halfway, so the weapon dips and comes back without a
  // jump; the swing below follows the same curve.
  const float reload =
      reloading ? std::sin(Mathf::Clamp01(1 - (reloadEndTime - Now()) / reloadTime) * Mathf::PI)
                : 0.0f;
  const float swing =
      meleeSwingDelay > 0 ? std::sin((1 - meleeSwingDelay / meleeSwingTime) * Mathf::PI) : 0.0f;
  const float throwing = s && s->offhandThrowActive ? 1.0f : 0.0f;
  FPSWalker* w = p ? p->GetComponent<FPSWalker>() : nullptr;
  const float sprint = w && w->sprintActive ? 1.0f : 0.0f;
  Vector3 pos = Vector3::Lerp(hipPosition, aimPosition, aimBlend);
  pos += Vector3(0, -0.25f * (1 - raise) - 0.12f * reload - 0.15f * throwing - 0.03f * sprint,
                 -0.04f * kick_ + 0.12f * swing);
  // The kick tilts the muzzle up by 4 degrees from the hip but only 1.5 when fully aimed.
  const float kickUp = kick_ * (4 - 2.5f * aimBlend);
  m->transform()->SetLocalPosition(pos);
  m->transform()->SetLocalRotation(
      Quaternion::Euler(-kickUp + 30 * (1 - raise) + 25 * reload + 20 * sprint - 35 * swing,
                        -20 * sprint, -35 * reload + 25 * swing));
}

// Lists the tuning values and the running counters; the shot timer, kick, flash time and struck
// flag stay private.
void FPSWeapon::Reflect(engine::Reflector<FPSWeapon>& r) {
  r.Field("weaponName", &FPSWeapon::weaponName)
      .Field("haveWeapon", &FPSWeapon::haveWeapon)
      .Field("damage", &FPSWeapon::damage)
      .Field("range", &FPSWeapon::range)
      .Field("fireRate", &FPSWeapon::fireRate)
      .Field("semiAuto", &FPSWeapon::semiAuto)
      .Field("bulletsPerClip", &FPSWeapon::bulletsPerClip)
      .Field("bulletsToReload", &FPSWeapon::bulletsToReload)
      .Field("ammo", &FPSWeapon::ammo)
      .Field("reloadTime", &FPSWeapon::reloadTime)
      .Field("readyTime", &FPSWeapon::readyTime)
      .Field("zoomFOV", &FPSWeapon::zoomFOV)
      .Field("fpZoomInTp", &FPSWeapon::fpZoomInTp)
      .Field("silentShots", &FPSWeapon::silentShots)
      .Field("bulletsLeft", &FPSWeapon::bulletsLeft)
      .Field("reloading", &FPSWeapon::reloading)
      .Field("lastShotTime", &FPSWeapon::lastShotTime)
      .Field("shootStartTime", &FPSWeapon::shootStartTime)
      .Field("releaseTime", &FPSWeapon::releaseTime)
      .Field("meleeSwingDelay", &FPSWeapon::meleeSwingDelay)
      .Field("spread", &FPSWeapon::spread)
      .Field("shotsFired", &FPSWeapon::shotsFired)
      .Field("hits", &FPSWeapon::hits);
  r.Op("Reload", &FPSWeapon::Reload);
  r.Op("Melee", &FPSWeapon::Melee);
  r.Op("Fire", &FPSWeapon::FireOp);
}

}  // namespace kits::fps
