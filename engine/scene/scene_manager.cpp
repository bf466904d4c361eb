/*
 * Turns load requests into scene swaps over one static build list. LoadScene parks an index in the
 * current world's SceneLoader and queues one end-of-frame action, while LoadSceneAsync hands the
 * loader an operation that EndFrame advances a step per frame. Both paths finish in LoadNow, which
 * runs the entry's builder between BeginScene and EndScene. Loading needs a current world;
 * GetActiveScene answers with an empty SceneInfo when there is none.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
std::vector<SceneEntry>& List() {
  static std::vector<SceneEntry> list;
  return list;
}
int gReadFrames = 3;

// The loader is a system of the current world, created on first use, so pending loads belong to
// that world while the build list is shared.
SceneLoader& Loader() {
  World* w = World::Current();
  SceneLoader* l = w->GetSystem<SceneLoader>();
  if (!l) l = w->AddSystem(std::make_unique<SceneLoader>());
  return *l;
}

bool ValidIndex(int i, std::string_view what) {
  if (i >= 0 && i < static_cast<int>(List().size())) return true;
  Log::Error("scene " + std::string(what) + " is not in the build list; nothing loaded");
  return false;
}
}  // namespace

void SceneManager::SetBuildList(std::vector<SceneEntry> list) { List() = std::move(list); }
const std::vector<SceneEntry>& SceneManager::buildList() { return List(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(List().size()); }

// Linear search; with duplicate names the lowest position wins.
int SceneManager::BuildIndexOf(std::string_view name) {
  auto& l = List();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i].name == name) return static_cast<int>(i);
  return -1;
}

int SceneManager::FindBuildIndex(std::string_view nameOrPosition) {
  int n = 0;
  const char* begin = nameOrPosition.data();
  const char* end = begin + nameOrPosition.size();
  const auto [at, error] = std::from_chars(begin, end, n);
  // The number counts only if parsing used up the whole text. In a list of 3, "2" gives 2 and "7"
  // gives -1 even if a scene is called "7", while "2b" is looked up as a name.
  if (!nameOrPosition.empty() && at == end)  // digits past int's range name nothing
    return error == std::errc() && n >= 0 && n < sceneCountInBuildSettings() ? n : -1;
  return BuildIndexOf(nameOrPosition);
}

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
  return index >= 0 && index < static_cast<int>(List().size()) ? List()[index].name : "";
}

bool SceneManager::LoadNow(int buildIndex) {
  if (!ValidIndex(buildIndex, "at position " + std::to_string(buildIndex))) return false;
  World* w = World::Current();
  const SceneEntry& e = List()[buildIndex];
  w->BeginScene(e.name, buildIndex);
  // An entry without a builder still becomes the active scene, with nothing built into it.
  if (e.build) e.build();
  w->EndScene();
  Log::Write("scene loaded: " + e.name);
  return true;
}

void SceneManager::LoadScene(std::string_view name) {
  const int i = BuildIndexOf(name);
  if (i < 0) {
    Log::Error("scene '" + std::string(name) + "' is not in the build list; nothing loaded");
    return;
  }
  LoadScene(i);
}

void SceneManager::LoadScene(int buildIndex) {
  if (!ValidIndex(buildIndex, "at position " + std::to_string(buildIndex))) return;
  World* w = World::Current();
  SceneLoader& l = Loader();
  // A non-negative pendingIndex means an end-of-frame action is already queued. LoadScene(1) then
  // LoadScene(2) in one frame queues one action, which loads 2.
  const bool queued = l.pendingIndex >= 0;
  l.pendingIndex = buildIndex;
  if (queued) return;  // the queued action loads whatever was asked last
  w->AtEndOfFrame([&l] {
    const int i = l.pendingIndex;
    // Cleared before loading, so a LoadScene call made by the builder queues its own action
    // instead of taking this one as still waiting.
    l.pendingIndex = -1;
    if (i >= 0) LoadNow(i);
  });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int i = BuildIndexOf(name);
  if (i < 0) {
    Log::Error("scene '" + std::string(name) + "' is not in the build list; nothing loaded");
    return nullptr;
  }
  return LoadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!ValidIndex(buildIndex, "at position " + std::to_string(buildIndex))) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  Loader().Add(op);
  return op;
}

SceneInfo SceneManager::GetActiveScene() {
  World* w = World::Current();
  Scene* s = w ? w->activeScene() : nullptr;
  return s ? SceneInfo{s->name(), s->buildIndex()} : SceneInfo{};
}

// At least 1, because EndFrame divides by it. EndFrame reads it every frame, so a change also
// affects loads under way.
void SceneManager::SetBackgroundReadFrames(int frames) { gReadFrames = std::max(1, frames); }

void SceneLoader::Activate(AsyncOperation& op) {
  op.progress_ = 1.0f;
  op.done_ = true;
  SceneManager::LoadNow(op.buildIndex_);
}

void SceneLoader::EndFrame() {
  // Reading advances once per frame; activation waits for both the read and the permission.
  auto ops = ops_;
  for (auto& op : ops) {
    if (op->done_) continue;
    if (op->progress_ >= 0.9f && op->allowSceneActivation) {
      Activate(*op);
      continue;
    }
    // With 3 read frames progress goes 0.3, 0.6, 0.9, and the fourth EndFrame activates, since the
    // check above runs before the step.
    op->progress_ = std::min(0.9f, op->progress_ + 0.9f / static_cast<float>(gReadFrames));
    // Snaps a sum that rounding left just short of 0.9, which would otherwise cost one more frame.
    if (op->progress_ >= 0.9f - 1e-6f) op->progress_ = 0.9f;
  }
  std::erase_if(ops_, [](auto& op) { return op->done_; });
}

}  // namespace engine
