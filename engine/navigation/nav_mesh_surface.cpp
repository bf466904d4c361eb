/*
 * Ties a built mesh to the life of a component. Both build methods end in Install, which stores
 * the mesh and calls Publish; OnEnable and OnDisable call Publish and Withdraw again as the
 * component's state changes. A nonzero handle in state_ means the mesh is registered with
 * state_.system.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/navigation_system.h"

namespace engine {

OUTPOST_REGISTER(NavMeshSurface);

NavMeshSurface::~NavMeshSurface() { Withdraw(); }

bool NavMeshSurface::BuildNavMesh() {
  World* world = World::Current();
  if (!world || !world->activeScene()) return false;
  NavGeometry geometry;
  NavCollectFilter filter;
  filter.layerMask = layerMask;
  if (collectObjects == CollectObjects::Children) filter.root = gameObject();
  CollectStaticGeometry(*world->activeScene(), filter, geometry);
  return Install(LoadOrBakeNavMesh(geometry, settings, useCache));
}

bool NavMeshSurface::BuildFromTriangles(const std::vector<Vector3>& vertices,
                                        const std::vector<int>& indices) {
  NavGeometry geometry{vertices, indices};
  return Install(LoadOrBakeNavMesh(geometry, settings, useCache));
}

// The order matters: Withdraw needs the old handle, and Publish does nothing while one is set. A
// load without data returns before either, leaving the old mesh registered.
bool NavMeshSurface::Install(NavMeshLoad load) {
  if (!load.data) return false;
  Withdraw();
  state_.data = std::move(load.data);
  state_.source = load.source;
  Publish();
  return true;
}

void NavMeshSurface::RemoveData() {
  Withdraw();
  state_.data.reset();
  state_.source = NavMeshSource::None;
}

// In the world while the surface lives in an active hierarchy, woken or still being built.
void NavMeshSurface::Publish() {
  if (!state_.data || state_.handle || !enabled() || !gameObject() ||
      !gameObject()->activeInHierarchy())
    return;
  // Remembered because the handle belongs to this system, and Current() may name another one, or
  // none, by the time of Withdraw. With no system yet, the mesh stays in state_ until a later
  // Publish.
  state_.system = NavigationSystem::Current();
  if (state_.system) state_.handle = state_.system->AddNavMesh(state_.data, this);
}

// Harmless to repeat: the handle is cleared, so a disable followed by destruction removes the mesh
// once.
void NavMeshSurface::Withdraw() {
  if (state_.system && state_.handle) state_.system->RemoveNavMesh(state_.handle);
  state_.system = nullptr;
  state_.handle = 0;
}

void NavMeshSurface::OnEnable() { Publish(); }
void NavMeshSurface::OnDisable() { Withdraw(); }

void NavMeshSurface::Reflect(Reflector<NavMeshSurface>& r) {
  r.Op("RemoveData", &NavMeshSurface::RemoveData)
      .Field("useCache", &NavMeshSurface::useCache)
      .Field("layerMask", &NavMeshSurface::layerMask)
      .Computed("hasData",
                [](const NavMeshSurface& s) { return Value::Bool(s.data() != nullptr); });
}

}  // namespace engine
