/*
 * Keeps one list of objects per tag and refreshes it on demand. FindTargetTag raises a list's
 * IsActive flag, and Update searches again for flagged tags and lowers the flag.
 */
#include "game/air_combat/ai_finder_pool.h"

#include <algorithm>

namespace outpost::SkyraidKit {

OUTPOST_REGISTER(AIFinderPool);
OUTPOST_REGISTER(BattleCenter);

void TargetCollector::SetTarget(const std::string& tag) {
  Targets.clear();
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tag))
    Targets.emplace_back(g);
}

void AIFinderPool::Reflect(engine::Reflector<AIFinderPool>& r) {
  r.Field("TargetTypeCount", &AIFinderPool::TargetTypeCount);
}

void AIFinderPool::Start() { Skyraid::AIPool = this; }

// A miss fills the new list at once but leaves it unflagged. A hit returns the list as last
// refreshed; the pool keeps ownership.
TargetCollector* AIFinderPool::FindTargetTag(const std::string& tag) {
  if (auto it = TargetList.find(tag); it != TargetList.end()) {
    it->second->IsActive = true;
    return it->second.get();
  }
  TargetList.emplace(tag, std::make_unique<TargetCollector>(tag));
  return nullptr;
}

void AIFinderPool::Update() {
  int count = 0;
  for (auto& [tag, collector] : TargetList) {
    if (!collector || !collector->IsActive) continue;
    collector->SetTarget(tag);
    collector->IsActive = false;
    ++count;
  }
  TargetTypeCount = std::max(TargetTypeCount, count);
}

void BattleCenter::Reflect(engine::Reflector<BattleCenter>& r) {
  r.Field("FixedFloor", &BattleCenter::FixedFloor);
}

}  // namespace outpost::SkyraidKit
