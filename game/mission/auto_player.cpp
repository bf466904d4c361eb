#include "game/mission/auto_player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input_feed.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "game/mission/gameplay.h"
#include "game/progress/progress_keys.h"
#include "kits/damage_hud/damage_indicator.h"
#include "kits/fps/fps_input.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_weapon.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/npc_attack.h"
#include "kits/fps/npc_brain.h"
#include "kits/fps/npc_registry.h"
#include "kits/soldier/soldier_combat.h"

namespace outpost {

OUTPOST_REGISTER(AutoPlayer);

namespace names = kits::fps::names;
using engine::Mathf;
using engine::Vector3;

namespace {

bool gEnabled = false;
bool gDriving = false;  // axes and buttons are ours to let go of
std::vector<std::string> gPulsed;

constexpr float kChest = 1.3f;          // where it aims on a soldier, above the feet
constexpr float kAimGain = 0.35f;       // of the error turned per frame
constexpr float kMaxTurn = 10;          // degrees per frame at most
constexpr float kSearchTurn = 1.2f;     // degrees per frame looking round
constexpr float kEarshot = 90;          // gunfire farther off is not heard
constexpr float kGunfireMemory = 1.5f;  // seconds a shot stays heard
constexpr float kNearGunfire = 10;      // nearer than this it only looks that way
constexpr float kBodyWidth = 0.9f;      // an ally this near the line of fire is in the way
constexpr float kBlastClearance = 8;    // no grenade lands this near an ally (its blast is 7 m)

float Now() { return engine::Time::timeSinceLevelLoad(); }

}  // namespace

void AutoPlayer::SetEnabled(bool on) { gEnabled = on; }
bool AutoPlayer::enabled() { return gEnabled; }

void AutoPlayer::Reflect(engine::Reflector<AutoPlayer>& r) {
  r.Field("aimTolerance", &AutoPlayer::aimTolerance).Field("engaged", &AutoPlayer::engaged);
  r.Field("shotsHeld", &AutoPlayer::shotsHeld);
  r.Computed("on", [](const AutoPlayer&) { return engine::Value::Bool(gEnabled); });
}

void AutoPlayer::Press(const char* button, bool down) {
  engine::InputFeed::SetButton(button, down);
}

void AutoPlayer::Release() {
  if (!gDriving) return;
  gDriving = false;
  for (const char* axis : {names::kMouseX, names::kMouseY, names::kHorizontal, names::kVertical})
    engine::InputFeed::ClearAxis(axis);
  for (const char* b :
       {names::kFire, names::kReload, names::kCrouch, names::kHeal, names::kGrenade})
    Press(b, false);
  gPulsed.clear();
  engaged = false;
}

void AutoPlayer::OnDisable() { Release(); }

void AutoPlayer::Update() {
  for (const std::string& b : gPulsed) Press(b.c_str(), false);
  gPulsed.clear();
  Gameplay* g = Gameplay::ins.get();
  if (!gEnabled || !g || !player || !view) {
    Release();
    return;
  }
  if (g->CompleteFlag || g->FailFlag) {
    Release();
    PlayOn();
    return;
  }
  decidedAt_ = -1;
  if (g->PauseFlag || player->dead) {
    Release();
    return;
  }
  gDriving = true;
  Vector3 aim;
  if (kits::SoldierHealth* enemy = EnemyInSight(aim)) {
    lastSeen_ = Now();
    Fight(enemy, aim);
  } else {
    Search();
  }
  Tend();
}

kits::SoldierHealth* AutoPlayer::EnemyInSight(Vector3& aimPoint) const {
  const Vector3 eye = view->position();
  const Vector3 forward = view->forward();
  kits::SoldierHealth* best = nullptr;
  float bestDistance = sightRange;
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("enemy")) {
    auto* s = go->GetComponent<kits::SoldierHealth>();
    if (!s || s->dead) continue;
    const Vector3 chest = go->transform()->position() + Vector3{0, kChest, 0};
    const Vector3 to = chest - eye;
    const float distance = to.magnitude();
    if (distance >= bestDistance || distance < 0.1f) continue;
    if (Vector3::Angle(forward, to) > viewHalfAngle) continue;  // outside the view
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, to / distance, hit, distance + 0.5f, kits::fps::kShotMask))
      continue;
    if (!hit.collider || hit.collider->GetComponentInParent<kits::SoldierHealth>() != s) continue;
    best = s;
    bestDistance = distance;
    aimPoint = chest;
  }
  return best;
}

