// NavMeshSurface: the component a scene builder adds to make the scene's navigation mesh.
// BuildNavMesh collects the static geometry of the active scene (or of its own object's
// children), loads the cached mesh for it or bakes and caches one, and hands it to the
// world's navigation system for as long as the surface is enabled. It may be called while
// the scene is still being built, before any agent wakes.
// Leans on nav_mesh_loader.h, nav_geometry.h, navigation_system.h and component.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/navigation/nav_mesh_loader.h"
#include "engine/navigation/nav_settings.h"

namespace engine {

class NavigationSystem;

enum class CollectObjects { All, Children };

class NavMeshSurface : public Component {
  OUTPOST_COMPONENT(NavMeshSurface, Component)

 public:
  NavMeshSurface() = default;
  NavMeshSurface(const NavMeshSurface&) = default;  // settings only: a copy has no mesh yet
  ~NavMeshSurface() override;

  // [SECTION] Settings
  NavMeshBuildSettings settings;
  CollectObjects collectObjects = CollectObjects::All;
  int layerMask = ~0;    // object layers whose geometry counts
  bool useCache = true;  // look for (and write) the baked mesh in the cache folder

  // [SECTION] Building
  // False when nothing walkable came out (the previous mesh, if any, is kept).
  bool BuildNavMesh();
  // The same from a triangle soup given directly (three indices per triangle).
  bool BuildFromTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices);
  // Takes the mesh out of the world and forgets it.
  void RemoveData();

  const NavMeshData* data() const { return state_.data.get(); }
  NavMeshSource lastBuildSource() const { return state_.source; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<NavMeshSurface>& r);

 private:
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    std::shared_ptr<NavMeshData> data;
    NavMeshSource source = NavMeshSource::None;
    NavigationSystem* system = nullptr;
    int handle = 0;
  };
  bool Install(NavMeshLoad load);
  void Publish();
  void Withdraw();

  State state_;
};

}  // namespace engine
