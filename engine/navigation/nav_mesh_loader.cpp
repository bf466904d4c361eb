/*
 * Tries the cached tiles for the key first and bakes when they are absent, rejected or refused by
 * NavMeshData::Create, saving a bake only after Create has accepted it.
 */
#include "engine/navigation/nav_mesh_loader.h"

#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_cache.h"

namespace engine {

NavMeshLoad LoadOrBakeNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                              bool useCache) {
  NavMeshLoad result;
  const uint64_t key = NavMeshCache::Key(geometry, settings);
  // An empty path, from useCache being off or no folder being nameable, disables both the load and
  // the save.
  const std::string path = useCache ? NavMeshCache::PathFor(key) : std::string();
  NavMeshTileSet tiles;
  if (!path.empty() && NavMeshCache::Load(path, key, tiles) == NavCacheStatus::Loaded) {
    result.data = NavMeshData::Create(tiles, settings);
    if (result.data) {
      result.source = NavMeshSource::Cache;
      return result;
    }
  }
  if (!NavMeshBuilder::Bake(geometry, settings, tiles)) return result;
  result.data = NavMeshData::Create(tiles, settings);
  if (!result.data) return result;
  result.source = NavMeshSource::Baked;
  if (!path.empty()) NavMeshCache::Save(path, key, tiles);
  return result;
}

}  // namespace engine
