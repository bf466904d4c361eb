// AIController: flies and fights one computer aircraft through its flight model's autopilot.
// Each frame it runs four states: Idle (flying back to the battle centre), Patrol (looking for
// a target it finds by tag through the battle's target cache, firing at whatever is in front),
// Attacking (chasing and shooting its target) and TurnPosition (a climbing break-away to a
// random side when too close or when the target stays out of the nose too long). A leash sends
// it home when it strays too far from the centre, and five rays ahead of the nose override
// every state with an escape goal when scenery is in the way. Leans on flight_system.h,
// ai_finder_pool.h and engine/physics.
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

  // Avoidance rays cast by every computer pilot since the program started (benchmarks).
  static long long AvoidRaysCast() { return avoidRays_; }

 private:
  // False when the frame's update must end here (no target cache in the scene).
  bool Patrol(float now);
  void Attack(float now);
  void TurnAway(float now);
  // Fires at targetPos when it is in front and in range; false when it is not in front.
  bool shootTarget(engine::Vector3 targetPos);
  void turnPosition();
  void gotoCenter(float now);
  void Leash(float now);
  // The first free probe ahead when something is in the way; zero when nothing is.
  engine::Vector3 avoidDirection() const;
  void ApplyFloor();
  int RandomLauncher() const;

  static inline long long avoidRays_ = 0;
};

}  // namespace outpost::SkyraidKit
