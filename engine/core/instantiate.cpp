// Template copies: a deep copy of an object tree; references inside the tree are remapped to the
// copy through each class's registered reference fields and its RemapReferences hook.
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

// Copies an object tree in three steps: CopyTree builds a detached duplicate and records
// old-to-new pairs in the map, Remap redirects references in the finished duplicate, and
// InstantiateMapped hangs it under a parent or a scene and passes it to AdoptTree. Remapping waits
// for the full copy because a reference may point to an object copied later. Both Instantiate
// overloads go through this path.
std::unique_ptr<GameObject> GameObject::CopyTree(const GameObject& src, RefRemap& map) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  go->name = src.name;
  go->tag = src.tag;
  go->layer = src.layer;
  go->isStatic = src.isStatic;
  go->activeSelf_ = src.activeSelf_;
  map[src.lifeline().get()] = go.get();
  for (const auto& c : src.components_) {
    // Components awaiting destruction get neither a copy nor a map entry.
    if (c->destroyPending()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    if (!copy) {
      Log::Warning("'" + src.name + "': a " + c->GetType().name +
                   " cannot be copied; the copy goes without it");
      continue;
    }
    copy->gameObject_ = go.get();
    map[c->lifeline().get()] = copy.get();
    // The cached transform must point at the copy's own component; the cast holds because the
    // source's transform_ is this same component.
    if (c.get() == src.transform_) go->transform_ = static_cast<Transform*>(copy.get());
    go->components_.push_back(std::move(copy));
  }
  for (const auto& ch : src.children_) {
    if (ch->destroyPending()) continue;
    auto copy = CopyTree(*ch, map);
    copy->parent_ = go.get();
    go->children_.push_back(std::move(copy));
  }
  return go;
}

namespace {
void Remap(GameObject* g, const RefRemap& map) {
  for (const auto& c : g->components()) {
    for (const FieldInfo* f : c->GetType().AllFields())
      if (f->remap) f->remap(*c, map);
    c->RemapReferences(map);
  }
  for (const auto& ch : g->children()) Remap(ch.get(), map);
}
}  // namespace

GameObject* InstantiateMapped(const GameObject* original, Transform* parent, RefRemap& map) {
  if (!original) {
    Log::Warning("Instantiate was given nothing to copy");
    return nullptr;
  }
  World* w = World::Current();
  if (!w) return nullptr;
  w->TreeChanging("an object was copied");
  std::unique_ptr<GameObject> copy = GameObject::CopyTree(*original, map);
  // Only the root is renamed: "Crate" becomes "Crate(Clone)", while its children keep their names.
  copy->name += "(Clone)";
  // The move below empties copy, so the plain pointer is taken first.
  GameObject* raw = copy.get();
  Remap(raw, map);
  // Place it: the copy keeps the original's local values under the new parent (or at the root).
  if (parent) {
    raw->parent_ = parent->gameObject();
    parent->gameObject()->children_.push_back(std::move(copy));
  } else {
    Scene* s = w->SceneForNewRoots();
    raw->scene_ = s;
    s->roots_.push_back(std::move(copy));
  }
  w->AdoptTree(raw);
  return raw;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  RefRemap map;
  return InstantiateMapped(original, parent, map);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  RefRemap map;
  GameObject* g = InstantiateMapped(original, parent, map);
  // AdoptTree has already run when the pose is set; g is null if there was no original or no
  // current World.
  if (g) g->transform()->SetPositionAndRotation(position, rotation);
  return g;
}

}  // namespace engine
