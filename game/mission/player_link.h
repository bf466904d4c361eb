// MissionPlayerLink: the mission controller's side of the kits' contracts, on the controller's
// object: the first-person kit's PlayerMission, the soldier kit's SoldierMission (enemy
// health, bullet damage, holding fire, the hit, kill, headshot and death reports) and the
// damage indicator's health. The kit asks PlayerMission for its tuning, HUD widgets, touch controls
// and sprint flags and reports the crouch cancel, death and the revive mode's deaths; this
// component answers from Gameplay's fields and forwards the reports to its operations. (A
// component apart because the contract's names, TeamDeathCounter, WinCount and NewPos, are
// the controller's own field names.) It also gives the damage indicator the mission's health.
// Leans on Gameplay, the first-person kit's PlayerMission and the damage HUD kit.
#pragma once

#include "engine/core/component.h"
#include "kits/damage_hud/damage_indicator.h"
#include "kits/fps/player_mission.h"
#include "kits/soldier/soldier_mission.h"

namespace outpost {

class Gameplay;

class MissionPlayerLink : public engine::Component,
                          public kits::fps::PlayerMission,
                          public kits::DamageHudMission,
                          public kits::SoldierMission {
  OUTPOST_COMPONENT(MissionPlayerLink, engine::Component)

 public:
  void Awake() override;

  float PlayerHealth() const override;
  float HealValue() const override;
  kits::fps::WeaponTuning Weapons() const override;
  int Mode() const override;
  engine::Slider* HealthSlider() const override;
  engine::Image* HealthFill() const override;
  engine::Text* HealText() const override;
  engine::Text* GrenadeText() const override;
  kits::TouchJoystick* MoveStick() const override;
  kits::TouchButton* ToggleButton() const override;
  void SetSprintFlags(bool on) override;
  bool SprintFlags() const override;
  bool Paused() const override;
  // The pause key: pauses a running mission; resumes only from the pause panel.
  void Pause() override;
  void Resume() override;
  void CrouchDisable() override;
  void GameOver() override;
  void LevelFail() override;
  int TeamDeathCounter() const override;
  void SetTeamDeathCounter(int n) override;
  int WinCount() const override;
  engine::Transform* NewPos() const override;

  float EnemyHealth() const override;
  float EnemyBulletDamage() const override;
  float TeamBulletDamage() const override;
  bool HoldFire() const override;
  void PlayerHitDealt(float damage) override;
  void PlayerKill() override;
  void PlayerHeadshot() override;
  void SoldierDied(bool enemy) override;

 private:
  Gameplay* G() const;
};

}  // namespace outpost
