/*
 * Bakes triangle geometry into Detour tile blobs that together make one navigation mesh. Bake
 * checks the input, lays a grid of square tiles over the bounds, sorts triangles and closed solids
 * into the tiles they touch, and runs each tile through Recast on its own. Each tile also sees a
 * border of its neighbours' geometry, so that it does not treat its own edge as a wall. Tiles
 * without polygons are left out, and the result is kept only if tile and polygon numbers fit a
 * 32-bit reference.
 */
#include "engine/navigation/nav_mesh_builder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/navigation/nav_solid_fill.h"

namespace engine {
namespace {

// Atomic, so bakes on different threads can count together. A bake that fails is not counted.
std::atomic<long long> gBakes{0};

// Poly flag of walkable ground; area 0 is "Walkable" for area masks.
constexpr unsigned short kWalkFlag = 1;

class RecastLog : public rcContext {
 public:
  RecastLog() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Passes on errors alone; Recast's warnings and progress messages are dropped. The length is
    // given, so msg need not end in a zero.
    if (category == RC_LOG_ERROR) Log::Warning("navigation bake: " + std::string(msg, len));
  }
};

// Recast objects must go back through their own free functions, not delete. One deleter with an
// overload per type serves every RcPtr, so the early returns in BuildTile release whatever was
// built so far.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastFree>;

// Rounds up to a power of two: 5 gives 8, 8 stays 8, and anything up to 1 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Exact for powers of two, which is what NextPow2 hands it: 8 gives 3.
int Log2(int pow2) {
  int b = 0;
  while ((1 << b) < pow2) ++b;
  return b;
}

// Layout shared by all tiles. The bounds inside cfg are not set here; BuildTile fills them in its
// own copy.
struct Grid {
  rcConfig cfg{};
  float bmin[3], bmax[3];
  int tilesX = 0, tilesZ = 0;
  float tileWorld = 0;
};

Grid MakeGrid(const NavGeometry& g, const NavMeshBuildSettings& s) {
  Grid grid;
  Vector3 mn, mx;
  g.Bounds(mn, mx);
  grid.bmin[0] = mn.x;
  grid.bmin[1] = mn.y;
  grid.bmin[2] = mn.z;
  grid.bmax[0] = mx.x;
  grid.bmax[1] = mx.y;
  grid.bmax[2] = mx.z;
  rcConfig& c = grid.cfg;
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentSlope;
  // Settings become whole cells, rounded to the cautious side: height and radius up, climb down.
  // With cells of 0.2, height 2 gives 10, climb 0.4 gives 2 and radius 0.5 gives 3. The 1e-4
  // absorbs float error, without which a climb quotient of 1.99999 would drop to 1.
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch + 1e-4f));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs - 1e-4f));
  c.maxEdgeLen = static_cast<int>(s.maxEdgeLength / c.cs);
  c.maxSimplificationError = s.maxSimplificationError;
  // Areas are divided by the area of a cell: 2 square units at cell size 0.25 give 32 cells.
  c.minRegionArea = static_cast<int>(s.minRegionArea / (c.cs * c.cs));
  c.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (c.cs * c.cs));
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  c.tileSize = std::max(16, s.tileSize);
  // The border must be wider than the radius, because erosion eats inwards from the edge of the
  // field. Radius 3 gives a border of 6, and a tile of 64 cells is then built 76 cells wide.
  c.borderSize = c.walkableRadius + 3;
  c.width = c.height = c.tileSize + c.borderSize * 2;
  c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : c.cs * s.detailSampleDistance;
  c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
  grid.tileWorld = c.tileSize * c.cs;
  // Rounds up so that the last tile covers the rest: 50 units with tiles of 16 make 4. At least
  // one tile is kept even when the geometry has no extent on an axis.
  grid.tilesX =
      std::max(1, static_cast<int>(std::ceil((grid.bmax[0] - grid.bmin[0]) / grid.tileWorld)));
  grid.tilesZ =
      std::max(1, static_cast<int>(std::ceil((grid.bmax[2] - grid.bmin[2]) / grid.tileWorld)));
  return grid;
}

// Triangles and their walkable flags, bucketed by the tiles whose padded bounds they touch.
struct Buckets {
  std::vector<float> verts;
  std::vector<unsigned char> walkable;  // per triangle
  std::vector<std::vector<int>> tris;   // per tile: triangle indices
  std::vector<NavSolid> solids;
  std::vector<std::vector<int>> tileSolids;  // per tile: solid indices
};

