/*
 * Steers an aircraft by writing a goal point, PositionTarget, into its FlightSystem, and fires
 * through that system's weapon control. Update refreshes the battle position and the target's
 * motion, runs the current state, then lets the floor and the avoidance rays overrule the goal.
 * The states share timestatetemp, the time the current state's clock was last restarted, and
 * Target, which Patrol fills and gotoCenter clears. Start must have found a FlightSystem first,
 * since without one Update does nothing.
 */
#include "game/air_combat/ai_controller.h"

#include <cmath>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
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
      .Field("DistanceLock", &AIController::DistanceLock)
      .Field("DistanceAttack", &AIController::DistanceAttack)
      .Field("CenterOfBattle", &AIController::CenterOfBattle)
      .Field("FlyDistance", &AIController::FlyDistance)
      .Field("AIstate", &AIController::AIstate)
      .Field("WeaponSelected", &AIController::WeaponSelected)
      .Field("AttackRate", &AIController::AttackRate)
      .Field("timestatetemp", &AIController::timestatetemp)
      .Field("timetolockcount", &AIController::timetolockcount)
      .Field("flight", &AIController::flight)
      .Field("attacking", &AIController::attacking)
      .Field("targetHavior", &AIController::targetHavior)
      .Field("Avoidance", &AIController::Avoidance)
      .Field("AvoidChackDistance", &AIController::AvoidChackDistance)
      .Field("AvoidCheckOffset", &AIController::AvoidCheckOffset)
      .Field("dot", &AIController::dot);
}

void AIController::Start() {
  timetolockcount = engine::Time::time();
  flight = GetComponent<FlightSystem>();
  if (flight) flight->AutoPilot = true;
  timestatetemp = 0;
  if (!CenterOfBattle) CenterOfBattle = FindFirst<BattleCenter>();
}

// The upper bound is exclusive, so with 4 weapons this gives an index from 0 to 3.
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
    // These limits are distances per frame, not speeds: a height change of 0.6 since the last
    // frame means Flying, 0.4 means Moving.
    if ((old - current).magnitude() < 0.00001f)
      targetHavior = TargetBehavior::Static;
    else
      targetHavior =
          std::fabs(old.y - current.y) > 0.5f ? TargetBehavior::Flying : TargetBehavior::Moving;
  }
  // Applied before the states run because Idle measures its distance to this goal.
  ApplyFloor();

  switch (AIstate) {
    case AIState::Idle:
      // After gotoCenter the goal is the battle centre, so patrolling resumes once the aircraft is
      // back within FlyDistance of it.
      if (Vector3::Distance(transform()->position(), flight->PositionTarget) <= FlyDistance) {
        AIstate = AIState::Patrol;
        timestatetemp = now;
      }
      break;
    case AIState::Patrol:
      // Without a target pool the frame ends here, so the second floor check and the avoidance
      // rays are skipped as well.
      if (!Patrol(now)) return;
      break;
    case AIState::Attacking:
      Attack(now);
      break;
    case AIState::TurnPosition:
      TurnAway(now);
      break;
  }
  // The floor holds for the goal the autopilot flies to, not only for last frame's goal.
  ApplyFloor();

  // Scenery ahead wins over whatever the state wanted.
  if (Avoidance) {
    // This has to come after the states, as Attack would overwrite the goal. TurnAway adds to the
    // goal it finds, so an escape point set here becomes the base of its next step.
    const Vector3 a = avoidDirection();
    if (a != Vector3::zero) {
      flight->FollowTarget = true;
      flight->PositionTarget = transform()->position() + a.normalized() * AvoidChackDistance;
    }
  }
}

// Only the height is raised: with the centre at height 50, a goal at 20 goes up to 50 and one at
// 80 stays.
void AIController::ApplyFloor() {
  if (CenterOfBattle && CenterOfBattle->FixedFloor && BattlePosition.y > flight->PositionTarget.y)
    flight->PositionTarget.y = BattlePosition.y;
}

