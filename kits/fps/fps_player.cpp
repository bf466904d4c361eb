/*
 * Runs the player's health, aiming, use action and orders. Update polls the input, handles pause
 * and zoom, and goes on to use, heal and order only while the player is alive and unblocked.
 * Damage comes in through TakeDamage or ApplyDamage, updates the mission's bar and ends in Die
 * when the hit points run out. Die and Revive change the dead flag together with the input's own
 * copy, so the two must stay in step. AimRay is the shared line of sight for the use action, the
 * orders and the weapon.
 */
#include "kits/fps/fps_player.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kits/fps/combat_sounds.h"
#include "kits/fps/death_fade.h"
#include "kits/fps/fps_input.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/fps_walker.h"
#include "kits/fps/fps_weapon.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/player_mission.h"
#include "kits/fps/weapon_switcher.h"

namespace kits::fps {

using engine::Mathf;
using engine::Time;
using engine::Vector3;

namespace {
// Seconds since the level loaded. The damage and hit stamps start at -10 on this clock, so neither
// looks recent at load.
float Now() { return Time::timeSinceLevelLoad(); }
}  // namespace

void FPSPlayer::Awake() {
  input_ = GetComponent<FPSInput>();
  walker_ = GetComponent<FPSWalker>();
}

// The mission's maximum is read before hitPoints is filled from it, so the player starts full even
// when the mission changes the default of 100.
void FPSPlayer::Start() {
  engine::Time::SetTimeScale(1);  // a mission restarted from its pause runs at full speed
  if (removePrefabRoot) RemoveTemplateRoot();
  if (PlayerMission* m = PlayerMission::Current()) maximumHitPoints = m->PlayerHealth();
  hitPoints = maximumHitPoints;
  spawnPosition = transform()->position();
  if (mainCamera) mainCamera->fieldOfView = baseFieldOfView;
}

void FPSPlayer::RemoveTemplateRoot() {
  engine::Transform* root = transform()->parent();
  if (!root) return;
  // Everything the template carried becomes a scene root; the empty root goes.
  std::vector<engine::Transform*> parts;
  // The children are collected first because detaching one changes the root's child list, and an
  // index walking that list would skip some.
  for (int i = 0; i < root->childCount(); ++i) parts.push_back(root->GetChild(i));
  for (engine::Transform* t : parts) t->SetParent(nullptr, true);
  // Comes last: by now the parts hang on no parent, so they do not go with the root.
  engine::Destroy(root->gameObject());
}

FPSWeapon* FPSPlayer::CurrentWeapon() const {
  WeaponSwitcher* s = switcher();
  return s ? s->CurrentWeaponComponent() : nullptr;
}

WeaponSwitcher* FPSPlayer::switcher() const {
  return weaponObj ? weaponObj->GetComponent<WeaponSwitcher>() : nullptr;
}

// False when no mouse look is set, so aiming and zooming fall back to first person.
bool FPSPlayer::thirdPerson() const { return mouseLook && mouseLook->thirdPerson; }

// Tries the lean object first, so a leaning player sees and aims from the displaced head. Without
// one it uses the walker's height goal, which jumps with the stance and is not smoothed, and
// without a walker a fixed 1.6 m.
Vector3 FPSPlayer::EyePosition() const {
  if (FPSWalker* w = walker_.get()) {
    if (w->leanObj) return w->leanObj->transform()->position();
    return transform()->position() + Vector3::up * w->cameraHeightGoal;
  }
  return transform()->position() + Vector3::up * 1.6f;
}

// In first person this is simply the camera's own ray, and range matters only in third person.
// Without a camera it runs from the eye along the body's forward direction.
engine::Ray FPSPlayer::AimRay(float range) const {
  const engine::Camera* cam = mainCamera.get();
  if (!cam) return engine::Ray(EyePosition(), transform()->forward());
  const Vector3 from = cam->transform()->position();
  const Vector3 fwd = cam->transform()->forward();
  if (!thirdPerson()) return engine::Ray(from, fwd);
  // Behind the shoulder: find what the view centres on, then aim at it from the eye.
  engine::RaycastHit hit;
  // Starts as the point at full range, so a view into the open sky still gives a target when the
  // cast misses.
  Vector3 target = from + fwd * range;
  if (engine::Physics::Raycast(from, fwd, hit, range, kShotMask,
                               engine::QueryTriggerInteraction::Ignore))
    target = hit.point;
  const Vector3 eye = EyePosition();
  Vector3 dir = (target - eye).normalized();
  // A dot below 0.2 means more than about 78 degrees off the view. With the camera 3 m behind the
  // eye and a wall struck 1 m ahead of the camera, the target lies behind the eye, the dot is
  // negative and the view direction is used instead.
  if (Vector3::Dot(dir, fwd) < 0.2f) dir = fwd;  // something between the camera and the body
  return engine::Ray(eye, dir);
}

void FPSPlayer::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (!clip) return;
  if (auto* src = GetComponent<engine::AudioSource>()) src->PlayOneShot(clip, volume);
}

