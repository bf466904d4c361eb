/*
 * Keeps the list of soldiers and picks whom each of them attacks. FindClosestTarget copies
 * positions and factions into a table the first time it is asked in a frame, has Nearest scan it,
 * then weighs the soldier found against the player and sets the winner on the asking brain.
 * MoveNpcs works on the list itself and sends the player's followers to a point.
 */
#include "kits/fps/npc_registry.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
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
  // Null and soldiers already listed are passed over, so each soldier stands in the list once.
  if (npc && !Contains(npc)) Npcs.emplace_back(npc);
  Invalidate();
}

void NPCRegistry::Unregister(NPCBrain* npc) {
  // Also sweeps out references whose soldier is gone.
  std::erase_if(Npcs, [npc](const engine::Ref<NPCBrain>& r) { return !r || r.get() == npc; });
  Invalidate();
}

// The arrays run in parallel: index i is the same soldier in each. Empty references are left out,
// so i need not match the place in Npcs. Positions are those at the time of the copy, so movement
// later in the frame isn't seen until the next refresh.
void NPCRegistry::RefreshTable() {
  tableFrame_ = engine::Time::frameCount();
  tableNpcs_.clear();
  tableX_.clear();
  tableY_.clear();
  tableZ_.clear();
  tableFactions_.clear();
  for (const engine::Ref<NPCBrain>& ref : Npcs)
    if (NPCBrain* s = ref.get()) {
      const Vector3 p = s->transform()->position();
      tableNpcs_.push_back(s);
      tableX_.push_back(p.x);
      tableY_.push_back(p.y);
      tableZ_.push_back(p.z);
      tableFactions_.push_back(s->Faction());
    }
  // Sized here because Nearest writes one distance per row without growing the array.
  distances_.resize(tableNpcs_.size());
}

bool NPCRegistry::Contains(const NPCBrain* npc) const {
  return npc && std::any_of(Npcs.begin(), Npcs.end(),
                            [npc](const engine::Ref<NPCBrain>& r) { return r.get() == npc; });
}

FPSWalker* NPCRegistry::Walker(GameObject* player) {
  // The component lookup is repeated only when a different player object is passed in.
  if (player_.get() != player) {
    player_ = player;
    walker_ = player ? player->GetComponent<FPSWalker>() : nullptr;
  }
  return walker_.get();
}

// Scans in two passes: squared distances for the whole table first, then the choice. Squares order
// the same way as distances, so no root is needed. The table must be fresh, as its raw pointers
// are used unchecked.
NPCBrain* NPCRegistry::Nearest(GameObject* npcObj, NPCBrain* npc, const Vector3& position,
                               float range, int faction) {
  const size_t n = tableNpcs_.size();
  const float *xs = tableX_.data(), *ys = tableY_.data(), *zs = tableZ_.data();
  float* d2 = distances_.data();
  for (size_t i = 0; i < n; ++i) {
    const float dx = xs[i] - position.x, dy = ys[i] - position.y, dz = zs[i] - position.z;
    d2[i] = dx * dx + dy * dy + dz * dz;
  }
  bool attacks[4];
  // Works out the answer for factions 0 to 3 once; other numbers are put to FactionAttacks one by
  // one in the loop.
  for (int f = 0; f < 4; ++f) attacks[f] = FactionAttacks(faction, f);
  const int* factions = tableFactions_.data();
  float bestSq = range * range;
  size_t best = n;
  for (size_t i = 0; i < n; ++i) {
    // With >= a soldier exactly at the range is out, and of two equally near the one earlier in
    // the table stays.
    if (d2[i] >= bestSq) continue;
    const int f = factions[i];
    if (!(f >= 0 && f < 4 ? attacks[f] : FactionAttacks(faction, f))) continue;
    NPCBrain* s = tableNpcs_[i];
    if (s == npc || s->gameObject() == npcObj) continue;
    best = i;
    bestSq = d2[i];
  }
  // Equals the table size when nobody was found, so it is an index only when the result isn't
  // null.
  bestIndex_ = best;
  return best < n ? tableNpcs_[best] : nullptr;
}

void NPCRegistry::FindClosestTarget(GameObject* npcObj, NPCBrain* npc, const Vector3& position,
                                    float range, int faction) {
  if (!npc) return;
  // The nearest soldier in range that this faction attacks; the earlier one wins a tie.
  if (tableFrame_ != engine::Time::frameCount()) RefreshTable();
  NPCBrain* best = Nearest(npcObj, npc, position, range, faction);
  // A faction changed since the table was made: look again, asking every soldier.
  if (best && best->Faction() != tableFactions_[bestIndex_]) {
    RefreshTable();
    best = Nearest(npcObj, npc, position, range, faction);
  }
  const float bestSq = best ? distances_[bestIndex_] : 0;
  if (GameObject* player = npc->PlayerObject()) {
    FPSWalker* walker = Walker(player);
    const float playerDist = Vector3::Distance(position, player->transform()->position());
    float playerRange = range;
    // A player who has been heard gets nothing from staying low. Otherwise, with a range of 40 and
    // a modifier of 0.5, a crouching player is noticed within 20 and a prone one within 15.
    if (!npc->HeardPlayer() && walker) {
      if (walker->prone)
        playerRange = range * npc->SneakRangeMod() * 0.75f;
      else if (walker->crouched)
        playerRange = range * npc->SneakRangeMod();
    }
    // With no soldier found, the full range stands in, so the player has nobody to beat.
    const float bestDist = best ? std::sqrt(bestSq) : range;
    // A hunter takes the player at any distance, whatever its faction. Others, allies excepted,
    // need the player to be within the range worked out above and nearer than the best soldier.
    if (npc->HuntsPlayer() ||
        (faction != kAllyFaction && playerDist < playerRange && playerDist < bestDist)) {
      npc->SetTarget(player->transform(), nullptr, PlayerAimHeight(walker));
      return;
    }
  }
  // With nothing found, the brain keeps the target it had.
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
    // Takes soldiers that follow the player and those already under a move order, so a new point
    // can redirect them.
    if (!s || s->LeadsPlayer() || s->Faction() != kAllyFaction ||
        !(s->FollowsPlayer() || s->OrderedMove()))
      continue;
    s->GoToPosition(point, true);
    s->SetFollowPlayer(false);
    // The whole group gets the order, but only the first soldier with a line to say speaks.
    if (spoken) continue;
    auto line1 = s->MoveToLine(1), line2 = s->MoveToLine(2);
    if (!line1 && !line2) continue;
    spoken = true;
    auto line = engine::Random::value() <= 0.5f ? line2 : line1;
    // The random pick may be the missing one of the two; the check above made sure that the other
    // exists.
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

// Looks the manager up by name on each call and gives null when the object or its registry
// component is absent.
NPCRegistry* NPCRegistry::Find() {
  GameObject* manager = GameObject::Find(kObjectName);
  return manager ? manager->GetComponent<NPCRegistry>() : nullptr;
}

void NPCRegistry::Reflect(engine::Reflector<NPCRegistry>& r) {
  // The count leaves out empty references, so it can be lower than the length of Npcs.
  r.Field("Npcs", &NPCRegistry::Npcs).Computed("count", [](const NPCRegistry& g) {
    return engine::Value::Int(static_cast<int64_t>(
        std::count_if(g.Npcs.begin(), g.Npcs.end(), [](const auto& n) { return bool(n); })));
  });
}

}  // namespace kits::fps