Buckets Bucket(const NavGeometry& g, const Grid& grid) {
  Buckets b;
  b.verts.reserve(g.vertices.size() * 3);
  for (const Vector3& v : g.vertices) b.verts.insert(b.verts.end(), {v.x, v.y, v.z});
  const int nt = g.triangleCount();
  b.walkable.resize(nt);
  b.tris.resize(static_cast<size_t>(grid.tilesX) * grid.tilesZ);
  // Compares cosines to spare an arc cosine per triangle: a 45 degree limit becomes about 0.707,
  // and a triangle passes when the vertical share of its normal is at least that.
  const float cosSlope = std::cos(grid.cfg.walkableSlopeAngle / 180.0f * 3.14159265f);
  const float pad = grid.cfg.borderSize * grid.cfg.cs;
  for (int t = 0; t < nt; ++t) {
    const Vector3& a = g.vertices[g.indices[t * 3]];
    const Vector3& bb = g.vertices[g.indices[t * 3 + 1]];
    const Vector3& c = g.vertices[g.indices[t * 3 + 2]];
    const Vector3 n = Vector3::Cross(bb - a, c - a);
    const float len = n.magnitude();
    // The absolute value makes winding irrelevant. A triangle without area has no normal; the
    // length test comes first, so nothing is divided by zero and it counts as not walkable.
    b.walkable[t] = len > 0 && std::fabs(n.y) / len >= cosSlope ? RC_WALKABLE_AREA : RC_NULL_AREA;
    const float minX = std::min({a.x, bb.x, c.x}) - pad, maxX = std::max({a.x, bb.x, c.x}) + pad;
    const float minZ = std::min({a.z, bb.z, c.z}) - pad, maxZ = std::max({a.z, bb.z, c.z}) + pad;
    // The padded bounds can reach past the grid, hence the clamp. With tiles of 16 and a pad of
    // 1.5, a triangle from 15 to 15.5 spans 13.5 to 17 and goes into tiles 0 and 1.
    const int x0 = std::clamp(static_cast<int>(std::floor((minX - grid.bmin[0]) / grid.tileWorld)),
                              0, grid.tilesX - 1);
    const int x1 = std::clamp(static_cast<int>(std::floor((maxX - grid.bmin[0]) / grid.tileWorld)),
                              0, grid.tilesX - 1);
    const int z0 = std::clamp(static_cast<int>(std::floor((minZ - grid.bmin[2]) / grid.tileWorld)),
                              0, grid.tilesZ - 1);
    const int z1 = std::clamp(static_cast<int>(std::floor((maxZ - grid.bmin[2]) / grid.tileWorld)),
                              0, grid.tilesZ - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) b.tris[static_cast<size_t>(z) * grid.tilesX + x].push_back(t);
  }
  b.solids = FindClosedSolids(g);
  b.tileSolids.resize(b.tris.size());
  for (size_t i = 0; i < b.solids.size(); ++i) {
    const NavSolid& s = b.solids[i];
    // The same padded and clamped tile rule as for the triangles, so a solid reaches each tile
    // whose border it touches.
    const auto tile = [&](float v, float origin, int n) {
      return std::clamp(static_cast<int>(std::floor((v - origin) / grid.tileWorld)), 0, n - 1);
    };
    for (int z = tile(s.minZ - pad, grid.bmin[2], grid.tilesZ);
         z <= tile(s.maxZ + pad, grid.bmin[2], grid.tilesZ); ++z)
      for (int x = tile(s.minX - pad, grid.bmin[0], grid.tilesX);
           x <= tile(s.maxX + pad, grid.bmin[0], grid.tilesX); ++x)
        b.tileSolids[static_cast<size_t>(z) * grid.tilesX + x].push_back(static_cast<int>(i));
  }
  return b;
}

