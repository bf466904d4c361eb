// NPCBrain: what the kit's NPC side asks of a computer-controlled soldier's brain. The NPC
// registry reads who a soldier is and hands it targets, the NPC attack component aims through
// it, the NPC damage component tells it of hits and ends it, spawners and move triggers give it
// orders, and the player's use action commands it. A game's soldier class derives from it and
// keeps its own fields; the kit never sees that class. The use action is offered on allies
// (faction 1) that may be commanded. Leans on engine/core and interactions.h.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/vector3.h"
#include "kits/fps/interactions.h"

namespace engine {
class Animator;
class AudioSource;
class Transform;
}  // namespace engine

namespace kits::fps {

class NPCRegistry;
class NPCSpawner;
class WaypointGroup;

// The factions soldiers fight in: 1 sides with the player, 2 fights the player and 1, 3 fights
// everybody else; any other number attacks the player but no soldier.
inline constexpr int kAllyFaction = 1;
// Whether a soldier of faction asking attacks soldiers of faction other.
constexpr bool FactionAttacks(int asking, int other) {
  switch (asking) {
    case 1:
      return other == 2 || other == 3;
    case 2:
      return other == 1 || other == 3;
    case 3:
      return other != 3;
    default:
      return false;
  }
}

class NPCBrain : public engine::Component, public IUsable {
  OUTPOST_COMPONENT(NPCBrain, engine::Component)

 public:
  // [SECTION] Who it is (the registry's query, the group order)
  virtual int Faction() const = 0;
  virtual float EyeHeight() const = 0;  // eyes above the root
  virtual bool HuntsPlayer() const = 0;
  virtual bool HeardPlayer() const = 0;
  virtual float SneakRangeMod() const = 0;  // on the range at which a crouching player is seen
  virtual bool LeadsPlayer() const = 0;     // ignores the group move order
  virtual bool FollowsPlayer() const = 0;
  virtual bool OrderedMove() const = 0;
  virtual bool FollowsOnUse() const = 0;  // the use action commands it
  virtual float ArrivalRadius() const = 0;
  // The player it knows of (the player's root), or null.
  virtual engine::GameObject* PlayerObject() const = 0;

  // [SECTION] Target (the registry's query and the damage component's retaliation)
  // target: a transform to attack; targetBrain: its brain when it is a soldier.
  virtual void SetTarget(engine::Transform* target, NPCBrain* targetBrain, float eyeHeight) = 0;
  virtual void SetLastVisibleTargetPosition(const engine::Vector3& p) = 0;

  // [SECTION] Aim (the attack component)
  virtual engine::Vector3 EyePosition() const = 0;
  virtual engine::Vector3 AimPoint() const = 0;  // where it last saw its target
  // The target is the player (body or leaning head) or a soldier whose brain is enabled.
  virtual bool TargetAlive() const = 0;
  virtual engine::GameObject* TargetObject() const = 0;
  // It sees or hears its target, or lost it so lately that it is still after it.
  virtual bool Engaged() const = 0;

  // [SECTION] Hits (the damage component)
  virtual bool IgnoresFriendlyFire() const = 0;
  virtual bool Damaged() const = 0;
  virtual void SetDamaged(bool on) = 0;
  virtual void SetAttackedTime(float now) = 0;
  virtual void SetPlayerAttacked() = 0;
  virtual engine::AudioSource* VoiceSource() const = 0;
  virtual engine::Animator* BodyAnimator() const = 0;
  virtual NPCRegistry* Registry() const = 0;
  virtual NPCSpawner* Spawner() const = 0;

  // [SECTION] Orders (the group order, move triggers, spawners, the use action)
  virtual void GoToPosition(const engine::Vector3& position, bool runToPos) = 0;
  virtual void SetFollowPlayer(bool on) = 0;
  virtual bool Followed() const = 0;  // on its way to a move trigger's goal
  virtual void SetFollowed(bool on) = 0;
  virtual void SetCancelRotate(bool on) = 0;
  // Turns to face a point for up to two seconds.
  virtual void TurnTowards(const engine::Vector3& position) = 0;
  // The voice lines of the group move order (either may be absent).
  virtual std::shared_ptr<engine::AudioClip> MoveToLine(int variant) const = 0;
  virtual void Command() = 0;  // the use action: follow or stay
  // Set by a spawner before the soldier wakes; then SpawnNPC starts it.
  virtual void PrepareSpawn(NPCSpawner* spawner, bool huntPlayer, WaypointGroup* route,
                            int firstWaypoint) = 0;
  virtual void SpawnNPC() = 0;

  // [SECTION] Cover (a soldier kit's cover routine)
  // While held, the brain's routines neither move the soldier nor fire: the cover routine has
  // its agent. Its sight test and the registry's query still run.
  void HoldForCover(bool on) { heldForCover_ = on; }
  bool HeldForCover() const { return heldForCover_; }

  // [SECTION] The use action
  bool CanUse(engine::GameObject* user) const override;
  void Use(engine::GameObject* user) override;

 private:
  bool heldForCover_ = false;
};

}  // namespace kits::fps
