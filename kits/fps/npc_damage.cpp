/*
 * Takes hits off a soldier's hit points and carries out its death once. TakeDamage, ApplyDamage
 * and Die first make sure the starting hit points are set, and the dead flag turns away whatever
 * comes after death. TakeDamage may turn the brain on the attacker, then subtracts the hit and
 * either calls Kill or perhaps plays a pain sound. Kill tells the listeners, shuts down the
 * soldier's other components and disables the brain last.
 */
#include "kits/fps/npc_damage.h"

#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "kits/fps/fps_walker.h"
#include "kits/fps/npc_attack.h"
#include "kits/fps/npc_brain.h"
#include "kits/fps/npc_registry.h"
#include "kits/fps/npc_spawner.h"

namespace kits::fps {

namespace {
float Now() { return engine::Time::timeSinceLevelLoad(); }
}  // namespace

NPCBrain* NPCDamage::Brain() {
  if (!brain_) brain_ = GetComponent<NPCBrain>();
  return brain_.get();
}

void NPCDamage::Start() { EnsureStarted(); }

// A hit can arrive before Start has run. The flag then keeps the later Start from filling the hit
// points up again.
void NPCDamage::EnsureStarted() {
  if (started_) return;
  started_ = true;
  hitPoints = StartingHitPoints();
  initialHitPoints = hitPoints;
}

bool NPCDamage::IsHeadHit(const DamageInfo& hit) const {
  // Only the height above the root counts: with the root at 10, a hit at 11.5 is 1.5 up and passes
  // the default 1.45.
  return hit.point.y - transform()->position().y >= headHeight;
}

void NPCDamage::ApplyDamage(float amount) {
  DamageInfo hit;
  hit.amount = amount;
  // At the root the height is 0, so this doesn't count as a head hit while headHeight is above 0.
  hit.point = transform()->position();
  TakeDamage(hit);
}

bool NPCDamage::TakeDamage(const DamageInfo& hit) {
  EnsureStarted();
  if (dead) return false;
  NPCBrain* brain = Brain();
  const float now = Now();
  if (brain) {
    brain->SetAttackedTime(now);
    // Looks at the hit points before this hit. From 100, a first hit of 50 doesn't provoke the
    // soldier, but a second one does, as 50 is below 65.
    if (hitPoints < kRetaliateBelow * initialHitPoints && !brain->Damaged() &&
        !brain->HuntsPlayer() && hit.attacker && !hit.isExplosion())
      Retaliate(*brain, hit);
  }
  ++hitsTaken;
  lastHitTime = now;
  lastAttacker = hit.attacker;
  // What the hit really took: 30 against 20 left is reported as 20, though hitPoints goes to -10.
  const float dealt = std::min(hit.amount, std::max(hitPoints, 0.0f));
  hitPoints -= hit.amount;
  // Called after the subtraction and before Kill, so an override sees the new hit points and hears
  // of a fatal hit ahead of Killed.
  Damaged(hit, dealt);
  if (hitPoints <= 0)
    Kill(hit);
  else if (painSound && engine::Random::value() < 0.5f)
    Say(painSound, engine::Random::Range(0.9f, 1.05f));
  return true;
}

void NPCDamage::Retaliate(NPCBrain& brain, const DamageInfo& hit) {
  engine::GameObject* attacker = hit.attacker;
  if (attacker == brain.PlayerObject()) {
    // Leaves the damaged mark unset, so later hits come through here again.
    if (brain.IgnoresFriendlyFire()) return;
    const FPSWalker* walker = attacker->GetComponent<FPSWalker>();
    const float height =
        walker ? (walker->capsule ? walker->capsule->height() : walker->CurrentHeight()) : 1.8f;
    // Aims a quarter of the player's height up, 0.45 for the fallback of 1.8. PlayerAimHeight in
    // the registry uses the same rule; change both together.
    brain.SetTarget(attacker->transform(), nullptr, height * 0.25f);
    brain.SetPlayerAttacked();
    brain.SetDamaged(true);
    return;
  }
  NPCBrain* other = attacker->GetComponent<NPCBrain>();
  // Any other faction will do here, even one that FactionAttacks would not name as an enemy.
  if (!other || other == &brain || other->Faction() == brain.Faction()) return;
  brain.SetTarget(other->transform(), other, other->EyeHeight());
  brain.SetDamaged(true);
}

// Skips Damaged, the hit count and retaliation, but the death event and Killed still run.
void NPCDamage::Die() {
  DamageInfo hit;
  hit.point = transform()->position();
  EnsureStarted();
  if (!dead) Kill(hit);
}

void NPCDamage::Kill(const DamageInfo& hit) {
  // Set before the listeners run, so one that hurts or kills the soldier again is turned away and
  // Kill isn't entered twice.
  dead = true;
  engine::Log::Write("npc: " + gameObject()->name + " died" +
                     (hit.attacker ? " (hit by " + hit.attacker->name + ")" : ""));
  deathEvent.Invoke();
  Killed(hit);
  NPCBrain* brain = Brain();
  if (brain) {
    // Must come before the death sound, which plays through the same source and would be cut off.
    if (engine::AudioSource* voice = brain->VoiceSource()) voice->Stop();
    brain->StopAllCoroutines();
    if (NPCRegistry* registry = brain->Registry()) registry->Unregister(brain);
    if (NPCSpawner* spawner = brain->Spawner()) spawner->RemoveNPC(brain);
  }
  if (auto* agent = GetComponent<engine::NavMeshAgent>()) {
    agent->Stop();
    agent->SetEnabled(false);
  }
  // Disabling the weapon also drops its burst and hides the flash, through NPCAttack::OnDisable.
  if (auto* attack = GetComponent<NPCAttack>()) attack->SetEnabled(false);
  Fall(brain);
  if (deathSound) Say(deathSound, engine::Random::Range(0.92f, 1.0f));
  // Off last: the brain's fields stay readable to the death event's listeners above.
  if (brain) brain->SetEnabled(false);
  if (removeBodyAfter >= 0) engine::Destroy(gameObject(), removeBodyAfter);
}

void NPCDamage::Fall(NPCBrain* brain) {
  // The body lies where it fell: shots and the use action pass over it.
  for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true))
    c->SetEnabled(false);
  engine::Animator* animator = brain ? brain->BodyAnimator() : nullptr;
  if (animator && !deadParameter.empty() && animator->HasParameter(deadParameter))
    animator->SetBool(deadParameter, true);
}

void NPCDamage::Say(const std::shared_ptr<engine::AudioClip>& clip, float pitch) {
  NPCBrain* brain = Brain();
  engine::AudioSource* voice = brain ? brain->VoiceSource() : nullptr;
  if (!voice || !clip) return;
  voice->clip = clip;
  voice->pitch = pitch;
  // The registry's move order sets this same source to 0, so it has to be put back for a sound
  // placed in the world.
  voice->spatialBlend = 1;
  voice->Play();
}

void NPCDamage::Reflect(engine::Reflector<NPCDamage>& r) {
  r.Field("hitPoints", &NPCDamage::hitPoints)
      .Field("initialHitPoints", &NPCDamage::initialHitPoints)
      .Field("dead", &NPCDamage::dead)
      .Field("hitsTaken", &NPCDamage::hitsTaken)
      .Field("lastAttacker", &NPCDamage::lastAttacker)
      .Field("deathEvent", &NPCDamage::deathEvent);
  r.Op("ApplyDamage", &NPCDamage::ApplyDamage);
  r.Op("Die", &NPCDamage::Die);
}

}  // namespace kits::fps
