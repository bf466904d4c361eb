/*
 * Turns a tile set into a live Detour mesh with a query bound to it. Create checks the grid, sets
 * up the mesh, then copies, checks and adds the tiles one by one while gathering bounds and
 * counts, and binds the query last. A failure at any step returns null, and the destructor
 * releases whatever had been allocated by then.
 */
#include "engine/navigation/nav_mesh_data.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/navigation/nav_tile_check.h"

namespace engine {
namespace {
// Upper limit on the nodes one search may visit with the shared query; memory is reserved for them
// at init.
constexpr int kQueryNodes = 4096;
}

std::shared_ptr<NavMeshData> NavMeshData::Create(const NavMeshTileSet& set,
                                                 const NavMeshBuildSettings& settings) {
  std::string why;
  if (!CheckTileGrid(set, &why)) {
    Log::Warning("navigation: mesh refused: " + why);
    return nullptr;
  }
  // The constructor is private, which rules out make_shared.
  std::shared_ptr<NavMeshData> d(new NavMeshData());
  d->settings_ = settings;
  d->mesh_ = dtAllocNavMesh();
  d->query_ = dtAllocNavMeshQuery();
  dtNavMeshParams params{};
  std::memcpy(params.orig, set.origin, sizeof params.orig);
  params.tileWidth = set.tileWidth;
  params.tileHeight = set.tileHeight;
  params.maxTiles = set.maxTiles;
  params.maxPolys = set.maxPolys;
  if (!d->mesh_ || !d->query_ || dtStatusFailed(d->mesh_->init(&params))) {
    Log::Warning("navigation: mesh refused: Detour could not set up the tile grid");
    return nullptr;
  }
  bool first = true;
  for (const auto& tile : set.tiles) {
    // Detour keeps and frees the bytes itself, so they live in its own allocation.
    auto* bytes = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    if (!bytes) return nullptr;
    std::memcpy(bytes, tile.data(), tile.size());
    // Freshly baked tiles reach this point without passing through the cache's decoder, so the
    // check is made here for both sources.
    if (!CheckTileBlob(bytes, tile.size(), set.maxPolys, &why)) {
      dtFree(bytes);
      Log::Warning("navigation: mesh refused: " + why);
      return nullptr;
    }
    // DT_TILE_FREE_DATA hands the bytes to the mesh only when the call succeeds; on failure they
    // are still ours to free.
    if (dtStatusFailed(d->mesh_->addTile(bytes, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0,
                                         nullptr))) {
      dtFree(bytes);
      Log::Warning("navigation: mesh refused: a tile overlaps another or the grid is full");
      return nullptr;
    }
    const auto* h = reinterpret_cast<const dtMeshHeader*>(bytes);
    const Vector3 mn(h->bmin[0], h->bmin[1], h->bmin[2]), mx(h->bmax[0], h->bmax[1], h->bmax[2]);
    // The first tile seeds the bounds; otherwise the initial values of min_ and max_ would be
    // merged in.
    d->min_ = first ? mn : Vector3::Min(d->min_, mn);
    d->max_ = first ? mx : Vector3::Max(d->max_, mx);
    first = false;
    ++d->tileCount_;
    d->polygonCount_ += h->polyCount;
  }
  if (dtStatusFailed(d->query_->init(d->mesh_, kQueryNodes))) {
    Log::Warning("navigation: mesh refused: no query memory");
    return nullptr;
  }
  return d;
}

NavMeshData::~NavMeshData() {
  // The query holds a pointer to the mesh, so it goes first. Both calls accept null.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

}  // namespace engine
