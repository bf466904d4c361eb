// AutoFire: fires the player's current weapon by itself while the HUD's auto-fire switch is on
// and a living enemy soldier is under the aim. It sits on an object that looks where the
// player aims (its forward is the aim); every frame it casts one ray of weaponRange and, when
// that strikes a collider tagged "enemy" whose soldier is not yet killed, calls the fire
// operation ("Fire") of the first of MP5, Ak47, Sniper, M4 that is active. Leans on Gameplay,
// the physics ray cast and the soldier kit's SoldierTarget.
#pragma once

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"

namespace outpost {

class AutoFire : public engine::Component {
  OUTPOST_COMPONENT(AutoFire, engine::Component)

 public:
  // The weapon component's fire operation, by the name it registers.
  static constexpr const char* kFireOperation = "Fire";

  float weaponRange = 50;
  engine::Ref<engine::GameObject> MP5;
  engine::Ref<engine::GameObject> Ak47;
  engine::Ref<engine::GameObject> Sniper;
  engine::Ref<engine::GameObject> M4;

  int shots = 0;  // fire operations called, for the HUD and checks

  void Update() override;
  // Whether the aim rests on a living enemy now.
  bool EnemyInSight() const;
  static void Reflect(engine::Reflector<AutoFire>& r);
};

}  // namespace outpost
