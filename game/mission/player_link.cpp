/*
 * Connects the player, damage HUD and soldier kits to the mission controller, so the kits call an
 * interface and not Gameplay itself. Awake registers this one object for all three; after that
 * each call looks up the Gameplay on the same game object and reads a field or forwards the event.
 * When there is no controller, events are dropped and queries return a default.
 */
#include "game/mission/player_link.h"

#include "engine/prefs/prefs.h"
#include "game/mission/gameplay.h"
#include "game/progress/progress_keys.h"
#include "kits/touch/touch_button.h"
#include "kits/touch/touch_joystick.h"

namespace outpost {

OUTPOST_REGISTER(MissionPlayerLink);

void MissionPlayerLink::Awake() {
  kits::fps::PlayerMission::Register(this);
  kits::DamageHudMission::Register(this);
  kits::SoldierMission::Register(this);
}

// Looked up on each call and not stored, so the result may be null and callers have to test it.
Gameplay* MissionPlayerLink::G() const { return GetComponent<Gameplay>(); }

float MissionPlayerLink::PlayerHealth() const { return G() ? G()->Player_Health : 0; }
float MissionPlayerLink::HealValue() const { return G() ? G()->HealValue : 0; }

// Without a controller the kit gets WeaponTuning's own defaults. The values are copied, so a later
// change in Gameplay needs a new call to be seen.
kits::fps::WeaponTuning MissionPlayerLink::Weapons() const {
  kits::fps::WeaponTuning t;
  if (Gameplay* g = G()) {
    t.damageMP5 = g->Player_BD_MP5;
    t.damageM4 = g->Player_BD_M4;
    t.damageAk47 = g->Player_BD_Ak47;
    t.damageSniper = g->Player_BD_Sniper;
    t.clipMP5 = g->MP5_Clip;
    t.clipM4 = g->M4_Clip;
    t.clipAk47 = g->Ak47_Clip;
    t.clipSniper = g->Sniper_Clip;
    t.clipSniper2 = g->Sniper_Clip2;
    t.clipSniper3 = g->Sniper_Clip3;
  }
  return t;
}

// Read from the preferences, not from Gameplay, so it needs no controller; an out-of-range value
// is corrected only when Gameplay wakes.
int MissionPlayerLink::Mode() const { return engine::Prefs::GetInt(progress::kMode); }

// This and the getters below return plain pointers to objects held by Gameplay's fields; null
// means no controller or an unassigned field.
engine::Slider* MissionPlayerLink::HealthSlider() const {
  return G() ? G()->HealthSlider.get() : nullptr;
}
engine::Image* MissionPlayerLink::HealthFill() const { return G() ? G()->H_S.get() : nullptr; }
engine::Text* MissionPlayerLink::HealText() const { return G() ? G()->H_Text.get() : nullptr; }
engine::Text* MissionPlayerLink::GrenadeText() const { return G() ? G()->G_Text.get() : nullptr; }
kits::TouchJoystick* MissionPlayerLink::MoveStick() const { return G() ? G()->J1.get() : nullptr; }
kits::TouchButton* MissionPlayerLink::ToggleButton() const { return G() ? G()->b1.get() : nullptr; }

// The two flags are written together, and SprintFlags reports a sprint only when both are set.
void MissionPlayerLink::SetSprintFlags(bool on) {
  if (Gameplay* g = G()) g->testSprint = g->check = on;
}
bool MissionPlayerLink::SprintFlags() const { return G() && G()->check && G()->testSprint; }

bool MissionPlayerLink::Paused() const { return G() && G()->PauseFlag; }

void MissionPlayerLink::Pause() {
  if (Gameplay* g = G(); g && g->Running()) g->Pause();
}

// Needs the pause panel to be showing, so a resume from the kit does nothing while the mission is
// running or is stopped without that panel.
void MissionPlayerLink::Resume() {
  Gameplay* g = G();
  if (g && g->PausePannel && g->PausePannel->activeSelf()) g->Resume();
}

void MissionPlayerLink::CrouchDisable() {
  if (Gameplay* g = G()) g->CrouchDisable();
}
void MissionPlayerLink::GameOver() {
  if (Gameplay* g = G()) g->GameOver();
}
void MissionPlayerLink::LevelFail() {
  if (Gameplay* g = G()) g->LevelFail();
}
int MissionPlayerLink::TeamDeathCounter() const { return G() ? G()->TeamDeathCounter : 0; }
// Stores the number only; the counter on the screen is not redrawn here.
void MissionPlayerLink::SetTeamDeathCounter(int n) {
  if (Gameplay* g = G()) g->TeamDeathCounter = n;
}
int MissionPlayerLink::WinCount() const { return G() ? G()->WinCount : 0; }
engine::Transform* MissionPlayerLink::NewPos() const { return G() ? G()->NewPos.get() : nullptr; }

// [SECTION] The soldier kit

float MissionPlayerLink::EnemyHealth() const { return G() ? G()->Enemy_Health : 100; }
float MissionPlayerLink::EnemyBulletDamage() const { return G() ? G()->Enemy_BD : 0; }
float MissionPlayerLink::TeamBulletDamage() const { return G() ? G()->Team_BD : 0; }
// Answers true when there is no controller, so soldiers hold their fire without a mission as well
// as when it is paused, won or lost.
bool MissionPlayerLink::HoldFire() const {
  Gameplay* g = G();
  return !g || g->CompleteFlag || g->FailFlag || g->PauseFlag;
}
void MissionPlayerLink::PlayerHitDealt(float damage) {
  if (Gameplay* g = G()) g->BulletDamage(damage);
}
// Adds to the player's own tally only. The death itself is reported through SoldierDied, which
// counts it for the mission whoever fired.
void MissionPlayerLink::PlayerKill() {
  if (Gameplay* g = G()) ++g->EnemyKilled_Player;
}
void MissionPlayerLink::PlayerHeadshot() {
  if (Gameplay* g = G()) g->CountHeadshot();
}
void MissionPlayerLink::SoldierDied(bool enemy) {
  Gameplay* g = G();
  if (!g) return;
  if (enemy)
    g->Kill_Enemy();
  else
    g->Kill_TeamMate();
}

}  // namespace outpost
