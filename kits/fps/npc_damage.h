// NPCDamage: a soldier's hit points, on the soldier's root beside its brain; its colliders
// (hit boxes) pass hits to it as IDamageable. Every hit tells the brain when it was hit. A hit
// that comes when the soldier is already below 0.65 of its hit points, from an attacker it
// knows of and not from a blast, turns it on the attacker: the player (unless the soldier
// ignores friendly fire) or a soldier of another faction. At 0 hit points it dies: the death
// event (listeners set by the scene), the voice, agent, weapon and routines stop, the soldier
// leaves the registry and its spawner, falls (the body animator's "Dead") and its body goes
// after removeBodyAfter seconds. A mission's soldier health derives from it for the starting
// hit points and the hit and kill reports. Leans on NPCBrain, NPCRegistry and NPCSpawner.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "kits/fps/interactions.h"

namespace kits::fps {

class NPCBrain;

class NPCDamage : public engine::Component, public IDamageable {
  OUTPOST_COMPONENT(NPCDamage, engine::Component)

 public:
  static constexpr float kRetaliateBelow = 0.65f;  // of the starting hit points

  // [SECTION] Scene-set
  float hitPoints = 100;
  float removeBodyAfter = 12;          // seconds a body lies before it goes; negative: it stays
  float headHeight = 1.45f;            // hits above this (from the feet) strike the head
  std::string deadParameter = "Dead";  // bool on the body animator
  std::shared_ptr<engine::AudioClip> painSound, deathSound;
  engine::Event<> deathEvent;

  // [SECTION] Runtime
  float initialHitPoints = 0;
  bool dead = false;
  int hitsTaken = 0;
  engine::Ref<engine::GameObject> lastAttacker;
  float lastHitTime = -10;

  bool TakeDamage(const DamageInfo& hit) override;
  // A hit from nobody in particular (scene events, scenarios).
  void ApplyDamage(float amount);
  void Die();
  // Whether a hit struck the head (by its height on the body).
  bool IsHeadHit(const DamageInfo& hit) const;

  // What a mission's soldier health sets or hears of.
  virtual float StartingHitPoints() const { return hitPoints; }
  virtual void Damaged(const DamageInfo& /*hit*/, float /*dealt*/) {}
  virtual void Killed(const DamageInfo& /*hit*/) {}

  void Start() override;
  static void Reflect(engine::Reflector<NPCDamage>& r);

 private:
  void EnsureStarted();
  void Retaliate(NPCBrain& brain, const DamageInfo& hit);
  void Kill(const DamageInfo& hit);
  void Fall(NPCBrain* brain);
  void Say(const std::shared_ptr<engine::AudioClip>& clip, float pitch);
  NPCBrain* Brain();

  engine::Ref<NPCBrain> brain_;
  bool started_ = false;
};

}  // namespace kits::fps