// Turns the view towards point through the look axes; says how far off it still is.
void AutoPlayer::Aim(const Vector3& point, float& yawError, float& pitchError) {
  const Vector3 to = point - view->position();
  const Vector3 f = view->forward();
  const float wantYaw = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
  const float haveYaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  const float wantPitch = std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * Mathf::Rad2Deg;
  const float havePitch = std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * Mathf::Rad2Deg;
  yawError = Mathf::DeltaAngle(haveYaw, wantYaw);
  pitchError = wantPitch - havePitch;
  const float s = look && look->sensitivity > 0 ? look->sensitivity : 1.5f;
  auto axis = [s](float error) { return Mathf::Clamp(error * kAimGain, -kMaxTurn, kMaxTurn) / s; };
  engine::InputFeed::SetAxis(names::kMouseX, axis(yawError));
  engine::InputFeed::SetAxis(names::kMouseY, axis(pitchError));
}

void AutoPlayer::Fight(kits::SoldierHealth* enemy, const Vector3& aimPoint) {
  engaged = true;
  float yawError = 0, pitchError = 0;
  Aim(aimPoint, yawError, pitchError);
  const bool onTarget = std::fabs(yawError) < aimTolerance && std::fabs(pitchError) < aimTolerance;
  // An ally in the line of fire: hold it and step aside, as a person would.
  const bool blocked = onTarget && AllyNear(aimPoint, kBodyWidth, true);
  Press(names::kFire, onTarget && !blocked);
  if (onTarget && !blocked) ++shotsHeld;
  if (kits::fps::FPSWeapon* gun = player->CurrentWeapon(); gun && gun->bulletsLeft <= 0) {
    Press(names::kReload, true);
    gPulsed.push_back(names::kReload);
  }
  // Short dashes across the line of fire, from cover to cover; closer in when far off.
  const float now = Now();
  if (now >= nextDash_ || (blocked && now >= dashUntil_)) {
    dashSide_ = -dashSide_;
    dashUntil_ = now + 0.6f;
    nextDash_ = now + engine::Random::Range(2.5f, 4.0f);
  }
  engine::InputFeed::SetAxis(names::kHorizontal, now < dashUntil_ ? dashSide_ : 0.0f);
  const float distance = (aimPoint - view->position()).magnitude();
  engine::InputFeed::SetAxis(names::kVertical, distance > 35 ? 0.6f : 0.0f);
  // A grenade for a close enemy, now and then.
  if (distance < 22 && now >= nextGrenade_ && engine::Prefs::GetInt(progress::kGernade) > 0 &&
      !AllyNear(aimPoint, kBlastClearance, false)) {
    Press(names::kGrenade, true);
    gPulsed.push_back(names::kGrenade);
    nextGrenade_ = now + 12;
  }
  (void)enemy;
}

// Whether an ally stands within reach of point: on the line from the view to it, nearer than
// it (inLine), or anywhere within reach of it.
bool AutoPlayer::AllyNear(const Vector3& point, float reach, bool inLine) const {
  kits::fps::NPCRegistry* registry = kits::fps::NPCRegistry::Find();
  if (!registry) return false;
  const Vector3 eye = view->position();
  const Vector3 line = point - eye;
  const float range = line.magnitude();
  if (range < 0.1f) return false;
  const Vector3 dir = line / range;
  for (const auto& ref : registry->Npcs) {
    const kits::fps::NPCBrain* s = ref.get();
    if (!s || !s->isActiveAndEnabled() || s->Faction() != kits::fps::kAllyFaction) continue;
    const Vector3 chest = s->transform()->position() + Vector3{0, kChest, 0};
    if (!inLine) {
      if (Vector3::Distance(chest, point) < reach) return true;
      continue;
    }
    const Vector3 d = chest - eye;
    const float along = Vector3::Dot(d, dir);
    if (along <= 0 || along >= range) continue;
    if ((d - dir * along).magnitude() < reach) return true;
  }
  return false;
}

// The nearest soldier, of either side, heard firing in the last moments, within earshot.
bool AutoPlayer::GunfireHeard(const Vector3& feet, Vector3& at) const {
  kits::fps::NPCRegistry* registry = kits::fps::NPCRegistry::Find();
  if (!registry) return false;
  const float now = Now();  // the time the soldiers' guns keep
  float best = kEarshot;
  for (const auto& ref : registry->Npcs) {
    const kits::fps::NPCBrain* s = ref.get();
    if (!s || !s->isActiveAndEnabled()) continue;
    const auto* gun = s->GetComponent<kits::fps::NPCAttack>();
    if (!gun || now - gun->lastShotTime > kGunfireMemory) continue;
    const Vector3 p = s->transform()->position();
    const float d = Vector3::Distance(p, feet);
    if (d < best) {
      best = d;
      at = p;
    }
  }
  return best < kEarshot;
}

