// NavigationSystem: the world's navigation. Holds the meshes that surfaces (or tests) added,
// the newest of which agents walk and queries use, and the crowd (DetourCrowd) that moves up
// to kMaxAgents agents. After Update and routines it steps the crowd with the frame's scaled
// time and moves the agents' objects. A large crowd is stepped less often, every second frame
// above fullRateAgents agents and every third above twice as many, each step covering the
// frames since; in between, the agents' objects move on at their velocity. Made on demand, one
// per world; a scene change drops what belonged to the old scene. Leans on DetourCrowd,
// world.h and nav_mesh_data.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_data.h"

class dtCrowd;

namespace engine {

class NavMeshAgent;
class Object;
class Scene;
struct Lifeline;

class NavigationSystem : public WorldSystem {
 public:
  static constexpr int kMaxAgents = 256;
  static constexpr float kMaxAgentRadius = 1.0f;

  explicit NavigationSystem(World& world);
  ~NavigationSystem() override;

  // The world's system, made on first use.
  static NavigationSystem& Of(World& world);
  // The current world's system, made on first use; null without a world.
  static NavigationSystem* Current();
  // The current world's system if it has one (never makes one).
  static NavigationSystem* Find();

  // [SECTION] Meshes
  // Makes mesh the one agents walk. With an owner the mesh lasts until RemoveNavMesh (the
  // owner's OnDisable) or the owner's end; without one, until the active scene changes.
  int AddNavMesh(std::shared_ptr<const NavMeshData> mesh, const Object* owner = nullptr);
  void RemoveNavMesh(int handle);
  const NavMeshData* navMesh() const { return active_.get(); }

  // [SECTION] Agents
  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);
  const std::vector<NavMeshAgent*>& agents() const { return agents_; }
  dtCrowd* crowd() const { return crowd_; }
  void WarnCrowdFull();  // one log line per crowd

  // Agents up to which the crowd is stepped every frame.
  int fullRateAgents = 24;
  // Frames one crowd step covers for the present number of agents (1, 2 or 3).
  int crowdStride() const;
  // Crowd steps since the start (for tests and benchmarks).
  long long crowdSteps() const { return crowdSteps_; }

  // Moves every agent by dt seconds (AfterUpdate does this with the frame's scaled time).
  void Step(float dt);

  void AfterUpdate() override;
  void SceneChanged() override;

 private:
  struct MeshEntry {
    int handle;
    std::shared_ptr<const NavMeshData> mesh;
    std::weak_ptr<Lifeline> owner;
    bool owned;
    const Scene* scene;  // for meshes without an owner: the scene they were added to
  };
  void Activate();  // rebuilds the crowd on the newest mesh and re-places the agents
  void FreeCrowd();

  World& world_;
  std::vector<MeshEntry> meshes_;
  std::shared_ptr<const NavMeshData> active_;
  dtCrowd* crowd_ = nullptr;
  std::vector<NavMeshAgent*> agents_;
  int nextHandle_ = 1;
  bool toldFull_ = false;
  float unstepped_ = 0;            // time the crowd has not been stepped for
  int framesSinceStep_ = 1 << 20;  // so the first frame steps
  long long crowdSteps_ = 0;
};

}  // namespace engine
