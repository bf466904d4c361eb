// Small props of an air battle: HealActive, a trigger zone that repairs whatever flies through
// it; DamageDecay, which shows smoke and fire objects as an aircraft's hit points fall below
// thresholds; FlashLight, a light that fades out after it is switched on (muzzle flashes,
// explosions). Leans on the aircraft weapons kit's damage component and engine/render.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "game/air_combat/skyraid_game.h"
#include "kits/aircraft_weapons/damage_manager.h"

namespace outpost::SkyraidKit {

class HealActive : public engine::Component {
  SKYRAID_COMPONENT(HealActive, engine::Component)

 public:
  HealActive() = default;
  HealActive(const HealActive&) = default;

  int HPFill = 100;  // hit points given per entry

  void OnTriggerEnter(engine::Collider* other) override;
  static void Reflect(engine::Reflector<HealActive>& r);
};

class DamageDecay : public engine::Component {
  SKYRAID_COMPONENT(DamageDecay, engine::Component)

 public:
  DamageDecay() = default;
  DamageDecay(const DamageDecay&) = default;

  engine::Ref<kits::DamageManager> damage;
  std::vector<int> DamageLowerThan;                          // thresholds
  std::vector<engine::Ref<engine::GameObject>> DecayObject;  // one per threshold

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<DamageDecay>& r);
};

class FlashLight : public engine::Component {
  SKYRAID_COMPONENT(FlashLight, engine::Component)

 public:
  FlashLight() = default;
  FlashLight(const FlashLight&) = default;

  float LightMult = 2;      // intensity lost per second
  float lightIntenTmp = 0;  // the light's intensity when created

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  static void Reflect(engine::Reflector<FlashLight>& r);
};

}  // namespace outpost::SkyraidKit