bool AIController::Patrol(float now) {
  for (const std::string& tag : TargetTag) {
    if (!Skyraid::AIPool) {
      engine::Log::Error(
          "Need AIManager placed in this scene, please go to Skyraid/Prefabs/Game/AIManager and "
          "placing AIManager prefab to the scene");
      return false;
    }
    TargetCollector* c = Skyraid::AIPool->FindTargetTag(tag);
    // The pool answers null the first time a tag is asked for, so that tag yields no targets until
    // a later frame.
    if (!c || c->Targets.empty()) continue;
    const Vector3 position = transform()->position();
    for (const auto& ref : c->Targets) {
      engine::GameObject* candidate = ref.get();
      // The list may date from an earlier frame, so an object in it can have gone since.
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
  return true;
}

// Chases the target's current position. The clock allows 10 seconds from the lock, or 5 once a
// shot has been lined up: locked at 20 and never lined up, the aircraft breaks away after 30 if
// the target is then in range but off the nose.
void AIController::Attack(float now) {
  if (Target) {
    flight->PositionTarget = Target->transform()->position();
    // A target that stays out of the nose too long: break away and come round again.
    if (!shootTarget(flight->PositionTarget) && now > timestatetemp + (attacking ? 5.0f : 10.0f))
      turnPosition();
  } else {
    AIstate = AIState::Patrol;
    timestatetemp = now;
  }
  // Comes last so that straying too far overrides the choice made above, dropping the target and
  // going to Idle.
  Leash(now);
}

// Lasts 7 seconds, then hands back to Attacking with the same Target and a fresh clock.
void AIController::TurnAway(float now) {
  if (now > timestatetemp + 7) {
    timestatetemp = now;
    AIstate = AIState::Attacking;
  }
  Leash(now);
  // The goal runs ahead and to the chosen side, and climbs, a little more every frame.
  const float y0 = flight->PositionTarget.y;
  if (targetHavior == TargetBehavior::Static) directionTurn.y = 0;
  flight->PositionTarget += (transform()->forward() + directionTurn) * flight->Speed;
  // Replaces the height that the line above produced, so the climb is half of Speed per frame
  // whatever the aircraft's attitude: at Speed 40 the goal rises by 20.
  flight->PositionTarget.y = y0 + flight->Speed * 0.5f;
}

void AIController::Leash(float now) {
  if (Vector3::Distance(BattlePosition, transform()->position()) > FlyDistance) gotoCenter(now);
}

// Range is tested before direction, so a target beyond DistanceAttack returns true even when it is
// behind. False therefore means in range but off the nose, which is what Attack's break-away timer
// waits for.
bool AIController::shootTarget(Vector3 targetPos) {
  const engine::Transform* t = transform();
  dot = Vector3::Dot((targetPos - t->position()).normalized(), t->forward());
  const float d = Vector3::Distance(t->position(), targetPos);
  if (d > DistanceAttack) {
    flight->SpeedUp();
    return true;
  }
  // The dot product of two unit vectors is the cosine of the angle between them, so the default of
  // 0.5 accepts targets up to 60 degrees off the nose.
  if (dot >= AttackDirection) {
    attacking = true;
    if (Random::Range(0, 100) <= AttackRate && flight->WeaponControl)
      flight->WeaponControl->LaunchWeapon(WeaponSelected);
    // Too close: break away.
    if (d < DistanceAttack / 3) turnPosition();
    return true;
  }
  // Off the nose, a launcher is drawn again, so the next pass may use another weapon.
  WeaponSelected = RandomLauncher();
  return false;
}

// Each axis gets -1, 0 or 1 in world space, and TurnAway adds the result to the forward vector.
// Clearing attacking gives the next attack the longer 10 second limit.
void AIController::turnPosition() {
  directionTurn = Vector3(static_cast<float>(Random::Range(0, 3) - 1),
                          static_cast<float>(Random::Range(0, 3) - 1),
                          static_cast<float>(Random::Range(0, 3) - 1));
  AIstate = AIState::TurnPosition;
  timestatetemp = engine::Time::time();
  attacking = false;
}

void AIController::gotoCenter(float now) {
  flight->PositionTarget = BattlePosition;
  timestatetemp = now;
  // With the target dropped, Patrol is free to make a new lock, which it does only while Target is
  // empty.
  Target.Reset();
  AIstate = AIState::Idle;
}

Vector3 AIController::avoidDirection() const {
  const engine::Transform* t = transform();
  const Vector3 forward = t->forward(), up = t->up(), right = t->right();
  // The order is the preference: up, down, straight on, right, left. If just the right probe is
  // blocked, the answer is still the climb, not straight on. The diagonals are longer than 1, so
  // the caller normalizes the result.
  const Vector3 probes[] = {forward + up, forward - up, forward, forward + right, forward - right};
  // With the default offset of 10 and length of 100, the straight probe covers from 10 to 110
  // units ahead.
  const Vector3 origin = t->position() + forward * AvoidCheckOffset;
  // Each probe is cast once: the second pass over the same probes in the same frame would
  // give the same answers.
  bool blocked[std::size(probes)];
  bool any = false;
  for (size_t i = 0; i < std::size(probes); ++i) {
    blocked[i] = engine::Physics::Raycast(origin, probes[i].normalized(), AvoidChackDistance,
                                          engine::Physics::DefaultRaycastLayers);
    any |= blocked[i];
  }
  avoidRays_ += static_cast<long long>(std::size(probes));
  if (!any) return Vector3::zero;
  for (size_t i = 0; i < std::size(probes); ++i)
    if (!blocked[i]) return probes[i];
  return -forward;  // boxed in: turn back
}

}  // namespace outpost::SkyraidKit
