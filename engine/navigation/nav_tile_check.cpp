#include "engine/navigation/nav_tile_check.h"

#include <recastnavigation/DetourNavMesh.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxCount = 1 << 20;
// A thousand kilometres: squared distances between such points stay finite. Past that, Detour's
// nearest-edge searches compare infinities, keep no edge and follow a null pointer.
constexpr float kMaxCoordinate = 1e6f;

int64_t Align4(int64_t v) { return (v + 3) & ~int64_t{3}; }

bool Fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

bool InRange(float f) { return std::isfinite(f) && std::fabs(f) <= kMaxCoordinate; }
bool InRange3(const float* v) { return InRange(v[0]) && InRange(v[1]) && InRange(v[2]); }

// Each section of a tile blob copied out of it, so nothing below depends on its alignment.
struct Tile {
  const dtMeshHeader* h = nullptr;
  std::vector<float> verts, detailVerts;
  std::vector<dtPoly> polys;
  std::vector<dtPolyDetail> details;
  std::vector<unsigned char> tris;
  std::vector<dtBVNode> tree;
  std::vector<dtOffMeshConnection> offMesh;
};

template <class T>
const unsigned char* Take(const unsigned char* p, int64_t count, std::vector<T>& out) {
  out.resize(static_cast<size_t>(count));
  if (count > 0) std::memcpy(out.data(), p, sizeof(T) * out.size());
  return p + Align4(int64_t{sizeof(T)} * count);
}

bool CheckHeader(const dtMeshHeader* h, int maxPolys, std::string* why) {
  if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION)
    return Fail(why, "tile magic or version");
  for (int c : {h->polyCount, h->vertCount, h->maxLinkCount, h->detailMeshCount, h->detailVertCount,
                h->detailTriCount, h->bvNodeCount, h->offMeshConCount, h->offMeshBase})
    if (c < 0 || c > kMaxCount) return Fail(why, "tile count out of range");
  if (h->layer < 0 || h->polyCount == 0 || h->polyCount > maxPolys)
    return Fail(why, "tile polygon count");
  // addTile threads its free list through links[maxLinkCount - 1] whatever the count.
  if (h->maxLinkCount < 1) return Fail(why, "tile link count");
  // Ground polygons come first, each with a detail sub-mesh; off-mesh links fill the rest.
  if (h->detailMeshCount != h->offMeshBase || h->offMeshBase + h->offMeshConCount != h->polyCount)
    return Fail(why, "tile sub-mesh counts");
  if (!InRange3(h->bmin) || !InRange3(h->bmax) || !std::isfinite(h->bvQuantFactor) ||
      h->bvQuantFactor <= 0)
    return Fail(why, "tile bounds");
  // Tree queries quantise points in the bounds to 16 bits with this factor.
  for (int a = 0; a < 3; ++a)
    if (!(h->bmin[a] <= h->bmax[a]) || (h->bmax[a] - h->bmin[a]) * h->bvQuantFactor > 65535.0f)
      return Fail(why, "tile bounds");
  if (!InRange(h->walkableHeight) || !InRange(h->walkableRadius) || !InRange(h->walkableClimb))
    return Fail(why, "tile agent sizes");
  return true;
}

// Copies the sections out, after checking that the counts account for every byte.
bool Split(const unsigned char* data, size_t size, Tile& t, std::string* why) {
  const dtMeshHeader* h = t.h;
  const int64_t total = Align4(sizeof(dtMeshHeader)) + Align4(int64_t{12} * h->vertCount) +
                        Align4(int64_t{sizeof(dtPoly)} * h->polyCount) +
                        Align4(int64_t{sizeof(dtLink)} * h->maxLinkCount) +
                        Align4(int64_t{sizeof(dtPolyDetail)} * h->detailMeshCount) +
                        Align4(int64_t{12} * h->detailVertCount) +
                        Align4(int64_t{4} * h->detailTriCount) +
                        Align4(int64_t{sizeof(dtBVNode)} * h->bvNodeCount) +
                        Align4(int64_t{sizeof(dtOffMeshConnection)} * h->offMeshConCount);
  if (total != static_cast<int64_t>(size)) return Fail(why, "tile size does not match its counts");
  const unsigned char* p = data + Align4(sizeof(dtMeshHeader));
  p = Take(p, int64_t{3} * h->vertCount, t.verts);
  p = Take(p, h->polyCount, t.polys);
  p += Align4(int64_t{sizeof(dtLink)} * h->maxLinkCount);  // Detour writes the links itself
  p = Take(p, h->detailMeshCount, t.details);
  p = Take(p, int64_t{3} * h->detailVertCount, t.detailVerts);
  p = Take(p, int64_t{4} * h->detailTriCount, t.tris);
  p = Take(p, h->bvNodeCount, t.tree);
  Take(p, h->offMeshConCount, t.offMesh);
  for (const auto* v : {&t.verts, &t.detailVerts})
    for (float f : *v)
      if (!InRange(f)) return Fail(why, "tile vertex out of range");
  return true;
}

