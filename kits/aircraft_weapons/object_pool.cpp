/*
 * Keeps a list of inactive copies for each template, found by the address of the template's
 * Lifeline. Spawn takes a copy from the list or instantiates one and marks it with PoolMember;
 * Release follows that mark back to the right list.
 */
#include "kits/aircraft_weapons/object_pool.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/transform.h"

namespace kits {

namespace {

// Marks a copy handed out by the pool, and which template it is a copy of.
class PoolMember : public engine::Component {
  OUTPOST_COMPONENT(PoolMember, engine::Component)

 public:
  std::weak_ptr<engine::Lifeline> original;
};

struct FreeList {
  std::weak_ptr<engine::Lifeline> original;  // a freed template's slot must not serve a new one
  std::vector<engine::Ref<engine::GameObject>> copies;
};

std::unordered_map<const engine::Lifeline*, FreeList>& Pools() {
  static std::unordered_map<const engine::Lifeline*, FreeList> pools;
  return pools;
}

FreeList& ListFor(const engine::GameObject* original) {
  const std::shared_ptr<engine::Lifeline>& life = original->lifeline();
  FreeList& list = Pools()[life.get()];
  // The key is a bare address, which a new Lifeline may get once the old one is freed. The weak
  // pointer then no longer matches and the list starts empty.
  if (list.original.lock() != life) list = FreeList{life, {}};
  return list;
}

}  // namespace

engine::GameObject* ObjectPool::Spawn(const engine::GameObject* original,
                                      const engine::Vector3& position,
                                      const engine::Quaternion& rotation) {
  if (!original) return nullptr;
  FreeList& list = ListFor(original);
  while (!list.copies.empty()) {
    engine::GameObject* go = list.copies.back().get();
    // Taken off the list before it is enabled, so a Spawn made from its OnEnable cannot hand out
    // the same copy.
    list.copies.pop_back();
    // Copies die with their scene; those are skipped.
    if (!go || go->destroyPending() || go->activeSelf()) continue;
    // The pose comes before SetActive because OnEnable reads it: Explosion plays its sound there
    // and SmokeTrail starts its trail there.
    go->transform()->SetPositionAndRotation(position, rotation);
    go->SetActive(true);
    return go;
  }
  engine::GameObject* go = engine::Instantiate(original, position, rotation);
  if (!go) return nullptr;
  go->AddComponent<PoolMember>()->original = original->lifeline();
  if (!go->activeSelf()) go->SetActive(true);
  return go;
}

void ObjectPool::Release(engine::GameObject* go) {
  if (!go || go->destroyPending()) return;
  auto* member = go->GetComponent<PoolMember>();
  std::shared_ptr<engine::Lifeline> original = member ? member->original.lock() : nullptr;
  // Without a living template no Spawn could ask for this copy again, so it is destroyed like an
  // object that never came from the pool.
  if (!original || !original->target) {
    engine::Destroy(go);
    return;
  }
  // A second Release would otherwise list the copy twice, and two later Spawns could share it.
  if (!go->activeSelf()) return;  // already back
  go->SetActive(false);
  FreeList& list = ListFor(static_cast<engine::GameObject*>(original->target));
  list.copies.emplace_back(go);
}

bool ObjectPool::IsPooled(const engine::GameObject* go) {
  return go && go->GetComponent<PoolMember>() != nullptr;
}

int ObjectPool::FreeCount(const engine::GameObject* original) {
  if (!original) return 0;
  int n = 0;
  for (const auto& ref : ListFor(original).copies)
    if (ref && !ref->destroyPending() && !ref->activeSelf()) ++n;
  return n;
}

}  // namespace kits
