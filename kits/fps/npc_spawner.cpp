/*
 * Runs a timed loop that copies a template soldier and keeps a list of the copies. References in
 * that list that are still live, not spawnCount, are held against maxAlive, so a place opens once
 * RemoveNPC drops a soldier or its reference goes empty. spawnCount is never lowered here: it
 * numbers the copies and ends the loop at totalToSpawn.
 */
#include "kits/fps/npc_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "kits/fps/npc_brain.h"
#include "kits/fps/waypoint_group.h"

namespace kits::fps {

int NPCSpawner::aliveCount() const {
  return static_cast<int>(
      std::count_if(spawnedNpcs.begin(), spawnedNpcs.end(), [](const auto& n) { return bool(n); }));
}

void NPCSpawner::OnEnable() { StartCoroutine(SpawnLoop()); }

engine::Coroutine NPCSpawner::SpawnLoop() {
  co_await engine::WaitForSeconds{spawnDelay};
  while (totalToSpawn <= 0 || spawnCount < totalToSpawn) {
    if (aliveCount() < maxAlive && !SpawnNPC()) co_return;  // a broken template: stop trying
    // The wait also follows a pass that made nothing, so with the default of 5 a freed place can
    // stay open for up to five seconds.
    co_await engine::WaitForSeconds{spawnInterval};
  }
}

NPCBrain* NPCSpawner::SpawnNPC() {
  engine::GameObject* prefab = npcPrefab.get();
  if (!prefab || !prefab->GetComponent<NPCBrain>()) {
    engine::Log::Warning("npc spawner " + gameObject()->name + ": no soldier template to copy");
    return nullptr;
  }
  engine::Transform* t = transform();
  engine::GameObject* copy = engine::Instantiate(prefab, t->position(), t->rotation());
  // The count goes up before it is used, so the first copy of "Soldier" is "Soldier1".
  copy->name = prefab->name + std::to_string(++spawnCount);
  NPCBrain* npc = copy->GetComponent<NPCBrain>();
  // The copy must know its spawner and route before SetActive lets its components run.
  npc->PrepareSpawn(this, huntPlayer, waypointGroup.get(), firstWaypoint);
  copy->SetActive(true);
  npc->SpawnNPC();
  spawnedNpcs.emplace_back(npc);
  // Hunters run at the player; the others to their rally point on the route, when there is one.
  if (huntPlayer) {
    if (engine::GameObject* player = npc->PlayerObject())
      npc->GoToPosition(player->transform()->position(), true);
  } else if (engine::Transform* w = waypointGroup ? waypointGroup->At(firstWaypoint) : nullptr) {
    npc->GoToPosition(w->position(), true);
  }
  return npc;
}

void NPCSpawner::RemoveNPC(NPCBrain* npc) {
  // Empty references are swept out along with npc, so the list does not grow with dead entries.
  std::erase_if(spawnedNpcs, [npc](const auto& r) { return !r || r.get() == npc; });
}

void NPCSpawner::Reflect(engine::Reflector<NPCSpawner>& r) {
  r.Field("npcPrefab", &NPCSpawner::npcPrefab)
      .Field("huntPlayer", &NPCSpawner::huntPlayer)
      .Field("waypointGroup", &NPCSpawner::waypointGroup)
      .Field("firstWaypoint", &NPCSpawner::firstWaypoint)
      .Field("maxAlive", &NPCSpawner::maxAlive)
      .Field("totalToSpawn", &NPCSpawner::totalToSpawn)
      .Field("spawnedNpcs", &NPCSpawner::spawnedNpcs)
      .Field("spawnCount", &NPCSpawner::spawnCount)
      .Computed("aliveCount",
                [](const NPCSpawner& s) { return engine::Value::Int(s.aliveCount()); });
  r.Op("SpawnNPC", &NPCSpawner::SpawnOne);
}

}  // namespace kits::fps
