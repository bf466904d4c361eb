// Projectile: a round or a missile in flight. It flies along its nose (turning towards its
// target at TurnRate when it has one), tests the stretch it covers each physics step against
// the colliders in the way (never its own aircraft's), and on a hit damages what it hit on
// behalf of its owner, leaves its hit effect and goes back to the pool; at the end of its
// LifeTime it just goes back. All rounds move in one pass per physics step. Leans on
// engine/physics, damage_manager.h and object_pool.h.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"

namespace kits {

class Projectile : public engine::Component {
  OUTPOST_COMPONENT(Projectile, engine::Component)

 public:
  Projectile() = default;
  Projectile(const Projectile&) = default;

  // [SECTION] Scene settings
  int Damage = 10;
  float Speed = 500;                          // units per second along the nose
  float LifeTime = 3;                         // seconds
  float TurnRate = 0;                         // degrees per second towards Target; 0 flies straight
  float Proximity = 0;                        // a homing round bursts this close to its target
  engine::Ref<engine::GameObject> HitEffect;  // template left where it hits

  // [SECTION] Set at launch
  engine::Ref<engine::GameObject> Owner;   // credited with the hits
  engine::Ref<engine::GameObject> Target;  // homed on when TurnRate is set
  engine::Vector3 carry;                   // the launcher's own velocity, kept all along

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(engine::Reflector<Projectile>& r);

  // Every round in the air moves in one pass a physics step: first every ray test, then every
  // move, so the physics world is brought up to date with moved objects once, not per round.
  static void StepAll(const std::vector<engine::Ref<Projectile>>& rounds, float fdt);

 private:
  struct Flight;
  void Plan(Flight& f, float fdt);
  void Carry(const Flight& f);
  void Burst(engine::Vector3 at, engine::GameObject* struck);
  float age_ = 0;
};

}  // namespace kits
