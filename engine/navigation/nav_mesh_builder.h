// NavMeshBuilder: bakes a tiled navigation mesh from a triangle soup with Recast. Tiled rather
// than one solo mesh: a large terrain stays under the per-mesh vertex limit, the heightfield
// being worked on stays small, and the cache holds tiles that are checked one by one.
// Faces count from either side: the winding of colliders is not part of their contract.
// Leans on Recast, DetourNavMeshBuilder, nav_geometry.h and nav_settings.h.
#pragma once

#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_settings.h"
#include "engine/navigation/nav_tile_set.h"

namespace engine {

class NavMeshBuilder {
 public:
  // False (with one log line) when the geometry is invalid or nothing in it is walkable.
  static bool Bake(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                   NavMeshTileSet& out);
  // Bakes finished by this process (the cache is judged by it: a cached load adds none).
  static long long bakeCount();
};

}  // namespace engine
