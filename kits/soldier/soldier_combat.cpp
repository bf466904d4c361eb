/*
 * Carries damage and scoring between the first-person kit and the mission. A hit on a hit-box is
 * scaled and handed up to the parent soldier's health, whose callbacks then report to the mission
 * and may send the soldier to cover. SoldierMission::Current() is asked afresh at each use; with
 * no mission nothing is scored, and health and damage fall back to the component's own values.
 */
#include "kits/soldier/soldier_combat.h"

#include "engine/core/gameobject.h"
#include "kits/damage_hud/damage_indicator.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/npc_brain.h"
#include "kits/soldier/soldier_cover.h"
#include "kits/soldier/soldier_mission.h"

namespace kits {

OUTPOST_REGISTER(SoldierHealth);
OUTPOST_REGISTER(SoldierHitBox);
OUTPOST_REGISTER(SoldierGun);

bool FromPlayer(const fps::DamageInfo& hit) {
  return hit.attacker && hit.attacker->GetComponent<fps::FPSPlayer>();
}

// [SECTION] Health

void SoldierHealth::Reflect(engine::Reflector<SoldierHealth>& r) {
  r.Field("isEnemy", &SoldierHealth::isEnemy);
}

float SoldierHealth::StartingHitPoints() const {
  SoldierMission* m = SoldierMission::Current();
  return isEnemy && m ? m->EnemyHealth() : hitPoints;
}

// hitPoints already has this hit taken off. Above zero the soldier may run for cover, whoever shot
// him; at zero or below the same hit counts as the kill.
void SoldierHealth::Damaged(const fps::DamageInfo& hit, float dealt) {
  if (hitPoints > 0)
    if (auto* cover = GetComponent<SoldierCover>()) cover->OnHit(hit);
  SoldierMission* m = SoldierMission::Current();
  // Only hits on enemies score: an ally the player shoots is no kill and no damage dealt.
  if (!m || !isEnemy || !FromPlayer(hit)) return;
  m->PlayerHitDealt(dealt);
  if (hitPoints <= 0) m->PlayerKill();
}

void SoldierHealth::Killed(const fps::DamageInfo&) {
  if (SoldierMission* m = SoldierMission::Current()) m->SoldierDied(isEnemy);
}

// [SECTION] Hit-box

void SoldierHitBox::Reflect(engine::Reflector<SoldierHitBox>& r) {
  r.Field("damageMultiplier", &SoldierHitBox::damageMultiplier)
      .Field("isHead", &SoldierHitBox::isHead);
}

SoldierHealth* SoldierHitBox::Health() const { return GetComponentInParent<SoldierHealth>(); }

// Scales a copy, since the hit is const: an amount of 20 with a multiplier of 2.5 reaches the
// health as 50. Without a health above it the box takes nothing and answers false.
bool SoldierHitBox::TakeDamage(const fps::DamageInfo& hit) {
  SoldierHealth* health = Health();
  if (!health) return false;
  fps::DamageInfo scaled = hit;
  scaled.amount = hit.amount * damageMultiplier;
  const bool alive = health->TakeDamage(scaled);
  // A head hit by anyone but the player leaves isHead set, so the player can still score it later.
  if (isHead && health->isEnemy && FromPlayer(hit)) {
    isHead = false;
    if (SoldierMission* m = SoldierMission::Current()) m->PlayerHeadshot();
  }
  return alive;
}

// A box with no soldier above it counts as killed, so callers need no separate null case.
bool SoldierHitBox::SoldierKilled() const {
  const SoldierHealth* health = Health();
  return !health || health->dead;
}

// [SECTION] Gun

void SoldierGun::Reflect(engine::Reflector<SoldierGun>& r) {
  r.Field("allied", &SoldierGun::allied);
}

float SoldierGun::ShotDamage() const {
  SoldierMission* m = SoldierMission::Current();
  if (!m) return damage;
  return allied ? m->TeamBulletDamage() : m->EnemyBulletDamage();
}

bool SoldierGun::HoldFire() const {
  SoldierMission* m = SoldierMission::Current();
  return m && m->HoldFire();
}

// Compares the hit count with the one last seen, so several hits within one update show once.
void SoldierGun::Update() {
  NPCAttack::Update();
  if (hits == hitsSeen_) return;
  hitsSeen_ = hits;
  // A shot that struck the player shows where it came from.
  auto* brain = GetComponent<fps::NPCBrain>();
  engine::GameObject* target = brain ? brain->TargetObject() : nullptr;
  const bool atPlayer = target && (target->GetComponent<fps::FPSPlayer>() ||
                                   target->GetComponentInParent<fps::FPSPlayer>());
  if (atPlayer)
    if (DamageIndicator* hud = DamageIndicator::Live())
      hud->ShowHit(brain->EyePosition(), ShotDamage());
}

}  // namespace kits
