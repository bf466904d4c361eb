// Trigger volumes of the NPC side, each on an object with a trigger collider (on the "Ignore
// Raycast" layer, out of soldiers' sight). NPCMoveTrigger: the first time the player stands in
// it while its soldier is enabled and not on its way to another trigger's goal, it sends the
// soldier to the goal (running or not), plays one of its follow sounds on the soldier's voice
// and switches the next trigger of its chain on; once the soldier has arrived it turns it to
// the player and switches itself off. NPCActivationTrigger: the player entering it switches its
// objects on (soldiers placed inactive, spawners), once unless it is set to repeat.
// Leans on NPCBrain and FPSPlayer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace kits::fps {

class NPCBrain;

// Whether a collider belongs to the player character.
bool IsPlayerCollider(const engine::Collider* other);
// An object with a trigger box of size about centre, on "Ignore Raycast": where a volume of
// the kit goes.
engine::GameObject* TriggerVolume(const std::string& name, const engine::Vector3& centre,
                                  const engine::Vector3& size);

class NPCMoveTrigger : public engine::Component {
  OUTPOST_COMPONENT(NPCMoveTrigger, engine::Component)

 public:
  // [SECTION] Scene-set
  engine::Ref<NPCBrain> npcToMove;
  engine::Ref<engine::Transform> movePosition;  // the goal
  bool runToGoal = true;
  std::vector<std::shared_ptr<engine::AudioClip>> followSnds;
  float followVol = 0.7f;
  engine::Ref<engine::GameObject> nextMoveTrigger;

  // [SECTION] Runtime
  bool triggered = false;  // the soldier was sent
  bool arrived = false;

  void OnTriggerEnter(engine::Collider* other) override { OnTriggerStay(other); }
  void OnTriggerStay(engine::Collider* other) override;
  void Update() override;
  static void Reflect(engine::Reflector<NPCMoveTrigger>& r);

 private:
  void Send(NPCBrain& npc);
};

class NPCActivationTrigger : public engine::Component {
  OUTPOST_COMPONENT(NPCActivationTrigger, engine::Component)

 public:
  std::vector<engine::Ref<engine::GameObject>> objectsToActivate;
  bool repeat = false;
  bool triggered = false;

  void OnTriggerEnter(engine::Collider* other) override;
  static void Reflect(engine::Reflector<NPCActivationTrigger>& r);
};

}  // namespace kits::fps