// One tile through the Recast pipeline; empty when the tile has no walkable polygon.
std::vector<unsigned char> BuildTile(RecastLog& ctx, const NavGeometry& g, const Grid& grid,
                                     const Buckets& b, int tx, int tz,
                                     const NavMeshBuildSettings& s) {
  const std::vector<int>& tris = b.tris[static_cast<size_t>(tz) * grid.tilesX + tx];
  if (tris.empty()) return {};
  // A copy, since the bounds differ per tile while the grid is shared.
  rcConfig cfg = grid.cfg;
  // Widens the tile by the border on x and z: tile 1 of size 16 with a border of 1.5 runs from
  // 14.5 to 33.5 past the grid's corner. Vertically it takes in the whole geometry, so one layer
  // per grid cell is enough.
  cfg.bmin[0] = grid.bmin[0] + tx * grid.tileWorld - cfg.borderSize * cfg.cs;
  cfg.bmin[1] = grid.bmin[1];
  cfg.bmin[2] = grid.bmin[2] + tz * grid.tileWorld - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = grid.bmin[0] + (tx + 1) * grid.tileWorld + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = grid.bmax[1] + cfg.walkableHeight * cfg.ch;
  cfg.bmax[2] = grid.bmin[2] + (tz + 1) * grid.tileWorld + cfg.borderSize * cfg.cs;

  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return {};
  for (int t : tris) {
    const float* v0 = &b.verts[static_cast<size_t>(g.indices[t * 3]) * 3];
    const float* v1 = &b.verts[static_cast<size_t>(g.indices[t * 3 + 1]) * 3];
    const float* v2 = &b.verts[static_cast<size_t>(g.indices[t * 3 + 2]) * 3];
    // Triangles too steep to walk on go in as well, because they still block the space they fill.
    if (!rcRasterizeTriangle(&ctx, v0, v1, v2, b.walkable[t], *solid, cfg.walkableClimb)) return {};
  }
  // Has to happen before the filters and the compact field, which read the finished spans.
  for (int i : b.tileSolids[static_cast<size_t>(tz) * grid.tilesX + tx])
    FillSolid(&ctx, *solid, g, b.solids[i], b.walkable, cfg.walkableClimb);
  // Order matters: this one makes low steps within the climb walkable again, so run after the
  // ledge filter it would restore spans that filter had ruled out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return {};
  // The compact field holds what the later steps need, so the larger span field is freed early.
  solid.reset();
  // Pulls the walkable area back from walls by the agent's radius, so a path for a point on the
  // mesh leaves room for the body.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
  // Watershed regions: the cleanest polygons for open ground, where soldiers mostly walk.
  if (!rcBuildDistanceField(&ctx, *chf)) return {};
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return {};

  RcPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return {};
  // Ends tiles where erosion or the region size limits left nothing.
  if (cset->nconts == 0) return {};
  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh))
    return {};
  // Vertex indices are 16 bits with 0xffff kept as the empty mark, so Detour cannot take a tile
  // with that many.
  if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return {};
  for (int i = 0; i < pmesh->npolys; ++i) {
    if (pmesh->areas[i] == RC_WALKABLE_AREA) {
      // Recast's own walkable id gives way to area 0, which is what bit 0 of an area mask selects.
      // The flag matters as much: query filters pass over polygons that have none.
      pmesh->areas[i] = 0;
      pmesh->flags[i] = kWalkFlag;
    } else {
      pmesh->flags[i] = 0;
    }
  }

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  p.tileX = tx;
  // Detour lays its tiles out on the ground plane, so its tile y is the z index here.
  p.tileY = tz;
  p.tileLayer = 0;
  std::copy(pmesh->bmin, pmesh->bmin + 3, p.bmin);
  std::copy(pmesh->bmax, pmesh->bmax + 3, p.bmax);
  // These three are in world units, unlike the cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return {};
  // Copied so the blob can live in a vector; the original came from Detour's allocator and must be
  // returned with dtFree.
  std::vector<unsigned char> blob(data, data + size);
  dtFree(data);
  return blob;
}

}  // namespace

long long NavMeshBuilder::bakeCount() { return gBakes.load(); }

bool NavMeshBuilder::Bake(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                          NavMeshTileSet& out) {
  // Cleared first, so a bake that fails leaves no tiles of an earlier one behind.
  out = NavMeshTileSet{};
  if (!geometry.Valid() || geometry.empty()) {
    Log::Warning("navigation bake: no usable triangles");
    return false;
  }
  // Written as negated comparisons so that NaN is refused too, since each comparison with it is
  // false.
  if (!(settings.cellSize > 0.01f) || !(settings.cellHeight > 0.01f) ||
      !(settings.agentHeight > 0) || !(settings.agentRadius >= 0)) {
    Log::Warning("navigation bake: agent or cell settings out of range");
    return false;
  }
  const Grid grid = MakeGrid(geometry, settings);
  const Buckets buckets = Bucket(geometry, grid);
  RecastLog ctx;
  int maxTilePolys = 1;
  for (int tz = 0; tz < grid.tilesZ; ++tz)
    for (int tx = 0; tx < grid.tilesX; ++tx) {
      std::vector<unsigned char> tile = BuildTile(ctx, geometry, grid, buckets, tx, tz, settings);
      if (tile.empty()) continue;
      // Each blob begins with its dtMeshHeader, so the polygon count can be read from the bytes
      // directly.
      maxTilePolys =
          std::max(maxTilePolys, reinterpret_cast<const dtMeshHeader*>(tile.data())->polyCount);
      out.tiles.push_back(std::move(tile));
    }
  if (out.tiles.empty()) {
    Log::Warning("navigation bake: nothing in the geometry is walkable");
    return false;
  }
  // The origin is the corner of tile 0,0 without the border, matching the tile numbers stored in
  // the blobs.
  std::copy(grid.bmin, grid.bmin + 3, out.origin);
  out.tileWidth = out.tileHeight = grid.tileWorld;
  // Counts every grid cell, empty ones included. For example, 40 by 30 tiles round up to 2048, 11
  // bits, and 300 polygons to 512, 9 bits: 20 bits fit. With 4096 tiles and 2048 polygons it is
  // 23, and the bake is refused.
  out.maxTiles = NextPow2(grid.tilesX * grid.tilesZ);
  out.maxPolys = NextPow2(maxTilePolys);
  // Poly references are 32 bits: tile and polygon indices must leave ten bits of salt.
  if (Log2(out.maxTiles) + Log2(out.maxPolys) > 22) {
    Log::Warning(
        "navigation bake: too many tiles or polygons for one mesh; raise tileSize or cellSize");
    out = NavMeshTileSet{};
    return false;
  }
  ++gBakes;
  return true;
}

// A blob too short to hold a header adds nothing, rather than being read past its end.
int NavMeshTileSet::polygonCount() const {
  int n = 0;
  for (const auto& t : tiles)
    if (t.size() >= sizeof(dtMeshHeader))
      n += reinterpret_cast<const dtMeshHeader*>(t.data())->polyCount;
  return n;
}

}  // namespace engine
