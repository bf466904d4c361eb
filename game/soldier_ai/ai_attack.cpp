// AI attack: the attack routine (chase, search, turn and shoot, give up), one shot sequence
// and the timed turn.
#include "engine/core/random.h"
#include "game/soldier_ai/ai.h"
#include "game/soldier_ai/ai_internal.h"

namespace outpost {

using ai_detail::kTick;
using ai_detail::Now;
using engine::Coroutine;
using engine::Vector3;

// Runs until the target is lost, out of range or given up. Perceive's caller awaits it, so the
// watch or patrol loop stands still meanwhile and only one routine steers the agent.
Coroutine AI::AttackTarget() {
  while (true) {
    if (engine::Time::timeSinceLevelLoad() < 1) co_await engine::WaitForSeconds{1};
    const float now = Now();
    // The hearing flags are cleared on the way out because Perceive returns true while either is
    // set, which would send the caller straight back here without a target.
    if (!target || (TargetAIComponent && !TargetAIComponent->enabled() && !huntPlayer)) {
      heardPlayer = heardTarget = false;
      damaged = false;
      TargetAIComponent = nullptr;
      timeout = 0;
      co_return;
    }
    // A taunt waits until the alert line has been spoken, or needs no waiting when there are no
    // alert clips. VoiceLine stamps lastTauntTime for both kinds, so tauntDelay also spaces the
    // first taunt from the alert.
    if (now > lastTauntTime + tauntDelay && engine::Random::value() < tauntChance &&
        (alertTaunt || alertSnds.empty()) && !tauntSnds.empty())
      VoiceLine(tauntSnds, tauntVol);
    if (!alertTaunt && !alertSnds.empty()) {
      VoiceLine(alertSnds, alertVol);
      alertTaunt = true;
    }
    const float d = Vector3::Distance(myTransform->position(), target->position());
    // A hunter has its target reset to the player each tick and skips the range test below, so
    // distance never ends its chase.
    if (huntPlayer) {
      AnimInitToggle();
      target = playerTransform;
      speedAmt = runSpeed;
      if (playerTransform) CloseIn(playerTransform->position());
    } else {
      if (heardPlayer && (TargetIsPlayer() || TargetIsLean())) {
        AnimInitToggle();
        speedAmt = runSpeed;
        SearchTarget(lastVisibleTargetPosition);
      }
      if (heardTarget) {
        AnimInitToggle();
        speedAmt = runSpeed;
        SearchTarget(lastVisibleTargetPosition);
      }
      // Perceive sets this range before the attack begins: with attackRange 30 it is 30 m, or 180
      // m if the soldier was attacked in the last 6 s.
      if (d > attackRangeAmt) {
        target = nullptr;
        speedAmt = walkSpeed;
        co_return;
      }
    }
    if (!target) co_return;  // a hunter whose player is gone
    engine::Transform* lean = LeanTransform();
    // Written every tick before the sight test, whether or not the target is seen, so it is the
    // current aim point. A pursued leaning head is aimed at directly, without eye height added.
    lastVisibleTargetPosition = pursueTarget && lean
                                    ? lean->position()
                                    : target->position() + target->up() * targetEyeHeight;
    CanSeeTarget();
    // Taking cover: it keeps looking but neither closes in nor shoots.
    const AttackNext next = HeldForCover() ? AttackNext::Tick : AttackStep(d);
    if (next == AttackNext::GiveUp) co_return;
    if (next == AttackNext::Shoot) co_await StartCoroutine(Shoot());
    if (animInit)
      co_await engine::NextFrame{};
    else
      co_await engine::WaitForSeconds{kTick};
  }
}

// Steps 9 and 10 of an attack tick, after the sight test.
AI::AttackNext AI::AttackStep(float d) {
  // The distance passed in was measured at the start of the tick, before the sight test.
  const float now = Now();
  if (targetVisible) {
    timeout = now + 6;
    // At the shooting range itself it closes in: it only stops where it may shoot.
    if (d >= shootRange) {
      if (!huntPlayer) SearchTarget(lastVisibleTargetPosition);
    } else {
      // Started without waiting, so ticks go on while the body turns. The turning flag keeps a
      // second turn from fighting over the rotation.
      if (!turning) StartCoroutine(RotateTowards(lastVisibleTargetPosition, 20, 2, true));
      speedAmt = 0;
      SetSpeed(0);
      if (agent) agent->speed = 0;
    }
    AnimInitToggle();
    speedAmt = runSpeed;  // the agent keeps its speed until the next travel order
    // Height is dropped so that only the heading counts: a target on a roof can still be shot at.
    // With shootAngle 3, a heading 2 degrees off fires and one 4 degrees off goes on turning.
    Vector3 flat = lastVisibleTargetPosition - EyePosition();
    flat.y = 0;
    const float angle = Vector3::Angle(flat, myTransform->forward());
    if (d < shootRange && angle < shootAngle) {
      if (attackFinished) return AttackNext::Shoot;
      speedAmt = 0;
      SetSpeed(0);
      if (agent) agent->Stop();
    }
    return AttackNext::Tick;
  }
  if (huntPlayer || !attackFinished) return AttackNext::Tick;
  // Each sighting pushes the deadline 6 s ahead: last seen at 40 s, the soldier gives up on the
  // first tick from 46 s on. Hunters never get this far.
  if (timeout <= now) {
    heardTarget = heardPlayer = false;
    // Lets the next engagement open with an alert line again.
    alertTaunt = false;
    speedAmt = 0;
    SetSpeed(0);
    if (agent) agent->Stop();
    target = nullptr;
    return AttackNext::GiveUp;
  }
  AnimInitToggle();
  speedAmt = runSpeed;
  SetSpeed(runSpeed);
  SearchTarget(lastVisibleTargetPosition);
  return AttackNext::Tick;
}

Coroutine AI::Shoot() {
  speedAmt = 0;
  // Must be cleared before SetSpeed(0), which would otherwise be free to put the animator back to
  // idle. While it is false, TravelToPoint and SearchTarget do nothing either, so the soldier
  // stays put for the whole shot.
  attackFinished = false;
  SetSpeed(0);
  if (agent) agent->Stop();
  SetAnimState(3);
  if (AnimatorComponent && AnimatorComponent->HasParameter(ai_detail::kAttackTrigger))
    AnimatorComponent->SetTrigger(ai_detail::kAttackTrigger);
  co_await engine::WaitForSeconds{delayShootTime};
  if (AttackComponent) AttackComponent->Fire();
  if (cancelAttackTaunt && vocalFx) vocalFx->Stop();
  // This is a time 2 s ahead, not the moment of the shot. Until it passes, watch and patrol do not
  // move, and soldiers targeting this one can hear it in CanSeeTarget.
  attackTime = Now() + 2;
  // With shotDuration 0 and delayShootTime 0.35, the pause lasts between 0.35 and 1.1 s.
  co_await engine::WaitForSeconds{delayShootTime +
                                  engine::Random::Range(shotDuration, shotDuration + 0.75f)};
  attackFinished = true;
  SetAnimState(0);
}

// The position is taken by value because the coroutine runs on after the caller's expression is
// gone.
Coroutine AI::RotateTowards(Vector3 position, float rotationSpeed, float turnTimer,
                            bool attacking) {
  if (HeldForCover()) co_return;
  const float turnTime = Now();
  SetSpeed(0);
  if (agent) agent->Stop();
  // A cancel raised while no turn runs stays set and ends the next turn before its first frame. A
  // caller that needs its turn clears the flag first, as CommandNPC does.
  while (Now() < turnTime + turnTimer && !cancelRotate && !HeldForCover()) {
    turning = true;
    Vector3 goal = position;
    engine::Transform* lean = LeanTransform();
    if (pursueTarget && lean) {
      position = lean->position();
      goal = lastVisibleTargetPosition;
    } else {
      // An attacking turn tracks the live target each frame; other turns keep to the position they
      // were given.
      if (target && attacking &&
          (TargetIsPlayer() || (TargetAIComponent && TargetAIComponent->enabled())))
        goal = target->position() + target->up() * targetEyeHeight;
      lastVisibleTargetPosition = goal;
    }
    const Vector3 v = goal - myTransform->position();
    if (v.x == 0 || v.z == 0) break;
    const engine::Quaternion look = engine::Quaternion::LookRotation({v.x, 0, v.z});
    // The step is a share of the angle left, so the turn eases out: at speed 20 and 60 frames a
    // second, about a third of the remainder each frame.
    const engine::Quaternion turned = engine::Quaternion::Slerp(
        myTransform->rotation(), look, rotationSpeed * engine::Time::deltaTime());
    myTransform->SetRotation(engine::Quaternion::Euler(0, turned.eulerAngles().y, 0));
    co_await engine::NextFrame{};
  }
  cancelRotate = false;
  turning = false;
}

}  // namespace outpost
