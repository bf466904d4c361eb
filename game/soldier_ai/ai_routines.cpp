// AI behaviour routines: watch and patrol, the body's yaw and the footsteps, and the plain
// movement operations (travel, speed and animation, the next waypoint, following).
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "game/soldier_ai/ai.h"
#include "game/soldier_ai/ai_internal.h"

namespace outpost {

using ai_detail::kTick;
using ai_detail::Now;
using engine::Coroutine;
using engine::Vector3;

// [SECTION] Shared pieces

void AI::SetAnimState(int state) {
  // Animators without the parameter are left alone, so a body with a different controller still
  // works.
  engine::Animator* a = AnimatorComponent.get();
  if (a && a->HasParameter(ai_detail::kAnimState)) a->SetInteger(ai_detail::kAnimState, state);
}

// SetSpeed(0) also sets stepInterval to -1, which silences the footsteps and lets the body swing
// back to its idle yaw.
void AI::StopInPlace() {
  if (HeldForCover()) return;
  speedAmt = 0;
  if (agent) agent->Stop();
  SetSpeed(0);
  if (attackFinished && attackTime < Now()) SetAnimState(0);
}

bool AI::ArrivedAt(const Vector3& p) const {
  return Vector3::Distance(myTransform->position(), p) <= pickNextDestDist;
}

void AI::VoiceLine(const AudioClips& clips, float volume) {
  engine::AudioSource* voice = vocalFx.get();
  if (!voice || clips.empty()) return;
  voice->volume = volume;
  voice->pitch = engine::Random::Range(0.94f, 1.0f);
  voice->spatialBlend = 1;
  voice->clip =
      clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
  voice->Play();
  // Stamped only when a clip was really played; AttackTarget times its next taunt from here.
  lastTauntTime = Now();
}

void AI::FollowStep() {
  if (!playerTransform) {
    StopInPlace();
    return;
  }
  const Vector3 player = playerTransform->position();
  const float d = Vector3::Distance(player, myTransform->position());
  // With pickNextDestDist 2.5, the soldier stands within 2.5 m of the player, walks between 2.5
  // and 5 m, and runs beyond 5 m.
  if (d <= pickNextDestDist) {
    StopInPlace();
    return;
  }
  const float now = Now();
  if (d > 2 * pickNextDestDist) {
    speedAmt = runSpeed;
    lastRunTime = now;
  } else if (lastRunTime + 2 < now) {
    speedAmt = walkSpeed;  // a soldier that ran keeps running for 2 s after closing in
  }
  TravelToPoint(player);
}

// [SECTION] Movement

void AI::TravelToPoint(const Vector3& position) {
  // The one gate for travel orders: none gets through during a shot or while held for cover, so
  // callers need not test for either.
  if (!attackFinished || !agent || HeldForCover()) return;
  agent->SetDestination(position);
  agent->Resume();
  agent->speed = speedAmt;
  // Comes after SetDestination because SetSpeed picks walk or run only if the agent has a path.
  SetSpeed(speedAmt);
}

// Sets the animation and the footstep rhythm, not the agent's own speed, which TravelToPoint and
// the attack code write separately. Anything above walkSpeed counts as running.
void AI::SetSpeed(float speed) {
  const bool path = agent && agent->hasPath();
  if (speed > walkSpeed && path) {
    SetAnimState(2);
    stepInterval = runStepTime;
  } else if (speed > 0 && path) {
    SetAnimState(1);
    stepInterval = walkStepTime;
  } else {
    stepInterval = -1;
    // The shooting pose must survive the shot and the 2 s set in attackTime, so idle is written
    // only after both.
    if (attackFinished && attackTime < Now()) SetAnimState(0);
  }
}

// Walks the route back and forth: four waypoints give 0, 1, 2, 3, 2, 1, 0, 1. It needs at least
// two; Patrol hands a single waypoint to StandWatch before calling this.
engine::Transform* AI::PickNextWaypoint(engine::Transform* /*currentWaypoint*/,
                                        int curWaypointNumber) {
  const int n = curWaypointNumber;
  const int count = waypointGroup ? waypointGroup->count() : 0;
  if (countBackwards) {
    if (n != 0) return waypointGroup->At(n - 1);
    countBackwards = false;
    return waypointGroup->At(1);
  }
  if (n < count - 1) return waypointGroup->At(n + 1);
  countBackwards = true;
  return waypointGroup->At(n - 1);
}

// [SECTION] Watch

void AI::WatchMove() {
  if (attackTime >= Now()) return;  // no moving within 2 s of a shot
  // An order outranks following: the soldier runs to startPosition first. Without an order it
  // walks back to that spot whenever it has strayed, for instance after a chase.
  if (!followPlayer || orderedMove) {
    if (!ArrivedAt(startPosition)) {
      speedAmt = orderedMove ? runSpeed : walkSpeed;
      AnimInitToggle();
      TravelToPoint(startPosition);
      return;
    }
    if (!followPlayer) {
      StopInPlace();
      return;
    }
  }
  if (followPlayer && !orderedMove) {
    if (playerTransform && !ArrivedAt(playerTransform->position())) {
      AnimInitToggle();
      FollowStep();
    } else {
      StopInPlace();
    }
    return;
  }
  StopInPlace();  // following, but ordered to this spot: stand there
}

Coroutine AI::StandWatch() {
  while (true) {
    if (huntPlayer) {
      SpawnNPC();
      co_return;
    }
    if (Perceive())
      co_await StartCoroutine(AttackTarget());
    else
      QueryClosestTarget();
    // Also runs right after an attack ends, which starts the way back to the post or the player in
    // the same tick.
    WatchMove();
    if (animInit)
      co_await engine::NextFrame{};
    else
      co_await engine::WaitForSeconds{kTick};
  }
}

// [SECTION] Patrol

Coroutine AI::Patrol() {
  while (true) {
    if (huntPlayer) {
      SpawnNPC();
      co_return;
    }
    // A soldier without a route guards its startPosition instead. Here and below, Patrol starts
    // StandWatch without waiting and returns at once, so the two loops never steer the agent
    // together.
    if (!curWayPoint || !waypointGroup) {
      StartCoroutine(StandWatch());
      co_return;
    }
    const Vector3 w = curWayPoint->position();
    const float d = Vector3::Distance(w, myTransform->position());
    const int n = waypointGroup->IndexOf(curWayPoint.get());
    const bool last = n == waypointGroup->count() - 1;
    // The end of a one-time route, or a route of one waypoint, becomes the post: startPosition is
    // moved there because WatchMove returns to it.
    if (d < pickNextDestDist && ((patrolOnce && last) || waypointGroup->count() == 1)) {
      speedAmt = 0;
      startPosition = w;
      StartCoroutine(StandWatch());
      co_return;
    }
    if (d < pickNextDestDist && !(patrolOnce && last)) {
      curWayPoint = PickNextWaypoint(curWayPoint.get(), n);
      // A spawned soldier set to run does so only as far as its first waypoint and walks from
      // there on.
      if (spawned) walkOnPatrol = true;
    }
    if (Perceive()) {
      co_await StartCoroutine(AttackTarget());
    } else {
      QueryClosestTarget();
      if (attackTime < Now()) {
        // On reaching the ordered spot the soldier leaves its route for good and stands watch
        // there.
        if (orderedMove && !followPlayer) {
          if (!ArrivedAt(startPosition)) {
            speedAmt = runSpeed;
            TravelToPoint(startPosition);
          } else {
            StopInPlace();
            StartCoroutine(StandWatch());
            co_return;
          }
        } else if (!orderedMove && followPlayer) {
          FollowStep();
        } else {
          speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
          TravelToPoint(w);  // the waypoint read above: a new one is headed for next tick
        }
      }
    }
    co_await engine::WaitForSeconds{kTick};
  }
}

// [SECTION] Background routines

Coroutine AI::UpdateModelYaw() {
  // Forces one write at the start, even if the yaw already equals its goal, so the body's rotation
  // matches yawAmt.
  bool first = true;
  while (true) {
    // A positive stepInterval serves as the sign of movement. The body turns at 180 degrees a
    // second, so a movingYaw of 90 is reached in half a second.
    const float goal = stepInterval > 0 ? movingYaw : idleYaw;
    const float next = engine::Mathf::MoveTowards(yawAmt, goal, 180 * engine::Time::deltaTime());
    // Written only when it changes: a still body leaves the physics world's poses alone.
    if ((next != yawAmt || first) && objectWithAnims) {
      yawAmt = next;
      objectWithAnims->SetLocalRotation(engine::Quaternion::Euler(0, yawAmt, 0));
      first = false;
    }
    co_await engine::NextFrame{};
  }
}

Coroutine AI::PlayFootSteps() {
  while (true) {
    if (!footSteps.empty() && stepInterval > 0 && footstepsFx) {
      footstepsFx->pitch = 1;
      footstepsFx->volume = footStepVol;
      footstepsFx->clip = footSteps[static_cast<size_t>(
          engine::Random::Range(0, static_cast<int>(footSteps.size())))];
      footstepsFx->Play();
    }
    // A change of pace takes effect after the current interval has run out. While standing, the
    // loop checks every frame, so the first step sounds as soon as movement begins.
    if (stepInterval > 0)
      co_await engine::WaitForSeconds{stepInterval};
    else
      co_await engine::NextFrame{};
  }
}

}  // namespace outpost
