// NPCRegistry: on the scene object named "NPC Manager", the list of the scene's soldiers in
// the order they registered. It answers a soldier's closest-target query (the nearest soldier
// its faction attacks, or the player when nearer and within a range that shrinks while the
// player crouches or lies prone unheard) and gives the group move order (every following or
// ordered ally runs to a point; one of them says so). The player's order reaches it as
// ISquadOrders. Soldiers leave the list when they die or are removed. The query reads the
// soldiers' positions once a frame (they move after the routines that ask, with the crowd) into
// a compact table, so each query is a tight scan. Leans on NPCBrain and FPSWalker.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "kits/fps/interactions.h"
#include "kits/fps/npc_brain.h"

namespace kits::fps {

class FPSWalker;

class NPCRegistry : public engine::Component, public ISquadOrders {
  OUTPOST_COMPONENT(NPCRegistry, engine::Component)

 public:
  static constexpr const char* kObjectName = "NPC Manager";

  // [SECTION] Runtime
  std::vector<engine::Ref<NPCBrain>> Npcs;  // every registered soldier, in order

  // Appends a soldier (once).
  void Register(NPCBrain* npc);
  // Takes a soldier out of the list (nothing when it is not in it).
  void Unregister(NPCBrain* npc);
  bool Contains(const NPCBrain* npc) const;
  // Reads the soldiers' positions again before the next query (after moving one by code).
  void Invalidate() { tableFrame_ = -1; }

  // The closest-target query: hands npc the nearest soldier within range that its faction
  // attacks (the earlier in the list on a tie), or the player when the player is nearer and
  // in range (always when npc hunts the player). Nothing changes when neither qualifies.
  void FindClosestTarget(engine::GameObject* npcObj, NPCBrain* npc, const engine::Vector3& position,
                         float range, int faction);
  // The group move order: every ally that follows the player or was ordered to move, unless it
  // leads the player, runs to point and stops following; the first with a line says it.
  void MoveNpcs(const engine::Vector3& point);
  void OrderMoveTo(const engine::Vector3& point) override { MoveNpcs(point); }

  // The registry on "NPC Manager", or null.
  static NPCRegistry* Find();

  static void Reflect(engine::Reflector<NPCRegistry>& r);

 private:
  FPSWalker* Walker(engine::GameObject* player);
  void RefreshTable();
  // The nearest soldier in the table that faction attacks (bestIndex_ its row).
  NPCBrain* Nearest(engine::GameObject* npcObj, NPCBrain* npc, const engine::Vector3& position,
                    float range, int faction);
  engine::Ref<engine::GameObject> player_;  // whose walker walker_ is
  engine::Ref<FPSWalker> walker_;
  // The live soldiers and where they stood, as of tableFrame_.
  std::vector<NPCBrain*> tableNpcs_;
  std::vector<float> tableX_, tableY_, tableZ_;  // apart, so the distances go four at a time
  std::vector<int> tableFactions_;
  std::vector<float> distances_;  // squared, from the asking soldier
  long long tableFrame_ = -1;
  size_t bestIndex_ = 0;
};

}  // namespace kits::fps
