// AILook: an anti-aircraft turret. After a random start delay it picks the nearest object of
// its target tags through the battle's target cache, turns towards it and fires while it is
// roughly in line, and picks again every 3 seconds. Leans on ai_finder_pool.h and the
// aircraft weapons kit's weapon controller.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "game/air_combat/ai_finder_pool.h"
#include "kits/aircraft_weapons/weapon_controller.h"

namespace outpost::SkyraidKit {

class AILook : public engine::Component {
  SKYRAID_COMPONENT(AILook, engine::Component)

 public:
  AILook() = default;
  AILook(const AILook&) = default;

  std::vector<std::string> TargetTag{"Enemy"};  // searched in this order
  int indexWeapon = 0;                          // launcher to fire
  engine::Ref<engine::GameObject> target;
  engine::Ref<kits::WeaponController> weapon;
  float timeAIattack = 0;  // when the current target was chosen
  float delay = 0;         // game time before which the turret stays idle
  float RandomDelay = 10;  // upper end of the random start delay, seconds

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<AILook>& r);

 private:
  void Choose(float now);
};

}  // namespace outpost::SkyraidKit
