// World: the running engine. Holds the loaded scenes, the clock, the started routines, the
// components' lifecycle lists and the systems (input, UI, physics, audio, rendering) that hook
// into each frame. One frame: clock, BeginFrame, Start, fixed steps, Update, routines,
// AfterUpdate, LateUpdate, Render, OnGUI, end of frame (destroys, then scene loads).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// A part of the engine that takes part in every frame. Every hook is optional.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void BeginFrame() {}             // after the clock moved: input, UI events
  virtual void FixedStep(float /*dt*/) {}  // after FixedUpdate: physics
  virtual void AfterUpdate() {}            // after Update and routines: animation, navigation
  virtual void AfterLateUpdate() {}        // audio, UI layout
  virtual void Render() {}                 // draw the frame
  virtual void BeginGUI() {}               // around the OnGUI pass
  virtual void EndGUI() {}
  virtual void EndFrame() {}      // after destroys and scene loads
  virtual void SceneChanged() {}  // a new scene became active
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code talks to (the last one made current; the newest by default).
  static World* Current();
  void MakeCurrent();

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }

  // [SECTION] Scenes
  Scene* activeScene() const { return active_.get(); }
  Scene* keptScene() const { return kept_.get(); }  // objects kept alive across loads
  std::vector<Scene*> loadedScenes() const;         // active first
  // Replaces the active scene: destroys its objects, then objects created until EndScene go into
  // the new scene and wake (Awake, OnEnable) together at EndScene.
  Scene* BeginScene(std::string name, int buildIndex);
  void EndScene();
  bool building() const { return building_ > 0; }
  Scene* SceneForNewRoots() const;
  void KeepAlive(GameObject* root);

  // [SECTION] Frames
  void Step(double unscaledDeltaTime);
  // Runs fn at the end of the current frame (or of the next one when called between frames).
  void AtEndOfFrame(std::function<void()> fn);
  void RunStartsNow() { RunPendingStarts(); }
  // The window's focus or minimised state changed: tells every enabled component of the loaded
  // scenes that is active in its hierarchy (OnApplicationFocus, OnApplicationPause).
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationPause(bool paused);

  // [SECTION] Systems
  template <class T>
  T* AddSystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    systems_.push_back({std::type_index(typeid(T)), std::move(s)});
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& e : systems_)
      if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.system.get());
    return nullptr;
  }

  // [SECTION] Used by GameObject and Component
  void ComponentAttached(Component* c);
  void Activate(Component* c);    // object became active in the hierarchy
  void Deactivate(Component* c);  // object left the active hierarchy
  void EnabledChanged(Component* c);
  void Destroy(class Object* o, float delay);
  void WakeTree(GameObject* root);  // Awake/OnEnable over an active subtree
  // A new subtree (a template copy) joins the world: registered first, then woken together.
  void AdoptTree(GameObject* root);
  // The object tree is about to change (an object created or re-parented, a component added).
  // While the world walks the tree calling out to components (OnDisable and OnDestroy as a
  // scene is torn down), that is a fault in the caller: an assertion in debug builds, an
  // error line in every build. The walk itself goes by index, so it never reads freed memory.
  void TreeChanging(const char* what);
  // Moves on with every change of the object tree (objects or components made, copied,
  // re-parented, reordered, freed; scenes replaced), so systems that keep views of a part of
  // the tree (the UI's draw order) can tell cheaply that nothing changed.
  uint64_t treeVersion() const { return treeVersion_; }

 private:
  struct Entry {
    std::shared_ptr<Lifeline> life;
    Component* comp;
  };
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<WorldSystem> system;
  };
  struct Delayed {
    std::weak_ptr<Lifeline> life;
    double at;
  };
  struct TreeWalk;
  void RunPendingStarts();
  template <class Fn>
  void ForEachLiveComponent(Fn fn);
  template <class Fn>
  void RunList(std::vector<Entry>& list, Fn fn);
  template <class Fn>
  void ForEachSystem(Fn fn);
  void FlushDestroys();
  void FreeObject(class Object* o);
  void ShutDownTree(GameObject* go);
  void UnloadActive();
  void Compact(std::vector<Entry>& list);

  TimeState time_;
  Scheduler scheduler_;
  Scheduler::Clock clock_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  int building_ = 0;
  std::vector<Entry> updaters_, fixedUpdaters_, lateUpdaters_, guiUsers_, pendingStart_;
  std::vector<SystemEntry> systems_;
  std::vector<std::shared_ptr<Lifeline>> toDestroy_;
  double fixedAccumulator_ = 0;
  std::vector<Delayed> delayed_;
  std::vector<std::function<void()>> endOfFrame_;
  bool deadEntries_ = false;
  int treeWalks_ = 0;  // teardown walks in progress
  uint64_t treeVersion_ = 0;
};

}  // namespace engine