// Does nothing without a mission, which owns the bar. The slider gets whole points, while the
// colour test uses the unrounded value.
void FPSPlayer::ShowHealth(bool damaged) {
  PlayerMission* m = PlayerMission::Current();
  if (!m) return;
  if (engine::Slider* s = m->HealthSlider())
    s->SetValue(static_cast<float>(Mathf::RoundToInt(hitPoints)));
  if (damaged)
    if (engine::Image* fill = m->HealthFill())
      fill->color = hitPoints <= 100 ? engine::Color::red : engine::Color::green;
}

// Ignores the dead and amounts of zero or less. The shake is amount / 60 held to 0.1..0.6: 3
// points give 0.1, 24 give 0.4, and 36 or more give 0.6. The bar is updated before Die, so it
// shows the fatal hit too, and a fatal hit plays the death sound without the pain sound.
void FPSPlayer::ApplyDamage(float amount) {
  if (dead || amount <= 0) return;
  hitPoints -= amount;
  lastDamageTime = Now();
  ShowHealth(true);
  Shake(Mathf::Clamp(amount / 60, 0.1f, 0.6f));
  if (hitPoints <= 0) {
    Die();
    return;
  }
  PlayClip(painSound ? painSound : sounds::Grunt(), 0.7f);
}

// The dead check comes before the damage, so the killing blow still returns true and counts as a
// hit for the shooter; later ones return false.
bool FPSPlayer::TakeDamage(const DamageInfo& hit) {
  if (dead) return false;
  ApplyDamage(hit.amount);
  return true;
}

// Stops at the maximum and leaves the dead alone; only Revive clears the dead flag.
void FPSPlayer::HealPlayer(float amount) {
  if (dead) return;
  hitPoints = std::min(maximumHitPoints, hitPoints + amount);
  ShowHealth(false);
}

// The kit count lives in the preferences, so it is written back before the healing. Without a
// mission a kit gives three quarters of the maximum, 75 points of 100. Update reaches this only
// while the player is alive.
void FPSPlayer::Heal() {
  const int kits = engine::Prefs::GetInt(healCountKey);
  if (kits < 1) return;
  engine::Prefs::SetInt(healCountKey, kits - 1);
  PlayerMission* m = PlayerMission::Current();
  if (m)
    if (engine::Text* t = m->HealText()) t->text = std::to_string(kits - 1);
  HealPlayer(m ? m->HealValue() : maximumHitPoints * 0.75f);
  PlayClip(healSound ? healSound : sounds::Reload(), 0.5f);
}

// The guard lets one death be reported once. In the revive mode, or with no mission at all, the
// death fade takes over; without a fade the player stays dead until something calls Revive.
void FPSPlayer::Die() {
  if (dead) return;
  dead = true;
  zoomed = false;
  if (FPSInput* in = input_.get()) in->SetDead(true);
  PlayClip(deathSound ? deathSound : sounds::Grunt(), 1.0f);
  engine::Log::Write("player: died");
  PlayerMission* m = PlayerMission::Current();
  if (m && m->Mode() != kReviveMode) {
    m->GameOver();
    return;
  }
  if (DeathFade* f = deathFade.get()) f->PlayerDied(*this);
}

void FPSPlayer::Revive(float amount, const Vector3& feet) {
  hitPoints = std::min(maximumHitPoints, hitPoints + amount);
  dead = false;
  if (FPSInput* in = input_.get()) in->SetDead(false);
  if (PlayerMission* m = PlayerMission::Current()) {
    if (engine::Slider* s = m->HealthSlider()) s->SetValue(s->value() + amount);
    if (engine::Image* fill = m->HealthFill()) fill->color = engine::Color::green;
  }
  // Teleport also clears the velocity and the fall height, so a fall in progress at death is not
  // charged on landing.
  if (FPSWalker* w = walker_.get()) w->Teleport(feet);
  engine::Log::Write("player: revived");
}

void FPSPlayer::MarkHit(bool killed) {
  lastHitMarkTime = Now();
  lastHitKilled = killed;
  PlayClip(sounds::HitTick(), 0.6f);
}

