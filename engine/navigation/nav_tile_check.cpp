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

int64_t Align4(int64_t v) { return (v + 3) & ~int64_t{3}; }

bool Fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

bool Finite3(const float* v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

bool IsPow2(int v) { return v > 0 && (v & (v - 1)) == 0; }
int Log2(int pow2) {
  int b = 0;
  while ((1 << b) < pow2) ++b;
  return b;
}

}  // namespace

bool CheckTileGrid(const NavMeshTileSet& s, std::string* why) {
  if (!Finite3(s.origin)) return Fail(why, "mesh origin is not finite");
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
  const int64_t headerSize = Align4(sizeof(dtMeshHeader));
  if (size < static_cast<size_t>(headerSize)) return Fail(why, "tile shorter than its header");
  if (reinterpret_cast<uintptr_t>(data) % alignof(dtMeshHeader) != 0)
    return Fail(why, "tile misaligned");
  const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
  if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION)
    return Fail(why, "tile magic or version");
  for (int c : {h->polyCount, h->vertCount, h->maxLinkCount, h->detailMeshCount, h->detailVertCount,
                h->detailTriCount, h->bvNodeCount, h->offMeshConCount, h->offMeshBase})
    if (c < 0 || c > kMaxCount) return Fail(why, "tile count out of range");
  if (h->layer < 0 || h->polyCount == 0 || h->polyCount > maxPolys)
    return Fail(why, "tile polygon count");
  // Ground polygons come first, each with a detail sub-mesh; off-mesh links fill the rest.
  if (h->detailMeshCount != h->offMeshBase || h->offMeshBase + h->offMeshConCount != h->polyCount)
    return Fail(why, "tile sub-mesh counts");
  if (!Finite3(h->bmin) || !Finite3(h->bmax) || !std::isfinite(h->bvQuantFactor) ||
      h->bvQuantFactor <= 0)
    return Fail(why, "tile bounds");

  // The layout Detour walks in addTile, section by section.
  const int64_t verts = Align4(int64_t{12} * h->vertCount);
  const int64_t polys = Align4(int64_t{sizeof(dtPoly)} * h->polyCount);
  const int64_t links = Align4(int64_t{sizeof(dtLink)} * h->maxLinkCount);
  const int64_t dmeshes = Align4(int64_t{sizeof(dtPolyDetail)} * h->detailMeshCount);
  const int64_t dverts = Align4(int64_t{12} * h->detailVertCount);
  const int64_t dtris = Align4(int64_t{4} * h->detailTriCount);
  const int64_t bv = Align4(int64_t{sizeof(dtBVNode)} * h->bvNodeCount);
  const int64_t offs = Align4(int64_t{sizeof(dtOffMeshConnection)} * h->offMeshConCount);
  if (headerSize + verts + polys + links + dmeshes + dverts + dtris + bv + offs !=
      static_cast<int64_t>(size))
    return Fail(why, "tile size does not match its counts");

  const unsigned char* p = data + headerSize + verts;
  std::vector<dtPoly> polyList(h->polyCount);
  std::memcpy(polyList.data(), p, sizeof(dtPoly) * polyList.size());
  p += polys + links;
  for (int i = 0; i < h->polyCount; ++i) {
    const dtPoly& poly = polyList[i];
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
  std::vector<dtPolyDetail> details(h->detailMeshCount);
  std::memcpy(details.data(), p, sizeof(dtPolyDetail) * details.size());
  p += dmeshes + dverts;
  const unsigned char* tris = p;
  for (int i = 0; i < h->detailMeshCount; ++i) {
    const dtPolyDetail& d = details[i];
    if (int64_t{d.vertBase} + d.vertCount > h->detailVertCount ||
        int64_t{d.triBase} + d.triCount > h->detailTriCount)
      return Fail(why, "detail mesh range");
    const int polyVerts = polyList[i].vertCount;
    for (int t = 0; t < d.triCount; ++t) {
      const unsigned char* tri = tris + (static_cast<size_t>(d.triBase) + t) * 4;
      for (int k = 0; k < 3; ++k)
        if (tri[k] >= polyVerts + d.vertCount) return Fail(why, "detail triangle index");
    }
  }
  p += dtris;
  for (int i = 0; i < h->bvNodeCount; ++i) {
    dtBVNode node;
    std::memcpy(&node, p + sizeof(dtBVNode) * i, sizeof node);
    if (node.i >= 0 ? node.i >= h->polyCount : (node.i == INT_MIN || -node.i > h->bvNodeCount - i))
      return Fail(why, "bounding volume node");
  }
  p += bv;
  for (int i = 0; i < h->offMeshConCount; ++i) {
    dtOffMeshConnection con;
    std::memcpy(&con, p + sizeof(dtOffMeshConnection) * i, sizeof con);
    if (con.poly >= h->polyCount || !std::isfinite(con.rad))
      return Fail(why, "off-mesh connection");
  }
  return true;
}

}  // namespace engine
