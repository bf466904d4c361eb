#include "kits/fps/npc_registry.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "kits/fps/fps_walker.h"

namespace kits::fps {

using engine::GameObject;
using engine::Vector3;

namespace {

// A quarter of the player's height: where soldiers aim at the player's body.
float PlayerAimHeight(const FPSWalker* walker) {
  if (!walker) return 1.8f * 0.25f;
  const float h = walker->capsule ? walker->capsule->height() : walker->CurrentHeight();
  return h * 0.25f;
}

}  // namespace

void NPCRegistry::Register(NPCBrain* npc) {
  if (npc && !Contains(npc)) Npcs.emplace_back(npc);
}

void NPCRegistry::Unregister(NPCBrain* npc) {
  std::erase_if(Npcs, [npc](const engine::Ref<NPCBrain>& r) { return !r || r.get() == npc; });
}

bool NPCRegistry::Contains(const NPCBrain* npc) const {
  return npc && std::any_of(Npcs.begin(), Npcs.end(),
                            [npc](const engine::Ref<NPCBrain>& r) { return r.get() == npc; });
}

FPSWalker* NPCRegistry::Walker(GameObject* player) {
  if (player_.get() != player) {
    player_ = player;
    walker_ = player ? player->GetComponent<FPSWalker>() : nullptr;
  }
  return walker_.get();
}

void NPCRegistry::FindClosestTarget(GameObject* npcObj, NPCBrain* npc, const Vector3& position,
                                    float range, int faction) {
  if (!npc) return;
  // The nearest soldier in range that this faction attacks; the earlier one wins a tie.
  NPCBrain* best = nullptr;
  const float rangeSq = range * range;
  float bestSq = rangeSq;
  for (const engine::Ref<NPCBrain>& ref : Npcs) {
    NPCBrain* s = ref.get();
    if (!s || s == npc || s->gameObject() == npcObj) continue;
    const float d = (s->transform()->position() - position).sqrMagnitude();
    if (d >= bestSq || !FactionAttacks(faction, s->Faction())) continue;
    best = s;
    bestSq = d;
  }
  if (GameObject* player = npc->PlayerObject()) {
    FPSWalker* walker = Walker(player);
    const float playerDist = Vector3::Distance(position, player->transform()->position());
    float playerRange = range;
    if (!npc->HeardPlayer() && walker) {
      if (walker->prone)
        playerRange = range * npc->SneakRangeMod() * 0.75f;
      else if (walker->crouched)
        playerRange = range * npc->SneakRangeMod();
    }
    const float bestDist = best ? std::sqrt(bestSq) : range;
    if (npc->HuntsPlayer() ||
        (faction != kAllyFaction && playerDist < playerRange && playerDist < bestDist)) {
      npc->SetTarget(player->transform(), nullptr, PlayerAimHeight(walker));
      return;
    }
  }
  if (!best) return;
  engine::Transform* t = best->transform();
  npc->SetTarget(t, best, best->EyeHeight());
  npc->SetLastVisibleTargetPosition(t->position() + t->up() * best->EyeHeight());
}

void NPCRegistry::MoveNpcs(const Vector3& point) {
  bool spoken = false;
  const std::vector<engine::Ref<NPCBrain>> list = Npcs;  // orders may change the list
  for (const engine::Ref<NPCBrain>& ref : list) {
    NPCBrain* s = ref.get();
    if (!s || s->LeadsPlayer() || s->Faction() != kAllyFaction ||
        !(s->FollowsPlayer() || s->OrderedMove()))
      continue;
    s->GoToPosition(point, true);
    s->SetFollowPlayer(false);
    if (spoken) continue;
    auto line1 = s->MoveToLine(1), line2 = s->MoveToLine(2);
    if (!line1 && !line2) continue;
    spoken = true;
    auto line = engine::Random::value() <= 0.5f ? line2 : line1;
    if (!line) line = line1 ? line1 : line2;
    const float pitch = engine::Random::Range(0.94f, 1.0f);
    if (engine::AudioSource* voice = s->VoiceSource()) {
      voice->clip = line;
      voice->pitch = pitch;
      voice->spatialBlend = 0;  // the order is heard flat, like a radio
      voice->Play();
    }
  }
}

NPCRegistry* NPCRegistry::Find() {
  GameObject* manager = GameObject::Find(kObjectName);
  return manager ? manager->GetComponent<NPCRegistry>() : nullptr;
}

void NPCRegistry::Reflect(engine::Reflector<NPCRegistry>& r) {
  r.Field("Npcs", &NPCRegistry::Npcs).Computed("count", [](const NPCRegistry& g) {
    return engine::Value::Int(static_cast<int64_t>(
        std::count_if(g.Npcs.begin(), g.Npcs.end(), [](const auto& n) { return bool(n); })));
  });
}

}  // namespace kits::fps