// Worked out afresh each frame, so a reload, a weapon switch or death drops the sights even while
// the button is held. The view closes a share of the remaining gap: at 60 frames a second that is
// 12 / 60 = 0.2, so from 65 towards 45 the first step lands on 61.
void FPSPlayer::UpdateZoom(FPSInput& in) {
  FPSWeapon* w = CurrentWeapon();
  zoomed = in.zoomHold && !dead && w && w->CanZoom();
  engine::Camera* cam = mainCamera.get();
  if (!cam) return;
  // In third person the rig zooms by distance; scopes switch to first person first.
  const float goal = zoomed && w && !thirdPerson() ? w->zoomFOV : baseFieldOfView;
  cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, goal, 12 * Time::deltaTime());
}

// Clears the target first, so looking away forgets it. Unlike a shot, this ray also strikes
// triggers.
void FPSPlayer::UpdateUse(FPSInput& in) {
  useTarget = nullptr;
  const engine::Ray aim = AimRay(useRange);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(aim.origin, aim.direction, hit, useRange + 1.5f, kShotMask,
                                engine::QueryTriggerInteraction::Collide))
    return;
  // Reach counts from the eye, though in first person the ray starts at the camera; the extra 1.5
  // m covers the gap between them. With a useRange of 2.5 the ray runs 4 m, but a point 3 m from
  // the eye is refused.
  if (Vector3::Distance(hit.point, EyePosition()) > useRange) return;
  engine::GameObject* struck = hit.collider ? hit.collider->gameObject() : nullptr;
  IUsable* usable = FindInParents<IUsable>(struck);
  if (!usable || !usable->CanUse(gameObject())) return;
  useTarget = struck;
  if (in.usePress) usable->Use(gameObject());
}

// With nothing struck, the order still goes out, to the point orderRange along the aim, which may
// be in mid-air.
void FPSPlayer::GiveOrder() {
  engine::GameObject* manager = engine::GameObject::Find("NPC Manager");
  ISquadOrders* squad = manager ? FindInParents<ISquadOrders>(manager) : nullptr;
  if (!squad) return;
  const engine::Ray aim = AimRay(orderRange);
  engine::RaycastHit hit;
  // The spot is on the ground or a wall: the squad standing in the way is looked past.
  const Vector3 at =
      engine::Physics::Raycast(aim.origin, aim.direction, hit, orderRange, kMovementMask,
                               engine::QueryTriggerInteraction::Ignore)
          ? hit.point
          : aim.origin + aim.direction * orderRange;
  squad->OrderMoveTo(at);
}

void FPSPlayer::Update() {
  FPSInput* in = input_.get();
  if (!in) return;
  // Poll reads once a frame, so it does not matter whether the walker or the weapon called it
  // earlier.
  in->Poll();
  if (in->pausePress)
    if (PlayerMission* m = PlayerMission::Current()) m->Paused() ? m->Resume() : m->Pause();
  // Runs before the return below, so the field of view eases back to its base while the player is
  // dead or blocked.
  UpdateZoom(*in);
  if (dead || in->blocked) return;
  UpdateUse(*in);
  if (in->healPress) Heal();
  if (in->orderPress) GiveOrder();
}

// thirdPerson is computed because it belongs to the mouse look and has no field here.
void FPSPlayer::Reflect(engine::Reflector<FPSPlayer>& r) {
  r.Field("weaponObj", &FPSPlayer::weaponObj)
      .Field("removePrefabRoot", &FPSPlayer::removePrefabRoot)
      .Field("mainCamera", &FPSPlayer::mainCamera)
      .Field("mouseLook", &FPSPlayer::mouseLook)
      .Field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
      .Field("useRange", &FPSPlayer::useRange)
      .Field("hitPoints", &FPSPlayer::hitPoints)
      .Field("dead", &FPSPlayer::dead)
      .Field("zoomed", &FPSPlayer::zoomed)
      .Field("lastDamageTime", &FPSPlayer::lastDamageTime)
      .Field("lastHitMarkTime", &FPSPlayer::lastHitMarkTime)
      .Field("useTarget", &FPSPlayer::useTarget)
      .Computed("thirdPerson",
                [](const FPSPlayer& p) { return engine::Value::Bool(p.thirdPerson()); });
  // ApplyDamage, HealPlayer and Die keep their dead checks when run as operations.
  r.Op("ApplyDamage", &FPSPlayer::ApplyDamage);
  r.Op("HealPlayer", &FPSPlayer::HealPlayer);
  r.Op("Heal", &FPSPlayer::Heal);
  r.Op("Die", &FPSPlayer::Die);
}

}  // namespace kits::fps