// The XZ cross product of a->b and b->c.
float Turn(const float* a, const float* b, const float* c) {
  return (b[0] - a[0]) * (c[2] - b[2]) - (b[2] - a[2]) * (c[0] - b[0]);
}

// Raycasts walk from polygon to polygon until the ray leaves one by an edge without a
// neighbour; they trust the mesh to be a mesh. A forged neighbour, a polygon folded back or a
// portal off the tile's border can send them round for ever. So: convex ground polygons all
// wound as the baker winds them, neighbours that name each other across the same edge, and
// portals on the side of the tile they lead out of.
bool CheckPolygonShapes(const Tile& t, std::string* why) {
  const dtMeshHeader* h = t.h;
  constexpr float kBorderTolerance = 1e-3f;
  for (int i = 0; i < h->offMeshBase; ++i) {
    const dtPoly& poly = t.polys[i];
    const int n = poly.vertCount;
    auto at = [&](int j) { return &t.verts[3 * static_cast<size_t>(poly.verts[(j + n) % n])]; };
    float area = 0;
    for (int j = 0; j < n; ++j) {
      area += at(j)[0] * at(j + 1)[2] - at(j + 1)[0] * at(j)[2];
      const float e1 = std::hypot(at(j + 1)[0] - at(j)[0], at(j + 1)[2] - at(j)[2]);
      const float e2 = std::hypot(at(j + 2)[0] - at(j + 1)[0], at(j + 2)[2] - at(j + 1)[2]);
      if (Turn(at(j), at(j + 1), at(j + 2)) > 1e-4f * e1 * e2)
        return Fail(why, "polygon not convex");
    }
    if (!(area < 0)) return Fail(why, "polygon winding");
    for (int j = 0; j < n; ++j) {
      const unsigned short nei = poly.neis[j];
      const float* a = at(j);
      const float* b = at(j + 1);
      if (nei & DT_EXT_LINK) {
        const int side = nei & 0xff;
        const int axis = side == 0 || side == 4 ? 0 : 2;
        const float border = side == 0 || side == 2 ? h->bmax[axis] : h->bmin[axis];
        if ((side != 0 && side != 2 && side != 4 && side != 6) ||
            std::fabs(a[axis] - border) > kBorderTolerance ||
            std::fabs(b[axis] - border) > kBorderTolerance)
          return Fail(why, "portal off the tile border");
      } else if (nei != 0) {
        const int other = nei - 1;
        if (other == i || other >= h->offMeshBase) return Fail(why, "polygon neighbour");
        const dtPoly& q = t.polys[other];
        bool back = false;
        for (int k = 0; k < q.vertCount && !back; ++k)
          back = q.neis[k] == i + 1 && q.verts[k] == poly.verts[(j + 1) % n] &&
                 q.verts[(k + 1) % q.vertCount] == poly.verts[j];
        if (!back) return Fail(why, "polygon neighbour does not share the edge");
      }
    }
  }
  return true;
}

bool CheckPolygons(const Tile& t, std::string* why) {
  const dtMeshHeader* h = t.h;
  for (int i = 0; i < h->polyCount; ++i) {
    const dtPoly& poly = t.polys[i];
    const bool offMesh = poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
    if (poly.getType() > DT_POLYTYPE_OFFMESH_CONNECTION) return Fail(why, "polygon type");
    if (offMesh ? poly.vertCount != 2
                : (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON))
      return Fail(why, "polygon vertex count");
    if (offMesh != (i >= h->offMeshBase)) return Fail(why, "off-mesh polygon placement");
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h->vertCount) return Fail(why, "polygon vertex index");
      const unsigned short n = poly.neis[j];
      if (n != 0 && !(n & DT_EXT_LINK) && n - 1 >= h->polyCount)
        return Fail(why, "polygon neighbour index");
    }
  }
  return CheckPolygonShapes(t, why);
}

