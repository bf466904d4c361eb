/*
 * Keeps the last search result for each tag and searches again only when the frame or the current
 * world has changed or a held object has died. Callers share the kept list by reference.
 */
#include "kits/aircraft_weapons/target_cache.h"

#include <algorithm>
#include <map>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace kits {

namespace {
struct Entry {
  const engine::World* world = nullptr;
  long long frame = -1;
  std::vector<engine::Ref<engine::GameObject>> objects;
};
}  // namespace

const std::vector<engine::Ref<engine::GameObject>>& TargetCache::Tagged(const std::string& tag) {
  // Map nodes stay put when other tags are added, so a returned reference holds; a later call for
  // the same tag may refill the list behind it.
  static std::map<std::string, Entry, std::less<>> cache;
  Entry& e = cache[tag];
  const engine::World* world = engine::World::Current();
  const long long frame = engine::Time::frameCount();
  // A dead entry means a death this frame, or a new world at an old one's address.
  const bool stale = std::any_of(e.objects.begin(), e.objects.end(),
                                 [](const engine::Ref<engine::GameObject>& r) { return !r; });
  if (e.world != world || e.frame != frame || stale) {
    e.world = world;
    e.frame = frame;
    e.objects.clear();
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tag))
      e.objects.emplace_back(g);
  }
  return e.objects;
}

}  // namespace kits