// Nobody in sight: turns the way a fresh damage arc points (someone out of view is shooting);
// otherwise towards the middle of the battlefield, looking round once there.
void AutoPlayer::Search() {
  engaged = false;
  Press(names::kFire, false);
  engine::InputFeed::SetAxis(names::kHorizontal, 0);
  const float s = look && look->sensitivity > 0 ? look->sensitivity : 1.5f;
  float bearing = 0;
  if (kits::DamageIndicator* hud = kits::DamageIndicator::Live();
      hud && hud->NewestBearing(bearing)) {
    engine::InputFeed::SetAxis(names::kMouseX,
                               Mathf::Clamp(bearing * kAimGain, -kMaxTurn, kMaxTurn) / s);
    engine::InputFeed::SetAxis(names::kMouseY, 0);
    engine::InputFeed::SetAxis(names::kVertical, 0);
    walking_ = false;
    return;
  }
  const Vector3 feet = player->transform()->position();
  // Gunfire heard: towards it, where the fight is (the squad may be fighting out of view).
  Vector3 gunfire;
  if (Now() - lastSeen_ > 2 && GunfireHeard(feet, gunfire)) {
    Head(gunfire + Vector3{0, 1.5f, 0}, feet, Vector3::Distance(feet, gunfire) > kNearGunfire);
    return;
  }
  const Vector3 middle{0, feet.y + 1.5f, 0};
  if (Vector3{feet.x, 0, feet.z}.magnitude() > 14 && Now() - lastSeen_ > 2) {
    Head(middle, feet, true);
    return;
  }
  walking_ = false;
  // Looking round: past a wall close in front quickly, nobody can be seen through it.
  engine::RaycastHit hit;
  const bool wall =
      engine::Physics::Raycast(view->position(), view->forward(), hit, 4, kits::fps::kShotMask);
  engine::InputFeed::SetAxis(names::kMouseX, (wall ? 3 : 1) * kSearchTurn / s);
  engine::InputFeed::SetAxis(names::kMouseY, 0);
  engine::InputFeed::SetAxis(names::kVertical, 0);
}

// Turns towards point and, once facing about its way and when far is set, walks there.
void AutoPlayer::Head(const Vector3& point, const Vector3& feet, bool far) {
  float yawError = 0, pitchError = 0;
  Aim(point, yawError, pitchError);
  const bool walk = far && std::fabs(yawError) < 30;
  engine::InputFeed::SetAxis(names::kVertical, walk ? 1.0f : 0.0f);
  Unstick(feet, walk);
}

// Walking but held up by something in the way (a post, a wall's end): a sidestep gets round it.
void AutoPlayer::Unstick(const Vector3& feet, bool walk) {
  const float now = Now();
  if (!walk) {
    walking_ = false;
    return;
  }
  if (!walking_ || now >= checkAt_) {
    if (walking_ && Vector3::Distance(feet, checkedFeet_) < 0.5f) {
      dashSide_ = -dashSide_;
      sidestepUntil_ = now + 1;
    }
    walking_ = true;
    checkedFeet_ = feet;
    checkAt_ = now + 1.5f;
  }
  engine::InputFeed::SetAxis(names::kHorizontal, now < sidestepUntil_ ? dashSide_ : 0.0f);
}

// A health kit when hurt.
void AutoPlayer::Tend() {
  const float now = Now();
  if (player->hitPoints < 0.4f * player->maximumHitPoints && now >= nextHeal_ &&
      engine::Prefs::GetInt(progress::kHealCount) > 0) {
    Press(names::kHeal, true);
    gPulsed.push_back(names::kHeal);
    nextHeal_ = now + 3;
  }
}

// On a result panel: the next level after a win, a retry after a loss.
void AutoPlayer::PlayOn() {
  Gameplay* g = Gameplay::ins.get();
  const bool won = g->CompletePannel && g->CompletePannel->activeInHierarchy();
  const bool lost = g->FailPannel && g->FailPannel->activeInHierarchy();
  if (!won && !lost) return;
  const float now = engine::Time::unscaledTime();
  if (decidedAt_ < 0) decidedAt_ = now;
  if (now - decidedAt_ < nextLevelAfter) return;
  decidedAt_ = -1;
  if (won && g->Next_B && g->Next_B->activeInHierarchy())
    g->Next();
  else
    g->Restart();
}

}  // namespace outpost