bool CheckDetails(const Tile& t, std::string* why) {
  const dtMeshHeader* h = t.h;
  for (int i = 0; i < h->detailMeshCount; ++i) {
    const dtPolyDetail& d = t.details[i];
    if (int64_t{d.vertBase} + d.vertCount > h->detailVertCount ||
        int64_t{d.triBase} + d.triCount > h->detailTriCount)
      return Fail(why, "detail mesh range");
    // Closest-point queries take the nearest detail edge on the polygon's boundary; with no
    // such edge (no triangles, or none flagged) they follow a null pointer.
    const int polyVerts = t.polys[i].vertCount;
    bool boundary = false;
    for (int k = 0; k < d.triCount; ++k) {
      const unsigned char* tri = &t.tris[(static_cast<size_t>(d.triBase) + k) * 4];
      for (int c = 0; c < 3; ++c) {
        if (tri[c] >= polyVerts + d.vertCount) return Fail(why, "detail triangle index");
        boundary = boundary || (dtGetDetailTriEdgeFlags(tri[3], c) & DT_DETAIL_EDGE_BOUNDARY);
      }
    }
    if (!boundary) return Fail(why, "ground polygon without a detail boundary");
  }
  return true;
}

bool CheckTreeAndLinks(const Tile& t, std::string* why) {
  const dtMeshHeader* h = t.h;
  for (int i = 0; i < h->bvNodeCount; ++i) {
    const dtBVNode& node = t.tree[i];
    // A leaf names a polygon; an inner node's negative index skips its subtree, within the tree.
    if (node.i >= 0 ? node.i >= h->polyCount : (node.i == INT_MIN || -node.i > h->bvNodeCount - i))
      return Fail(why, "bounding volume node");
  }
  for (const dtOffMeshConnection& con : t.offMesh) {
    if (con.poly < h->offMeshBase || con.poly >= h->polyCount || !InRange(con.rad) || con.rad < 0 ||
        !InRange3(con.pos) || !InRange3(con.pos + 3))
      return Fail(why, "off-mesh connection");
  }
  return true;
}

bool IsPow2(int v) { return v > 0 && (v & (v - 1)) == 0; }
int Log2(int pow2) {
  int b = 0;
  while ((1 << b) < pow2) ++b;
  return b;
}

}  // namespace

bool CheckTileGrid(const NavMeshTileSet& s, std::string* why) {
  if (!InRange3(s.origin)) return Fail(why, "mesh origin out of range");
  if (!(s.tileWidth > 0 && s.tileWidth < 1e6f) || !(s.tileHeight > 0 && s.tileHeight < 1e6f))
    return Fail(why, "tile size out of range");
  if (!IsPow2(s.maxTiles) || !IsPow2(s.maxPolys) || s.maxTiles > (1 << 16) ||
      s.maxPolys > (1 << 16))
    return Fail(why, "tile or polygon capacity out of range");
  if (Log2(s.maxTiles) + Log2(s.maxPolys) > 22)
    return Fail(why, "tile and polygon bits leave no salt");
  if (s.tiles.empty() || s.tiles.size() > static_cast<size_t>(s.maxTiles))
    return Fail(why, "tile count out of range");
  return true;
}

bool CheckTileBlob(const unsigned char* data, size_t size, int maxPolys, std::string* why) {
  if (size < static_cast<size_t>(Align4(sizeof(dtMeshHeader))))
    return Fail(why, "tile shorter than its header");
  if (reinterpret_cast<uintptr_t>(data) % alignof(dtMeshHeader) != 0)
    return Fail(why, "tile misaligned");
  Tile tile;
  tile.h = reinterpret_cast<const dtMeshHeader*>(data);
  return CheckHeader(tile.h, maxPolys, why) && Split(data, size, tile, why) &&
         CheckPolygons(tile, why) && CheckDetails(tile, why) && CheckTreeAndLinks(tile, why);
}

}  // namespace engine
