// AIController: flies and fights one computer aircraft through its flight model's autopilot.
// It patrols, locks onto a target it finds by tag through the battle's target cache, chases
// it and fires while it is in front, throttles up towards anything out of range, and flies
// back to the battle centre when it strays past its leash. The break-away turns (the
// TurnPosition state) and the obstacle avoidance are not built yet: the fields are here, in
// their places, for them. Leans on flight_system.h and ai_finder_pool.h.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/vector3.h"
#include "game/air_combat/ai_finder_pool.h"
#include "game/air_combat/flight_system.h"

namespace outpost::SkyraidKit {

enum class AIState { Idle = 0, Patrol = 1, Attacking = 2, TurnPosition = 3 };
enum class TargetBehavior { Static = 0, Moving = 1, Flying = 2 };

class AIController : public engine::Component {
  SKYRAID_COMPONENT(AIController, engine::Component)

 public:
  AIController() = default;
  AIController(const AIController&) = default;

  std::vector<std::string> TargetTag;  // attacked, searched in this order
  engine::Ref<engine::GameObject> Target;
  float TimeToLock = 0;          // seconds after start before any lock
  float AttackDirection = 0.5f;  // least cosine off the nose for firing
  float DistanceLock = std::numeric_limits<float>::max();
  float DistanceAttack = 300;  // firing range; beyond it the aircraft throttles up
  engine::Vector3 BattlePosition;
  engine::Ref<BattleCenter> CenterOfBattle;
  float FlyDistance = 1000;  // leash from the battle centre
  AIState AIstate = AIState::Patrol;
  int WeaponSelected = 0;
  int AttackRate = 80;  // percent chance per frame to fire
  float timestatetemp = 0;
  float timetolockcount = 0;
  engine::Ref<FlightSystem> flight;
  bool attacking = false;
  engine::Vector3 directionTurn;
  TargetBehavior targetHavior = TargetBehavior::Static;
  engine::Vector3 targetpositionTemp;
  bool Avoidance = true;
  float AvoidChackDistance = 100;
  float AvoidCheckOffset = 10;
  float dot = 0;

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<AIController>& r);

 private:
  void Patrol(float now);
  void Attack(float now);
  // Fires at targetPos when it is in front and in range; false when it is not in front.
  bool shootTarget(engine::Vector3 targetPos);
  void gotoCenter(float now);
  void ApplyFloor();
  int RandomLauncher() const;
};

}  // namespace outpost::SkyraidKit
