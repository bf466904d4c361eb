// SoldierMission: what the tactical soldier kit asks of the mission it fights in. Soldier
// health starts enemies at the mission's enemy health and reports the player's hits (damage
// dealt, kills, headshots) and every death; guns take their bullet damage from it (enemy or
// allied) and hold fire while it says so (won, lost or paused). A mission component implements
// it and registers at set-up; the kit never sees the mission's class. Leans on engine/core.
#pragma once

#include "engine/core/component.h"

namespace kits {

class SoldierMission {
 public:
  virtual ~SoldierMission() = default;
  virtual float EnemyHealth() const = 0;
  virtual float EnemyBulletDamage() const = 0;
  virtual float TeamBulletDamage() const = 0;
  virtual bool HoldFire() const = 0;
  // The player's hit on an enemy dealt this much (at most the hit points it had left).
  virtual void PlayerHitDealt(float damage) = 0;
  virtual void PlayerKill() = 0;      // the player's hit left an enemy at 0 or fewer
  virtual void PlayerHeadshot() = 0;  // the player's hit struck a head hit-box
  virtual void SoldierDied(bool enemy) = 0;

  // The mission in force: owner is its component, which must derive SoldierMission.
  static void Register(engine::Component* owner);
  static SoldierMission* Current();
};

}  // namespace kits
