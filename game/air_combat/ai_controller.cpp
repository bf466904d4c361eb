#include "game/air_combat/ai_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/air_combat/scene_query.h"

namespace outpost::SkyraidKit {

using engine::Random;
using engine::Vector3;

OUTPOST_REGISTER(AIController);

void AIController::Reflect(engine::Reflector<AIController>& r) {
  r.Field("TargetTag", &AIController::TargetTag)
      .Field("Target", &AIController::Target)
      .Field("TimeToLock", &AIController::TimeToLock)
      .Field("AttackDirection", &AIController::AttackDirection)
      .Field("DistanceAttack", &AIController::DistanceAttack)
      .Field("CenterOfBattle", &AIController::CenterOfBattle)
      .Field("FlyDistance", &AIController::FlyDistance)
      .Field("AIstate", &AIController::AIstate)
      .Field("WeaponSelected", &AIController::WeaponSelected)
      .Field("AttackRate", &AIController::AttackRate)
      .Field("flight", &AIController::flight)
      .Field("attacking", &AIController::attacking)
      .Field("targetHavior", &AIController::targetHavior)
      .Field("dot", &AIController::dot);
}

void AIController::Start() {
  timetolockcount = engine::Time::time();
  flight = GetComponent<FlightSystem>();
  if (flight) flight->AutoPilot = true;
  timestatetemp = 0;
  if (!CenterOfBattle) CenterOfBattle = FindFirst<BattleCenter>();
}

int AIController::RandomLauncher() const {
  const int n = flight && flight->WeaponControl ? flight->WeaponControl->WeaponCount() : 0;
  return Random::Range(0, n);
}

void AIController::Update() {
  if (!flight) return;
  const float now = engine::Time::time();
  if (CenterOfBattle) BattlePosition = CenterOfBattle->transform()->position();
  if (Target) {
    const Vector3 old = targetpositionTemp, current = Target->transform()->position();
    targetpositionTemp = current;
    if ((old - current).magnitude() < 0.00001f)
      targetHavior = TargetBehavior::Static;
    else
      targetHavior =
          std::fabs(old.y - current.y) > 0.5f ? TargetBehavior::Flying : TargetBehavior::Moving;
  }
  ApplyFloor();

  switch (AIstate) {
    case AIState::Idle:
      if (Vector3::Distance(transform()->position(), flight->PositionTarget) <= FlyDistance) {
        AIstate = AIState::Patrol;
        timestatetemp = now;
      }
      break;
    case AIState::Patrol:
      Patrol(now);
      break;
    case AIState::Attacking:
      Attack(now);
      break;
    case AIState::TurnPosition:  // not entered yet: there are no break-away turns
      break;
  }
  // The floor holds for the goal the autopilot flies to, not only for last frame's goal.
  ApplyFloor();
}

void AIController::ApplyFloor() {
  if (CenterOfBattle && CenterOfBattle->FixedFloor && BattlePosition.y > flight->PositionTarget.y)
    flight->PositionTarget.y = BattlePosition.y;
}

void AIController::Patrol(float now) {
  for (const std::string& tag : TargetTag) {
    if (!Skyraid::AIPool) {
      engine::Log::Error(
          "Need AIManager placed in this scene, please go to Skyraid/Prefabs/Game/AIManager and "
          "placing AIManager prefab to the scene");
      return;
    }
    TargetCollector* c = Skyraid::AIPool->FindTargetTag(tag);
    if (!c || c->Targets.empty()) continue;
    const Vector3 position = transform()->position();
    for (const auto& ref : c->Targets) {
      engine::GameObject* candidate = ref.get();
      if (!candidate || candidate->destroyPending()) continue;
      const Vector3 at = candidate->transform()->position();
      // At most one lock a frame: the first candidate that wins the roll (19 in 100).
      if (now > timetolockcount + TimeToLock && Vector3::Distance(position, at) < DistanceLock &&
          !Target && Random::Range(0, 100) > 80) {
        Target = candidate;
        flight->FollowTarget = true;
        AIstate = AIState::Attacking;
        timestatetemp = now;
        WeaponSelected = RandomLauncher();
      }
      // Locked or not, fire at whatever is in front and throttle up towards what is far.
      shootTarget(at);
    }
  }
}

void AIController::Attack(float now) {
  if (Target) {
    flight->PositionTarget = Target->transform()->position();
    shootTarget(flight->PositionTarget);
  } else {
    AIstate = AIState::Patrol;
    timestatetemp = now;
  }
  if (Vector3::Distance(BattlePosition, transform()->position()) > FlyDistance) gotoCenter(now);
}

bool AIController::shootTarget(Vector3 targetPos) {
  const engine::Transform* t = transform();
  dot = Vector3::Dot((targetPos - t->position()).normalized(), t->forward());
  const float d = Vector3::Distance(t->position(), targetPos);
  if (d > DistanceAttack) {
    flight->SpeedUp();
    return true;
  }
  if (dot >= AttackDirection) {
    attacking = true;
    if (Random::Range(0, 100) <= AttackRate && flight->WeaponControl)
      flight->WeaponControl->LaunchWeapon(WeaponSelected);
    return true;
  }
  WeaponSelected = RandomLauncher();
  return false;
}

void AIController::gotoCenter(float now) {
  flight->PositionTarget = BattlePosition;
  timestatetemp = now;
  Target.Reset();
  AIstate = AIState::Idle;
}

}  // namespace outpost::SkyraidKit
