// Loading a navigation mesh for some geometry: from the cache when a sound file for the same
// geometry and settings is there, else by baking it (and writing the cache).
// Leans on nav_mesh_builder.h, nav_mesh_cache.h and nav_mesh_data.h.
#pragma once

#include <memory>

#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/navigation/nav_settings.h"

namespace engine {

enum class NavMeshSource { None, Baked, Cache };

struct NavMeshLoad {
  std::shared_ptr<NavMeshData> data;  // null when nothing walkable came out
  NavMeshSource source = NavMeshSource::None;
};

NavMeshLoad LoadOrBakeNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                              bool useCache);

}  // namespace engine
