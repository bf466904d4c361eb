// NPCSpawner: makes soldiers at run time from a template (kept inactive in the scene) at its
// own position and rotation, while it is enabled: the first after spawnDelay, then one every
// spawnInterval while fewer than maxAlive of its soldiers live, up to totalToSpawn (0: no end).
// Each new soldier learns its spawner, whether it hunts the player, its route and first
// waypoint (it runs, standWatch off), starts, and is sent running to the player (hunters) or
// to the route's waypoint at list index firstWaypoint. A soldier that dies leaves its list.
// Leans on NPCBrain and WaypointGroup.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"

namespace kits::fps {

class NPCBrain;
class WaypointGroup;

class NPCSpawner : public engine::Component {
  OUTPOST_COMPONENT(NPCSpawner, engine::Component)

 public:
  // [SECTION] Scene-set
  engine::Ref<engine::GameObject> npcPrefab;  // the soldier template, inactive
  bool huntPlayer = false;
  engine::Ref<WaypointGroup> waypointGroup;
  int firstWaypoint = 1;
  float spawnDelay = 0.5f;
  float spawnInterval = 5;
  int maxAlive = 3;
  int totalToSpawn = 0;  // 0: no end

  // [SECTION] Runtime
  std::vector<engine::Ref<NPCBrain>> spawnedNpcs;  // alive and spawned here
  int spawnCount = 0;

  // Makes one soldier now; null when the template has no brain.
  NPCBrain* SpawnNPC();
  void SpawnOne() { SpawnNPC(); }  // the same, bound by name
  // A soldier of this spawner died (the damage component reports it).
  void RemoveNPC(NPCBrain* npc);
  int aliveCount() const;

  void OnEnable() override;
  static void Reflect(engine::Reflector<NPCSpawner>& r);

 private:
  engine::Coroutine SpawnLoop();
};

}  // namespace kits::fps
