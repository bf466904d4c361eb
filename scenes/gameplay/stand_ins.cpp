#include "scenes/gameplay/stand_ins.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/mission/gameplay.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost {

OUTPOST_REGISTER(StandInPlayer);
OUTPOST_REGISTER(StandInSoldier);

using engine::Prefs;

// [SECTION] Player

void StandInPlayer::Reflect(engine::Reflector<StandInPlayer>& r) {
  r.Field("hitPoints", &StandInPlayer::hitPoints)
      .Field("maxHitPoints", &StandInPlayer::maxHitPoints);
  r.Field("crouched", &StandInPlayer::crouched).Field("dead", &StandInPlayer::dead);
  r.Op("TakeDamage", &StandInPlayer::TakeDamage).Op("Heal", &StandInPlayer::Heal);
  r.Op("ThrowGrenade", &StandInPlayer::ThrowGrenade);
  r.Op("ToggleCrouch", &StandInPlayer::ToggleCrouch).Op("StandUp", &StandInPlayer::StandUp);
}

void StandInPlayer::Start() {
  engine::Time::SetTimeScale(1);
  if (Gameplay* g = Gameplay::ins.get()) maxHitPoints = hitPoints = g->Player_Health;
}

void StandInPlayer::ShowHealth(bool damaged) {
  Gameplay* g = Gameplay::ins.get();
  if (!g) return;
  if (g->HealthSlider) g->HealthSlider->SetValue(std::round(hitPoints));
  if (damaged && g->H_S)
    g->H_S->color = hitPoints <= 100 ? engine::Color::red : engine::Color::green;
}

void StandInPlayer::TakeDamage(float amount) {
  if (dead || amount <= 0) return;
  hitPoints = std::max(0.0f, hitPoints - amount);
  ShowHealth(true);
  if (hitPoints > 0) return;
  dead = true;
  Gameplay* g = Gameplay::ins.get();
  if (!g) return;
  if (Prefs::GetInt(progress::kMode) != progress::kTeamDeathmatch)
    g->GameOver();
  else
    StartCoroutine(DeathFade());
}

engine::Coroutine StandInPlayer::DeathFade() {
  co_await engine::WaitForSeconds{1.2f};
  Gameplay* g = Gameplay::ins.get();
  if (!g) co_return;
  ++g->TeamDeathCounter;
  if (g->TeamDeathCounter == g->WinCount) {
    g->LevelFail();
    co_return;
  }
  hitPoints = std::min(maxHitPoints, hitPoints + 500);
  if (g->HealthSlider) g->HealthSlider->SetValue(g->HealthSlider->value() + 500);
  if (g->H_S) g->H_S->color = engine::Color::green;
  if (g->NewPos) transform()->SetPosition(g->NewPos->position());
  dead = false;
}

void StandInPlayer::Heal() {
  Gameplay* g = Gameplay::ins.get();
  const int kits = Prefs::GetInt(progress::kHealCount);
  if (!g || kits < 1 || dead) return;
  Prefs::SetInt(progress::kHealCount, kits - 1);
  if (g->H_Text) g->H_Text->text = std::to_string(kits - 1);
  hitPoints = std::min(maxHitPoints, hitPoints + g->HealValue);
  ShowHealth(false);
}

void StandInPlayer::ThrowGrenade() {
  Gameplay* g = Gameplay::ins.get();
  const int left = Prefs::GetInt(progress::kGernade);
  if (!g || left < 1 || dead) return;
  Prefs::SetInt(progress::kGernade, left - 1);
  if (g->G_Text) g->G_Text->text = std::to_string(left - 1);
}

void StandInPlayer::ToggleCrouch() {
  crouched = !crouched;
  if (eyes) eyes->SetLocalPosition({0, crouched ? 1.0f : 1.6f, 0});
}

void StandInPlayer::StandUp() {
  if (crouched) ToggleCrouch();
}

// [SECTION] Soldier

void StandInSoldier::Reflect(engine::Reflector<StandInSoldier>& r) {
  r.Field("killed", &StandInSoldier::killed).Op("Die", &StandInSoldier::Die);
}

void StandInSoldier::Update() {
  Gameplay* g = Gameplay::ins.get();
  if (killed || !g || !g->Player) return;
  engine::Vector3 to = g->Player->transform()->position() - transform()->position();
  to.y = 0;
  if (to.sqrMagnitude() < 0.01f) return;
  const engine::Quaternion want = engine::Quaternion::LookRotation(to.normalized());
  transform()->SetRotation(engine::Quaternion::RotateTowards(
      transform()->rotation(), want, turnSpeed * engine::Time::deltaTime()));
}

}  // namespace outpost
