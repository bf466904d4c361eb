/*
 * Owns the active scene and the scene of kept objects, and drives their components frame by frame.
 * Attaching registers a component in the lists for the hooks its type has; while a scene is being
 * built, waking waits for EndScene. Step then runs starts, fixed steps, updates, routines,
 * rendering and GUI in a fixed order. Destroy merely queues: objects are freed at the end of the
 * frame or around a scene change. The lists keep raw pointers beside lifelines, so a lifeline's
 * target must be checked before its component is touched.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
// The world made, stepped or made current last. The destructor takes the place back so that
// teardown callbacks see their own world.
World* gCurrent = nullptr;
constexpr int kMaxFixedSteps = 17;  // a third of a second of 0.02 s steps
}  // namespace

// Marks a walk over the object tree that calls out to components.
struct World::TreeWalk {
  // A counter rather than a flag, so overlapping walks end correctly. Copying is disabled because
  // a copy would lower the count twice. TreeChanging reads it.
  explicit TreeWalk(World& w) : world(w) { ++world.treeWalks_; }
  ~TreeWalk() { --world.treeWalks_; }
  TreeWalk(const TreeWalk&) = delete;
  TreeWalk& operator=(const TreeWalk&) = delete;
  World& world;
};

World::World() {
  gCurrent = this;
  active_ = std::make_unique<Scene>("Untitled", -1);
  kept_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  // The scheduler is given the address of a member, so the world has to stay at one place in
  // memory.
  scheduler_.SetClock(&clock_);
}

World::~World() {
  // Tear down like a quit: every object gets OnDisable / OnDestroy once.
  if (gCurrent != this) gCurrent = this;
  UnloadActive();
  if (kept_) {
    TreeWalk walk(*this);
    while (!kept_->roots_.empty()) {
      ShutDownTree(kept_->roots_.back().get());
      kept_->roots_.pop_back();
    }
  }
  scheduler_.Clear();
  // Systems go after both scenes, so they still exist while OnDisable and OnDestroy run.
  systems_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() { return gCurrent; }
void World::MakeCurrent() { gCurrent = this; }

std::vector<Scene*> World::loadedScenes() const { return {active_.get(), kept_.get()}; }

Scene* World::SceneForNewRoots() const { return active_.get(); }

// [SECTION] Scenes

void World::UnloadActive() {
  if (!active_) return;
  ++treeVersion_;
  TreeWalk walk(*this);
  // Parents first, in hierarchy order, as the scene is torn down.
  for (size_t i = 0; i < active_->roots_.size(); ++i) ShutDownTree(active_->roots_[i].get());
  // Runs after the shutdown callbacks, so routines they started are stopped too, and before the
  // clear below frees the components.
  for (auto& root : active_->roots_) {
    std::vector<GameObject*> stack{root.get()};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      for (auto& c : g->components_) scheduler_.StopAllOf(c.get());
      for (auto& ch : g->children_) stack.push_back(ch.get());
    }
  }
  active_->roots_.clear();
  // The update lists still hold entries for the freed components; this asks Step to compact them.
  deadEntries_ = true;
  // Destroys queued for objects that went with the scene have nothing left to free.
  std::erase_if(toDestroy_, [](auto& life) { return life->target == nullptr; });
}

// Must be paired with EndScene. The old scene goes first, and raising building_ lets the new tree
// be filled without any Awake running on a half-built scene.
Scene* World::BeginScene(std::string name, int buildIndex) {
  UnloadActive();
  FlushDestroys();
  active_ = std::make_unique<Scene>(std::move(name), buildIndex);
  active_->loadTime = time_.time;
  ++building_;
  return active_.get();
}

void World::EndScene() {
  if (building_ > 0) --building_;
  // Builds can nest; the wake-up belongs to the outermost EndScene.
  if (building_ > 0) return;
  // Every active object wakes: Awake then OnEnable per component, in hierarchy order.
  std::vector<GameObject*> roots;
  // A copy, because an Awake may add roots or move one to the kept scene, changing the vector.
  // Components added once building has ended are woken by ComponentAttached.
  for (auto& r : active_->roots_) roots.push_back(r.get());
  for (GameObject* r : roots) WakeTree(r);
  ForEachSystem([&](WorldSystem& s) { s.SceneChanged(); });
}

void World::KeepAlive(GameObject* root) {
  if (!root) return;
  if (root->parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects: " + root->name);
    return;
  }
  Scene* from = root->scene_;
  if (!from || from == kept_.get()) return;
  auto& roots = from->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == root; });
  if (it == roots.end()) return;
  ++treeVersion_;
  // Moves ownership without any callback. The early return above ensures that the two vectors
  // differ, so the iterator is still valid for the erase.
  kept_->roots_.push_back(std::move(*it));
  roots.erase(it);
  root->scene_ = kept_.get();
}

void World::WakeTree(GameObject* go) {
  if (!go->activeInHierarchy_) return;
  // Components added by an Awake land at the end and are woken by Attach itself.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (!c->destroyPending()) Activate(c);
    if (!go->activeInHierarchy_) return;  // an Awake switched the object off
  }
  // Indexing tolerates children added by a callback. Meeting an already woken component again is
  // harmless, since Activate checks its flags.
  for (size_t i = 0; i < go->children_.size(); ++i) WakeTree(go->children_[i].get());
}

void World::AdoptTree(GameObject* root) {
  // Holds back Activate while the subtree is registered, so no Awake runs before the active flags
  // below it are set.
  ++building_;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // A parent leaves the stack before its children are pushed, so its own flag is already up to
    // date here.
    g->activeInHierarchy_ = g->activeSelf_ && (!g->parent_ || g->parent_->activeInHierarchy_);
    for (auto& c : g->components_) ComponentAttached(c.get());
    for (auto& ch : g->children_) stack.push_back(ch.get());
  }
  --building_;
  if (!building()) WakeTree(root);
}

// [SECTION] Component lifecycle

void World::ComponentAttached(Component* c) {
  Entry e{c->lifeline(), c};
  const TypeInfo& t = c->GetType();
  // Disabled components are listed too; RunList checks their state on each pass, so switching one
  // on or off leaves the lists alone.
  if (t.hasUpdate) updaters_.push_back(e);
  if (t.hasFixedUpdate) fixedUpdaters_.push_back(e);
  if (t.hasLateUpdate) lateUpdaters_.push_back(e);
  if (t.hasOnGUI) guiUsers_.push_back(e);
  if (!building() && c->gameObject()->activeInHierarchy()) Activate(c);
}

void World::Activate(Component* c) {
  // Flags are set before the callbacks, so a callback that leads back here cannot run them twice.
  // Awake runs even on a disabled component; OnEnable waits until it is enabled.
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (c->destroyPending() || !c->gameObject()->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    c->OnEnable();
    // Start is queued at most once at a time. If the component is disabled before its turn,
    // RunPendingStarts clears the mark and the next enable queues it again.
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      pendingStart_.push_back({c->lifeline(), c});
    }
  }
}

void World::Deactivate(Component* c) {
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  // A routine stops when its object leaves the active hierarchy.
  scheduler_.StopAllOf(c);
}

// Unlike Deactivate, switching off just the component leaves its routines running.
void World::EnabledChanged(Component* c) {
  if (building() || !c->gameObject()->activeInHierarchy()) return;
  if (c->enabled_)
    Activate(c);
  else if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
}

// Gathered first, so a component that reacts by switching objects or loading a scene cannot
// change the list being walked; one that is gone by its turn is skipped.
template <class Fn>
void World::ForEachLiveComponent(Fn fn) {
  std::vector<Ref<Component>> found;
  std::vector<GameObject*> stack;
  for (Scene* s : loadedScenes())
    if (s)
      for (const auto& r : s->roots()) stack.push_back(r.get());
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    // Skips the whole branch, since children of an inactive object are inactive as well.
    if (!go->activeInHierarchy() || go->destroyPending()) continue;
    for (const auto& c : go->components())
      if (c->enabled() && !c->destroyPending()) found.emplace_back(c.get());
    for (const auto& ch : go->children()) stack.push_back(ch.get());
  }
  for (const Ref<Component>& c : found)
    if (Component* live = c.get(); live && live->isActiveAndEnabled()) fn(live);
}

void World::SendApplicationFocus(bool hasFocus) {
  ForEachLiveComponent([hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void World::SendApplicationPause(bool paused) {
  ForEachLiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::RunPendingStarts() {
  // The size is read again each turn, so components enabled by a Start get theirs in the same
  // pass. The entry is copied because the vector may reallocate meanwhile.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Entry e = pendingStart_[i];
    if (!e.life->target) continue;
    Component* c = e.comp;
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled() || c->destroyPending()) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

template <class Fn>
void World::RunList(std::vector<Entry>& list, Fn fn) {
  const size_t n = list.size();  // components added during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    const Entry& e = list[i];
    // Dead entries stay in place until Step compacts the lists, so indices do not shift during a
    // pass.
    if (!e.life->target) continue;
    Component* c = e.comp;
    if (c->started_ && c->enableCalled_ && !c->destroyPending()) fn(c);
  }
}

// [SECTION] Frames

template <class Fn>
void World::ForEachSystem(Fn fn) {
  // By index: a hook may add a system (one made on first use), which then joins at once.
  for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i].system);
}

void World::Step(double unscaledDt) {
  MakeCurrent();
  if (unscaledDt < 0) unscaledDt = 0;
  // The cap and time scale affect game time, not unscaled time. With a 0.5 s frame, a maximum of
  // 0.1 and a scale of 0.5, deltaTime is 0.05 and unscaledDeltaTime 0.5.
  const double capped = std::min<double>(unscaledDt, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = static_cast<float>(unscaledDt);
  time_.deltaTime = static_cast<float>(capped * time_.timeScale);
  time_.unscaledTime += unscaledDt;
  time_.time += capped * time_.timeScale;
  // The first frame seeds the average; later ones add a fifth of the new value: 0.02 followed by
  // 0.03 gives 0.022.
  time_.smoothDeltaTime = time_.frameCount == 0
                              ? time_.deltaTime
                              : time_.smoothDeltaTime * 0.8f + time_.deltaTime * 0.2f;
  ++time_.frameCount;
  clock_ = {time_.time, time_.unscaledTime, time_.frameCount};

  ForEachSystem([&](WorldSystem& s) { s.BeginFrame(); });
  RunPendingStarts();

  // Fixed steps from the time this frame added, as many as it needs, capped.
  fixedAccumulator_ += capped * time_.timeScale;
  int steps = 0;
  const double fdt = time_.fixedDeltaTime;
  // With 0.05 s gathered and 0.02 s steps, two run and 0.01 carries over. The small tolerance
  // keeps rounding from delaying a step that is due.
  while (fdt > 0 && fixedAccumulator_ + 1e-9 >= fdt && steps < kMaxFixedSteps) {
    fixedAccumulator_ -= fdt;
    time_.fixedTime += fdt;
    time_.inFixedStep = true;
    RunList(fixedUpdaters_, [](Component* c) { c->FixedUpdate(); });
    ForEachSystem([&](WorldSystem& s) { s.FixedStep(static_cast<float>(fdt)); });
    time_.inFixedStep = false;
    ++steps;
  }
  // Drops the backlog at the cap, so one slow frame does not burden the following ones with
  // catch-up steps.
  if (steps == kMaxFixedSteps) fixedAccumulator_ = 0;
  // Components enabled during the fixed steps get their Start before this frame's Update.
  RunPendingStarts();

  RunList(updaters_, [](Component* c) { c->Update(); });
  // Routines resume between Update and LateUpdate, so LateUpdate sees what both have done.
  scheduler_.ResumeDue(clock_);
  ForEachSystem([&](WorldSystem& s) { s.AfterUpdate(); });
  RunList(lateUpdaters_, [](Component* c) { c->LateUpdate(); });
  ForEachSystem([&](WorldSystem& s) { s.AfterLateUpdate(); });
  ForEachSystem([&](WorldSystem& s) { s.Render(); });
  ForEachSystem([&](WorldSystem& s) { s.BeginGUI(); });
  RunList(guiUsers_, [](Component* c) { c->OnGUI(); });
  ForEachSystem([&](WorldSystem& s) { s.EndGUI(); });

  // End of frame: timed destroys, destroys, then scene loads.
  for (auto& d : delayed_)
    if (auto l = d.life.lock(); l && l->target && time_.time + 1e-9 >= d.at) Destroy(l->target, 0);
  // Entries that just fired leave here because their target is now pending, as do those whose
  // object has already gone.
  std::erase_if(delayed_, [&](const Delayed& d) {
    auto l = d.life.lock();
    return !l || !l->target || l->target->destroyPending();
  });
  FlushDestroys();
  while (!endOfFrame_.empty()) {
    // Taken out first, since an action may queue another; the loop runs that one in this frame
    // too, after the destroys in between.
    auto actions = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& fn : actions) fn();
    FlushDestroys();
  }
  ForEachSystem([&](WorldSystem& s) { s.EndFrame(); });
  if (deadEntries_) {
    for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_, &guiUsers_}) Compact(*list);
    deadEntries_ = false;
  }
}

void World::AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

void World::Compact(std::vector<Entry>& list) {
  std::erase_if(list, [](const Entry& e) { return !e.life->target; });
}

// [SECTION] Destruction

void World::Destroy(Object* o, float delay) {
  if (!o || o->destroyPending_) return;
  if (Component* c = o->AsComponent(); c && c->GetType().IsA(Transform::StaticType())) {
    Log::Warning("a transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  if (delay > 0) {
    // The deadline is in scaled time: a delay of 2 at time 10 falls due at 12, and a time scale of
    // 0 holds it back.
    delayed_.push_back({o->lifeline(), time_.time + delay});
    return;
  }
  // The mark turns repeated calls into no-ops. The object itself remains until FlushDestroys.
  o->destroyPending_ = true;
  toDestroy_.push_back(o->lifeline());
}

void World::TreeChanging(const char* what) {
  ++treeVersion_;
  if (treeWalks_ == 0) return;
  Log::Error(std::string("the object tree changed while the world tore it down (") + what +
             "); do it before the scene unloads or after");
  assert(treeWalks_ == 0 && "the object tree changed while the world tore it down");
}

void World::ShutDownTree(GameObject* go) {
  // Runs callbacks without freeing anything. On one object, each OnDisable comes before the first
  // OnDestroy, then the children follow. Components that never woke get no OnDestroy.
  go->destroyPending_ = true;
  auto& comps = go->components_;
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    c->destroyPending_ = true;
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i]->awoken_) comps[i]->OnDestroy();
  for (size_t i = 0; i < go->children_.size(); ++i) ShutDownTree(go->children_[i].get());
}

void World::FreeObject(Object* o) {
  deadEntries_ = true;
  ++treeVersion_;
  if (GameObject* go = o->AsGameObject()) {
    {
      // The guard covers just the callbacks; it is released before the erase below changes the
      // tree.
      TreeWalk walk(*this);
      ShutDownTree(go);
    }
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      for (auto& c : g->components_) scheduler_.StopAllOf(c.get());
      for (auto& ch : g->children_) stack.push_back(ch.get());
    }
    auto& siblings = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == go; });
    if (it != siblings.end()) siblings.erase(it);  // frees the subtree
    return;
  }
  auto* c = static_cast<Component*>(o);
  GameObject* owner = c->gameObject();
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  // Stops routines started by the callbacks above as well, while the component still exists.
  scheduler_.StopAllOf(c);
  auto& comps = owner->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);
}

void World::FlushDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!toDestroy_.empty()) {
    // Callbacks may append to toDestroy_ while the batch is walked, so the batch is a separate
    // vector and new entries wait for the next round.
    auto batch = std::move(toDestroy_);
    toDestroy_.clear();
    // What went with an ancestor freed earlier in the batch has a cleared lifeline.
    for (auto& life : batch)
      if (life->target) FreeObject(life->target);
  }
}

}  // namespace engine
