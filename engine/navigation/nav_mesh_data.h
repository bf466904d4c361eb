// NavMeshData: a loaded navigation mesh (Detour) with the query object that static lookups
// share. Made from a checked tile set; immutable once made, shared by the surface that built
// it and the navigation system. Leans on DetourNavMesh, DetourNavMeshQuery and nav_tile_set.h.
#pragma once

#include <memory>

#include "engine/core/vector3.h"
#include "engine/navigation/nav_settings.h"
#include "engine/navigation/nav_tile_set.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMeshData {
 public:
  // Null (with one log line) when a tile fails its checks or Detour refuses it.
  static std::shared_ptr<NavMeshData> Create(const NavMeshTileSet& tiles,
                                             const NavMeshBuildSettings& settings);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  dtNavMesh* mesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  const NavMeshBuildSettings& settings() const { return settings_; }
  int tileCount() const { return tileCount_; }
  int polygonCount() const { return polygonCount_; }
  Vector3 boundsMin() const { return min_; }
  Vector3 boundsMax() const { return max_; }

 private:
  NavMeshData() = default;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  NavMeshBuildSettings settings_;
  int tileCount_ = 0;
  int polygonCount_ = 0;
  Vector3 min_, max_;
};

}  // namespace engine
