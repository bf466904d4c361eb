/*
 * Keeps a list of meshes for one world and runs a Detour crowd on the last of them. Adding a mesh,
 * removing one or changing scene edits the list and then calls Activate, which rebuilds the crowd
 * only when the last mesh is a different one. Agents are held as bare pointers, so they have to be
 * removed before they die. Each frame AfterUpdate hands the scaled time to Step, which either
 * coasts the agents or steps the crowd over the time saved up.
 */
#include "engine/navigation/navigation_system.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace engine {
namespace {

// Avoidance quality levels, lowest first (sampling pattern of the velocity search).
void SetAvoidanceLevels(dtCrowd& crowd) {
  struct Level {
    unsigned char divs, rings, depth;
  };
  constexpr Level kLevels[4] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p;
    // Copying slot 0 first keeps Detour's values for the fields not set below.
    std::memcpy(&p, crowd.getObstacleAvoidanceParams(0), sizeof p);
    p.velBias = 0.5f;
    p.adaptiveDivs = kLevels[i].divs;
    p.adaptiveRings = kLevels[i].rings;
    p.adaptiveDepth = kLevels[i].depth;
    crowd.setObstacleAvoidanceParams(i, &p);
  }
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : world_(world) {}

NavigationSystem::~NavigationSystem() {
  // Agents let go while the crowd still exists; it is freed last.
  for (NavMeshAgent* a : agents_) a->Detach();
  agents_.clear();
  FreeCrowd();
}

NavigationSystem& NavigationSystem::Of(World& world) {
  if (auto* s = world.GetSystem<NavigationSystem>()) return *s;
  return *world.AddSystem(std::make_unique<NavigationSystem>(world));
}

NavigationSystem* NavigationSystem::Current() {
  World* w = World::Current();
  return w ? &Of(*w) : nullptr;
}

NavigationSystem* NavigationSystem::Find() {
  World* w = World::Current();
  return w ? w->GetSystem<NavigationSystem>() : nullptr;
}

// [SECTION] Meshes

int NavigationSystem::AddNavMesh(std::shared_ptr<const NavMeshData> mesh, const Object* owner) {
  // Handles start at 1, so 0 means nothing was added and removing it does nothing.
  if (!mesh) return 0;
  const int handle = nextHandle_++;
  MeshEntry e{handle, std::move(mesh), {}, owner != nullptr, world_.activeScene()};
  if (owner) e.owner = owner->lifeline();
  meshes_.push_back(std::move(e));
  Activate();
  return handle;
}

void NavigationSystem::RemoveNavMesh(int handle) {
  const auto before = meshes_.size();
  std::erase_if(meshes_, [&](const MeshEntry& e) { return e.handle == handle; });
  if (meshes_.size() != before) Activate();
}

void NavigationSystem::FreeCrowd() {
  if (crowd_) dtFreeCrowd(crowd_);
  crowd_ = nullptr;
}

void NavigationSystem::Activate() {
  std::shared_ptr<const NavMeshData> next = meshes_.empty() ? nullptr : meshes_.back().mesh;
  // With meshes A and B, removing A ends here and the crowd lives on; removing B makes A active
  // again.
  if (next == active_) return;
  // The order matters: agents unbind from a live crowd, and the crowd goes before active_, which
  // may hold the last reference to the mesh it was built on.
  for (NavMeshAgent* a : agents_) a->Unbind();
  FreeCrowd();
  active_ = std::move(next);
  if (!active_) return;
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, active_->mesh())) {
    Log::Warning("navigation: cannot set up the crowd; agents stay put");
    FreeCrowd();
    return;
  }
  SetAvoidanceLevels(*crowd_);
  toldFull_ = false;
  // Filter 1 walks nothing: agents whose area mask leaves out the walkable area.
  crowd_->getEditableFilter(1)->setIncludeFlags(0);
  for (NavMeshAgent* a : agents_) a->Bind();
}

// [SECTION] Agents

void NavigationSystem::AddAgent(NavMeshAgent* agent) {
  if (std::find(agents_.begin(), agents_.end(), agent) != agents_.end()) return;
  agents_.push_back(agent);
  // Without a crowd the agent waits in the list until Activate binds it.
  if (crowd_) agent->Bind();
}

void NavigationSystem::RemoveAgent(NavMeshAgent* agent) {
  auto it = std::find(agents_.begin(), agents_.end(), agent);
  if (it == agents_.end()) return;
  agent->Unbind();
  agents_.erase(it);
}

void NavigationSystem::WarnCrowdFull() {
  if (!toldFull_)
    Log::Warning("navigation: the crowd is full (" + std::to_string(kMaxAgents) +
                 " agents); more stay put");
  toldFull_ = true;
}

// [SECTION] Frames

int NavigationSystem::crowdStride() const {
  const auto n = static_cast<int>(agents_.size());
  // With the default of 24: up to 24 agents give 1, 25 to 48 give 2, and 49 or more give 3.
  return n <= fullRateAgents ? 1 : n <= 2 * fullRateAgents ? 2 : 3;
}

void NavigationSystem::Step(float dt) {
  if (!crowd_ || agents_.empty()) return;
  unstepped_ += dt;
  if (++framesSinceStep_ < crowdStride()) {
    for (NavMeshAgent* a : agents_) a->Coast(dt);
    return;
  }
  const float step = unstepped_;
  unstepped_ = 0;
  framesSinceStep_ = 0;
  for (NavMeshAgent* a : agents_) a->PreStep();
  // At zero time, as in a pause, agents still get PreStep, but the crowd is neither updated nor
  // counted.
  if (step <= 0) return;
  crowd_->update(step, nullptr);
  ++crowdSteps_;
  for (NavMeshAgent* a : agents_) a->PostStep(step);
}

void NavigationSystem::AfterUpdate() { Step(world_.time().deltaTime); }

void NavigationSystem::SceneChanged() {
  // Owned meshes go with their owners; loose ones with the scene they were added in.
  const Scene* active = world_.activeScene();
  const auto before = meshes_.size();
  std::erase_if(meshes_, [&](const MeshEntry& e) {
    if (e.owned) {
      auto life = e.owner.lock();
      // An owner counts as gone when its lifeline has expired or no longer has a target.
      return !life || !life->target;
    }
    return e.scene != active;
  });
  // Agents leave in their OnDisable; one that is no longer in a live hierarchy is dropped.
  std::vector<NavMeshAgent*> stale;
  // Collected first, because RemoveAgent erases from the list being walked. This also precedes
  // Activate, so stale agents are not bound to a new crowd.
  for (NavMeshAgent* a : agents_)
    if (a->destroyPending() || !a->isActiveAndEnabled()) stale.push_back(a);
  for (NavMeshAgent* a : stale) RemoveAgent(a);
  if (meshes_.size() != before) Activate();
}

}  // namespace engine
