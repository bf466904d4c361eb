// StandInSoldier: what the mission's soldier templates are until the tactical soldier kit's
// brain takes their place: a soldier body that turns to face the player and answers
// auto-fire's question whether it is killed. Leans on Gameplay and the soldier kit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kits/soldier/soldier_target.h"

namespace outpost {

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
