/*
 * Builds and searches the tree of scene objects. Creation puts the transform in first, links the
 * object under its parent or into a scene's roots, and only then reports it to the World. Activity
 * is cached in activeInHierarchy_ and pushed down the tree by SetActive, with the World delivering
 * the callbacks. The static queries share one walk over the loaded scenes that leaves out inactive
 * and destroy-pending branches.
 */
#include "engine/core/gameobject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Creation and attachment cannot go on without a World, so its absence ends the process; SetActive
// and the queries tolerate it.
World& RequireWorld() {
  World* w = World::Current();
  if (!w) {
    std::fprintf(stderr, "fatal: scene objects need a running World\n");
    std::abort();
  }
  return *w;
}
}  // namespace

GameObject::~GameObject() {
  // Children first, then components, transform last (others may ask for it on the way out).
  children_.clear();
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateInternal(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateInternal(std::string name, Transform* parent,
                                       std::unique_ptr<Transform> transform) {
  World& w = RequireWorld();
  w.TreeChanging("an object was created");
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->name = std::move(name);
  raw->SetTransform(std::move(transform));
  if (parent) {
    GameObject* p = parent->gameObject();
    raw->parent_ = p;
    // activeSelf_ starts true, so the parent's state alone decides: under an inactive parent the
    // new object starts inactive.
    raw->activeInHierarchy_ = p->activeInHierarchy_;
    p->children_.push_back(std::move(go));
  } else {
    Scene* s = w.SceneForNewRoots();
    raw->scene_ = s;
    s->roots_.push_back(std::move(go));
  }
  w.ComponentAttached(raw->transform_);
  return raw;
}

void GameObject::SetTransform(std::unique_ptr<Transform> t) {
  transform_ = t.get();
  t->gameObject_ = this;
  // The front slot is kept for the transform, because the destructor holds on to index 0 until
  // last.
  components_.insert(components_.begin(), std::move(t));
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  World& w = RequireWorld();
  w.TreeChanging("a component was added");
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  w.ComponentAttached(raw);
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  // Unchanged here means unchanged below, so the subtree is skipped: a child switched off by
  // itself stays off when its parent comes back on.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  World* w = World::Current();
  // While the World is building or this object awaits destruction, the flags still spread but no
  // callbacks run for this object.
  const bool notify = w && !w->building() && !destroyPending();
  // Indexed, with the size read again each time, because a callback may add components and
  // reallocate the vector.
  for (size_t i = 0; notify && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending()) continue;
    if (now)
      w->Activate(c);
    else
      w->Deactivate(c);
    if (activeInHierarchy_ != now)
      return;  // a callback flipped it back; that call finished the job
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

Component* GameObject::GetComponentByName(std::string_view className) const {
  for (const auto& c : components_)
    if (!c->destroyPending() && c->GetType().IsA(className)) return c.get();
  return nullptr;
}

void GameObject::SendMessage(std::string_view op, const OpArg& arg) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyPending()) c->Call(op, arg);
  }
}

std::string GameObject::Path() const {
  std::string p;
  // Climbs from leaf to root, prepending: "/Leaf", then "/Child/Leaf", then "/Root/Child/Leaf".
  for (const GameObject* g = this; g; g = g->parent_) p = "/" + g->name + p;
  return p;
}

// [SECTION] Queries

namespace {
// Visits parents before children; true from fn ends the whole walk, false only moves on to the
// next object.
template <class Fn>
bool Walk(GameObject* g, Fn& fn) {
  if (!g->activeInHierarchy() || g->destroyPending()) return false;
  if (fn(g)) return true;
  for (auto& c : g->children())
    if (Walk(c.get(), fn)) return true;
  return false;
}
template <class Fn>
void WalkLoaded(Fn fn) {
  World* w = World::Current();
  if (!w) return;
  for (Scene* s : w->loadedScenes())
    for (auto& r : s->roots())
      if (Walk(r.get(), fn)) return;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  // A path is split after its first name: "/UI/Panel/Close" gives first "UI" and rest
  // "Panel/Close", and the leading slash admits only roots. "UI/Panel" may start at any depth.
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    const bool fromRoot = path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    GameObject* found = nullptr;
    WalkLoaded([&](GameObject* g) {
      if (fromRoot && g->parent_) return false;
      if (g->name != first) return false;
      if (rest.empty()) {
        found = g;
        return true;
      }
      Transform* t = g->transform()->Find(rest);
      // The walk has not checked an object reached through the transform, so its activity is
      // tested here; on failure the search goes on to the next object whose name equals first.
      if (t && t->gameObject()->activeInHierarchy()) {
        found = t->gameObject();
        return true;
      }
      return false;
    });
    return found;
  }
  GameObject* found = nullptr;
  WalkLoaded([&](GameObject* g) {
    if (g->name != nameOrPath) return false;
    found = g;
    return true;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  WalkLoaded([&](GameObject* g) {
    if (g->tag != tag) return false;
    found = g;
    return true;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  WalkLoaded([&](GameObject* g) {
    if (g->tag == tag) out.push_back(g);
    // False keeps the walk going, so all matches are gathered.
    return false;
  });
  return out;
}

// [SECTION] Free functions

void Destroy(Object* o, float delay) {
  if (World* w = World::Current()) w->Destroy(o, delay);
}

void DontDestroyOnLoad(GameObject* o) {
  if (World* w = World::Current()) w->KeepAlive(o);
}

}  // namespace engine
