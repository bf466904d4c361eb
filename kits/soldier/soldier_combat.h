// The tactical soldier kit's combat parts, on a soldier built with the first-person kit's NPC
// side. SoldierHealth: the soldier's hit points (an enemy starts at the mission's enemy
// health), reporting the player's hits capped at the hit points left, the player's kills and
// every death to the mission. SoldierHitBox: a collider's share of the soldier (the damage
// times its multiplier goes to the health; a head hit-box scores one headshot for the player,
// the first time). SoldierGun: the soldier's weapon, firing the mission's enemy or allied
// bullet damage and holding fire while the mission is won, lost or paused; its hits on the
// player show on the damage indicator. Each answers SoldierTarget (is the soldier killed?).
// Leans on kits/fps (NPCDamage, NPCAttack, FPSPlayer), SoldierMission and the damage HUD.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kits/fps/interactions.h"
#include "kits/fps/npc_attack.h"
#include "kits/fps/npc_damage.h"
#include "kits/soldier/soldier_target.h"

namespace kits {

class SoldierHealth : public fps::NPCDamage, public SoldierTarget {
  OUTPOST_COMPONENT(SoldierHealth, fps::NPCDamage)

 public:
  bool isEnemy = true;

  float StartingHitPoints() const override;
  void Damaged(const fps::DamageInfo& hit, float dealt) override;
  void Killed(const fps::DamageInfo& hit) override;
  bool SoldierKilled() const override { return dead; }
  static void Reflect(engine::Reflector<SoldierHealth>& r);
};

class SoldierHitBox : public engine::Component, public fps::IDamageable, public SoldierTarget {
  OUTPOST_COMPONENT(SoldierHitBox, engine::Component)

 public:
  float damageMultiplier = 1;
  bool isHead = false;  // cleared by the first headshot

  bool TakeDamage(const fps::DamageInfo& hit) override;
  bool SoldierKilled() const override;
  static void Reflect(engine::Reflector<SoldierHitBox>& r);

 private:
  SoldierHealth* Health() const;
};

class SoldierGun : public fps::NPCAttack {
  OUTPOST_COMPONENT(SoldierGun, fps::NPCAttack)

 public:
  bool allied = false;  // fires the allies' bullet damage

  float ShotDamage() const override;
  bool HoldFire() const override;
  void Update() override;
  static void Reflect(engine::Reflector<SoldierGun>& r);

 private:
  int hitsSeen_ = 0;
};

// Whether a hit came from the player (the first-person kit's player root).
bool FromPlayer(const fps::DamageInfo& hit);

}  // namespace kits
