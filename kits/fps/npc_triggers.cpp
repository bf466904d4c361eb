/*
 * Turns the player's presence in trigger volumes into orders for soldiers and switches for
 * objects. NPCMoveTrigger works in two stages: OnTriggerStay sends the soldier and sets triggered,
 * then Update watches the distance to the goal and sets arrived. The soldier's followed flag links
 * triggers that share it: Send raises it, arrival clears it, and another trigger holds off in
 * between.
 */
#include "kits/fps/npc_triggers.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/npc_brain.h"

namespace kits::fps {

// The search goes up through the parents, so a collider on a child of the player's object counts
// as well.
bool IsPlayerCollider(const engine::Collider* other) {
  return other && other->gameObject()->GetComponentInParent<FPSPlayer>() != nullptr;
}

engine::GameObject* TriggerVolume(const std::string& name, const engine::Vector3& centre,
                                  const engine::Vector3& size) {
  engine::GameObject* g = engine::GameObject::Create(name);
  g->layer = kIgnoreRaycastLayer;
  g->transform()->SetPosition(centre);
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return g;
}

void NPCMoveTrigger::OnTriggerStay(engine::Collider* other) {
  if (triggered || !IsPlayerCollider(other)) return;
  NPCBrain* npc = npcToMove.get();
  // These refusals leave triggered unset, so a player who stays inside is tried again on later
  // calls, for instance once the soldier is enabled.
  if (!npc || !npc->isActiveAndEnabled() || npc->Followed()) return;
  Send(*npc);
}

void NPCMoveTrigger::Send(NPCBrain& npc) {
  triggered = true;
  if (movePosition) npc.GoToPosition(movePosition->position(), runToGoal);
  if (!followSnds.empty()) {
    const auto& clip = followSnds[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(followSnds.size())))];
    engine::AudioSource* voice = npc.VoiceSource();
    if (voice && clip) {
      voice->clip = clip;
      voice->volume = followVol;
      voice->pitch = engine::Random::Range(0.94f, 1.0f);
      voice->spatialBlend = 1;
      voice->Play();
    }
  }
  // The next trigger goes live while the soldier is still on its way; if it moves the same
  // soldier, the followed flag set below keeps it waiting until this one sees the arrival.
  if (nextMoveTrigger) nextMoveTrigger->SetActive(true);
  npc.SetFollowed(true);
  engine::Log::Write("npc: move trigger " + gameObject()->name + " sends " +
                     npc.gameObject()->name);
}

void NPCMoveTrigger::Update() {
  if (!triggered || arrived) return;
  NPCBrain* npc = npcToMove.get();
  if (!npc || !movePosition) return;
  if (engine::Vector3::Distance(npc->transform()->position(), movePosition->position()) >
      npc->ArrivalRadius())
    return;
  arrived = true;
  npc->SetCancelRotate(false);
  if (engine::GameObject* player = npc->PlayerObject())
    npc->TurnTowards(player->transform()->position());
  // This has to come before the object goes inactive: Update stops with it, and the soldier would
  // stay closed to other move triggers.
  npc->SetFollowed(false);
  gameObject()->SetActive(false);
}

void NPCMoveTrigger::Reflect(engine::Reflector<NPCMoveTrigger>& r) {
  r.Field("npcToMove", &NPCMoveTrigger::npcToMove)
      .Field("movePosition", &NPCMoveTrigger::movePosition)
      .Field("runToGoal", &NPCMoveTrigger::runToGoal)
      .Field("nextMoveTrigger", &NPCMoveTrigger::nextMoveTrigger)
      .Field("triggered", &NPCMoveTrigger::triggered)
      .Field("arrived", &NPCMoveTrigger::arrived);
}

void NPCActivationTrigger::OnTriggerEnter(engine::Collider* other) {
  // With repeat on, triggered still records the first entry but no longer blocks later ones.
  if ((triggered && !repeat) || !IsPlayerCollider(other)) return;
  triggered = true;
  for (const auto& o : objectsToActivate)
    if (o) o->SetActive(true);
  engine::Log::Write("npc: activation trigger " + gameObject()->name);
}

void NPCActivationTrigger::Reflect(engine::Reflector<NPCActivationTrigger>& r) {
  r.Field("objectsToActivate", &NPCActivationTrigger::objectsToActivate)
      .Field("repeat", &NPCActivationTrigger::repeat)
      .Field("triggered", &NPCActivationTrigger::triggered);
}

}  // namespace kits::fps
