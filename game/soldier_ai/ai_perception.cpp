// AI perception: the watch and patrol routines' perception step, the sight and hearing test
// and the search that sends the soldier after its target.
#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "game/soldier_ai/ai.h"
#include "game/soldier_ai/ai_internal.h"
#include "kits/fps/fps_walker.h"
#include "kits/fps/fps_weapon.h"
#include "kits/fps/npc_ray.h"
#include "kits/fps/weapon_switcher.h"

namespace outpost {

using ai_detail::Now;
using engine::Transform;
using engine::Vector3;

// [SECTION] Who the target is

bool AI::TargetIsPlayer() const {
  return target && playerTransform && target.get() == playerTransform.get();
}

Transform* AI::LeanTransform() const {
  const kits::fps::FPSWalker* w = FPSWalker.get();
  return w && w->leanObj ? w->leanObj->transform() : nullptr;
}

bool AI::TargetIsLean() const {
  const Transform* lean = LeanTransform();
  return target && lean && target.get() == lean;
}

engine::CapsuleCollider* AI::PlayerCapsule() const {
  return FPSWalker ? FPSWalker->capsule.get() : nullptr;
}

float AI::PlayerAimHeight() const {
  const engine::CapsuleCollider* c = PlayerCapsule();
  return (c ? c->height() : 1.8f) * 0.25f;
}

void AI::TargetPlayer() {
  target = playerTransform;
  targetEyeHeight = PlayerAimHeight();
  TargetAIComponent = nullptr;
}

// [SECTION] The perception step of watch and patrol

bool AI::Perceive() {
  const float now = Now();
  attackRangeAmt = attackedTime + 6 > now ? 6 * attackRange : attackRange;
  engine::CapsuleCollider* capsule = PlayerCapsule();
  if (playerObj && playerObj->activeInHierarchy() && !collisionState && capsule) {
    for (const auto& c : colliders)
      if (c) engine::Physics::IgnoreCollision(c.get(), capsule);
    collisionState = true;
  }
  CanSeeTarget();
  return (target && targetVisible) || heardPlayer || heardTarget;
}

void AI::QueryClosestTarget() {
  if (RegistryComponent)
    RegistryComponent->FindClosestTarget(gameObject(), this, myTransform->position(),
                                         attackRangeAmt, factionNum);
}

// [SECTION] Sight and hearing

bool AI::ListenAndTrackLean(float now) {
  kits::fps::FPSWalker* walker = FPSWalker.get();
  const Vector3 eye = EyePosition();
  const Vector3 p = playerTransform->position() + upVec * PlayerAimHeight();
  const float dist = Vector3::Distance(eye, p);
  if (huntPlayer) {
    TargetPlayer();
  } else if (!heardPlayer) {
    const bool playerOrNone = !target || TargetIsPlayer() || TargetIsLean();
    if (!WeaponSwitcherComponent) LinkPlayer();  // the rig may have found the weapons since
    kits::fps::FPSWeapon* weapon =
        WeaponSwitcherComponent ? WeaponSwitcherComponent->CurrentWeaponComponent() : nullptr;
    if (now > walker->dropTime + 2.5f && dist < listenRange && playerOrNone && weapon) {
      CurrentWeaponComponent = weapon;
      if (now < weapon->shootStartTime + 2 && !weapon->silentShots) {
        if (TargetIsLean()) {
          targetEyeHeight = 0;
          pursueTarget = true;
        } else {
          TargetPlayer();
        }
        heardPlayer = true;
        timeout = now + 6;
        return true;
      }
    }
  }
  if (dist >= attackRangeAmt) return false;
  const float lean = std::fabs(walker->leanAmt);
  if (dist > 2 && lean > 0.1f && TargetIsPlayer() && (attackedTime + 6 > now || heardPlayer)) {
    target = LeanTransform();
    targetEyeHeight = 0;
  }
  if ((dist < 2 || lean < 0.1f) && TargetIsLean()) TargetPlayer();
  return false;
}

void AI::CanSeeTarget() {
  const float now = Now();
  if (spawnTime + 1 > now) return;
  if ((TargetAIComponent && !TargetAIComponent->enabled()) ||
      (target && !target->gameObject()->activeInHierarchy())) {
    TargetAIComponent = nullptr;
    target = nullptr;
    targetVisible = false;
    heardTarget = false;
    return;
  }
  if ((factionNum != kits::fps::kAllyFaction || playerAttacked) && PlayerCapsule() &&
      playerTransform) {
    if (ListenAndTrackLean(now)) return;  // just heard the player: the test ends there
  }
  if (!target || !(TargetIsPlayer() || TargetIsLean() ||
                   (TargetAIComponent && TargetAIComponent->enabled()))) {
    targetVisible = false;
    return;
  }
  const Vector3 eye = EyePosition();
  targetPos = target->position() + target->up() * targetEyeHeight;
  const Vector3 toTarget = targetPos - eye;
  targetDistance = toTarget.magnitude();
  targetDirection = toTarget.normalized();
  if (targetDistance > attackRangeAmt) {
    targetVisible = false;
    sightBlocked = true;
    return;
  }
  hits.clear();
  sightBlocked = false;
  // The back check comes before the ray: a player behind an unalerted soldier is not looked for.
  const bool sprinting = FPSWalker && FPSWalker->sprintActive;
  if (!huntPlayer && timeout < now && attackedTime + 6 <= now && TargetIsPlayer() && !heardPlayer &&
      !sprinting && Vector3::Dot(targetDirection, myTransform->forward()) < -0.45f) {
    playerIsBehind = true;
    sightBlocked = true;
    targetVisible = false;
    return;
  }
  playerIsBehind = false;
  if (!SightBlocked(eye)) {
    targetVisible = true;
    pursueTarget = TargetIsLean();
    return;
  }
  sightBlocked = true;
  if (TargetAIComponent && !huntPlayer && TargetAIComponent->attackTime > now &&
      Vector3::Distance(myTransform->position(), TargetAIComponent->transform()->position()) <
          listenRange) {
    heardTarget = true;
    timeout = now + 6;
  }
  targetVisible = false;
}

bool AI::SightBlocked(const Vector3& eye) {
  // Anything on the line but the soldier's own body and its target blocks, whatever order the
  // hits lie in: the player's body and leaning head too, unless the player is the target.
  engine::RaycastHit hit;
  const bool clear =
      engine::Physics::LineOfSight(eye, targetPos, myTransform.get(), target.get(), &hit,
                                   searchMask, engine::QueryTriggerInteraction::Collide);
  if (hit.collider) hits.push_back(hit);
  if (clear && hit.collider) attackHit = hit;
  return !clear;
}

void AI::SearchTarget(const Vector3& /*position*/) {
  if (!attackFinished) return;
  if (!TargetIsPlayer() && !TargetIsLean() &&
      !(TargetAIComponent && TargetAIComponent->enabled())) {
    damaged = false;
    timeout = 0;
    return;
  }
  if (huntPlayer) return;
  speedAmt = runSpeed;
  // The leaning head stands for the player: the search goes where the player is.
  CloseIn(TargetIsLean() ? playerTransform->position() : target->position());
}

void AI::CloseIn(const Vector3& position) {
  // The player is no agent the crowd could make room for: one that ran on to the player's
  // position would stand inside the player's body. Measured along the path too, so a wall
  // between still lets it go round to a door.
  if (agent && attackFinished && !HeldForCover() && agent->hasPath()) {
    const Vector3 me = myTransform->position();
    const float flat = Vector3::Distance({me.x, 0, me.z}, {position.x, 0, position.z});
    if (flat <= ai_detail::kStandOff && agent->RemainingAtMost(ai_detail::kStandOff + 0.5f)) {
      StopInPlace();
      return;
    }
    if (agent->RemainingAtMost(ai_detail::kWalkIn)) speedAmt = std::min(speedAmt, walkSpeed);
  }
  TravelToPoint(position);
}

}  // namespace outpost
