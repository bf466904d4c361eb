// SceneManager: the build list (position -> name -> builder) and scene loading by name or
// position. A load replaces the active scene (objects kept alive survive) at the end of the
// frame that asked for it. A background load reads for a few frames; its progress stops at 0.9
// while activation is held, and the scene activates at the end of the frame that allows it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace engine {

struct SceneEntry {
  std::string name;
  std::function<void()> build;  // creates the scene's objects and wires their references
};

// What the active scene is, as game code asks.
struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneLoader;
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  int buildIndex_ = -1;
};

class SceneManager {
 public:
  static void SetBuildList(std::vector<SceneEntry> list);
  static const std::vector<SceneEntry>& buildList();
  static int sceneCountInBuildSettings();
  static int BuildIndexOf(std::string_view name);  // -1 when not in the list
  // A build position written as digits, else a scene name; -1 when it names no scene.
  static int FindBuildIndex(std::string_view nameOrPosition);
  static std::string GetSceneNameByBuildIndex(int index);

  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static SceneInfo GetActiveScene();

  // Loads at once, between frames (host start-up, tests). False when the index is unknown.
  static bool LoadNow(int buildIndex);
  // Frames a background load takes to read a scene before it can activate.
  static void SetBackgroundReadFrames(int frames);
};

// Drives background loads once per frame; SceneManager adds it to the world on first use.
class SceneLoader : public WorldSystem {
 public:
  void EndFrame() override;
  void Add(std::shared_ptr<AsyncOperation> op) { ops_.push_back(std::move(op)); }
  static void Activate(AsyncOperation& op);
  int pendingIndex = -1;  // a load asked for this frame; a later ask in the same frame wins

 private:
  std::vector<std::shared_ptr<AsyncOperation>> ops_;
};

}  // namespace engine
