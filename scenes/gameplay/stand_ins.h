// Stand-ins that let the mission scene play before the first-person kit's player and the
// tactical soldier kit's soldiers are in it. StandInPlayer keeps the player character's part
// of the mission's contract (hit points from Gameplay, the health bar and its tint, the heal
// and grenade buttons, death reported as GameOver or, in team deathmatch, counted and revived
// at NewPos after the fade) and sets the time scale back to 1 when it starts. StandInSoldier
// is a soldier body that turns to face the player and answers auto-fire's question whether
// it is killed. Both give way to the kits' components. Leans on Gameplay and the soldier kit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kits/soldier/soldier_target.h"

namespace outpost {

class StandInPlayer : public engine::Component {
  OUTPOST_COMPONENT(StandInPlayer, engine::Component)

 public:
  float hitPoints = 0;
  float maxHitPoints = 0;
  bool crouched = false;
  bool dead = false;
  engine::Ref<engine::Transform> eyes;  // the camera's mount, lowered while crouched

  void Start() override;
  void TakeDamage(float amount);
  void Heal();
  void ThrowGrenade();
  void ToggleCrouch();
  void StandUp();
  static void Reflect(engine::Reflector<StandInPlayer>& r);

 private:
  void ShowHealth(bool damaged);
  engine::Coroutine DeathFade();
};

class StandInSoldier : public engine::Component, public kits::SoldierTarget {
  OUTPOST_COMPONENT(StandInSoldier, engine::Component)

 public:
  bool killed = false;
  float turnSpeed = 90;  // degrees per second

  void Update() override;
  bool SoldierKilled() const override { return killed; }
  void Die() { killed = true; }
  static void Reflect(engine::Reflector<StandInSoldier>& r);
};

}  // namespace outpost
