/*
 * Finds the closed solids in a triangle soup and fills their insides in a Recast heightfield, so
 * that the space within them is occupied and not just their skin. FindClosedSolids welds vertices
 * by position, joins triangles across shared edges and keeps the groups in which each edge has
 * exactly two users. FillSolid then sends a vertical ray through each cell a solid covers, sorts
 * the crossings by height and adds a span between each entry and exit. Both refer to triangles by
 * their index in the same NavGeometry.
 */
#include "engine/navigation/nav_solid_fill.h"

#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>

namespace engine {
namespace {

struct WeldKey {
  int64_t x, y, z;
  bool operator==(const WeldKey&) const = default;
};
// Only picks the bucket; equality compares all three coordinates, so a hash collision cannot join
// two different points.
struct WeldHash {
  size_t operator()(const WeldKey& k) const {
    uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h >> 29);
    h ^= static_cast<uint64_t>(k.z) * 0x165667B19E3779F9ull + (h >> 31);
    return static_cast<size_t>(h);
  }
};

// Gives vertices at the same rounded position one id, since triangles that touch may each carry
// their own copies. Coordinates are rounded to 1/10000 of a unit: 1.00001 and 1.00004 both become
// 10000. emplace keeps the first id when the key is already there.
std::vector<int> Weld(const NavGeometry& g) {
  std::unordered_map<WeldKey, int, WeldHash> ids;
  ids.reserve(g.vertices.size());
  std::vector<int> welded(g.vertices.size());
  for (size_t i = 0; i < g.vertices.size(); ++i) {
    const Vector3& v = g.vertices[i];
    const WeldKey k{std::llround(v.x * 1e4), std::llround(v.y * 1e4), std::llround(v.z * 1e4)};
    welded[i] = ids.emplace(k, static_cast<int>(ids.size())).first->second;
  }
  return welded;
}

// Union-find lookup that shortens the path as it climbs: for 3→2→1→0 it points 3 at 1, then goes
// on from 1 to 0.
int Root(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

std::vector<NavSolid> FindClosedSolids(const NavGeometry& g) {
  const std::vector<int> w = Weld(g);
  const int nt = g.triangleCount();
  struct EdgeUse {
    uint64_t key;
    int tri;
  };
  std::vector<EdgeUse> edges;
  edges.reserve(static_cast<size_t>(nt) * 3);
  std::vector<char> degenerate(nt, 0);
  for (int t = 0; t < nt; ++t) {
    const int v[3] = {w[g.indices[t * 3]], w[g.indices[t * 3 + 1]], w[g.indices[t * 3 + 2]]};
    // A triangle that collapsed in welding would use one edge twice by itself and upset the count
    // of two. It stays out of the edge list and out of the solids.
    if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) {
      degenerate[t] = 1;
      continue;
    }
    for (int e = 0; e < 3; ++e) {
      // The smaller id goes in the upper half, so 3→7 and 7→3 give the same key and the winding of
      // the neighbours does not matter.
      const auto a = static_cast<uint64_t>(std::min(v[e], v[(e + 1) % 3]));
      const auto b = static_cast<uint64_t>(std::max(v[e], v[(e + 1) % 3]));
      edges.push_back({a << 32 | b, t});
    }
  }
  std::sort(edges.begin(), edges.end(),
            [](const EdgeUse& l, const EdgeUse& r) { return l.key < r.key; });
  std::vector<int> parent(nt);
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<int> open;  // triangles on an edge not shared by exactly two
  for (size_t i = 0; i < edges.size();) {
    size_t j = i;
    while (j < edges.size() && edges[j].key == edges[i].key) ++j;
    // In a closed box of 12 triangles the 36 uses pair up into 18 edges. One use is a border and
    // three or more leave inside and outside undecided, so either marks its triangles as open.
    if (j - i == 2) {
      parent[Root(parent, edges[i].tri)] = Root(parent, edges[i + 1].tri);
    } else {
      for (size_t k = i; k < j; ++k) open.push_back(edges[k].tri);
    }
    i = j;
  }
  std::vector<char> rootOpen(nt, 0);
  // Done after all the joins, because a root found earlier could since have been put under
  // another. One open edge rules out the whole group.
  for (int t : open) rootOpen[Root(parent, t)] = 1;
  std::unordered_map<int, size_t> slot;
  std::vector<NavSolid> solids;
  for (int t = 0; t < nt; ++t) {
    if (degenerate[t]) continue;
    const int r = Root(parent, t);
    if (rootOpen[r]) continue;
    auto [it, fresh] = slot.emplace(r, solids.size());
    if (fresh) solids.emplace_back();
    NavSolid& s = solids[it->second];
    for (int k = 0; k < 3; ++k) {
      const Vector3& v = g.vertices[g.indices[t * 3 + k]];
      if (s.triangles.empty() && k == 0) {
        s.minX = s.maxX = v.x;
        s.minZ = s.maxZ = v.z;
      }
      s.minX = std::min(s.minX, v.x);
      s.maxX = std::max(s.maxX, v.x);
      s.minZ = std::min(s.minZ, v.z);
      s.maxZ = std::max(s.maxZ, v.z);
    }
    s.triangles.push_back(t);
  }
  // A closed group needs at least a tetrahedron's four faces.
  std::erase_if(solids, [](const NavSolid& s) { return s.triangles.size() < 4; });
  return solids;
}

// walkable holds one area per triangle of g, not per triangle of the solid.
void FillSolid(rcContext* ctx, rcHeightfield& hf, const NavGeometry& g, const NavSolid& solid,
               const std::vector<unsigned char>& walkable, int flagMergeThreshold) {
  const float cs = hf.cs, ch = hf.ch;
  if (solid.maxX < hf.bmin[0] || solid.minX > hf.bmax[0] || solid.maxZ < hf.bmin[2] ||
      solid.minZ > hf.bmax[2])
    return;
  struct Crossing {
    int cell;
    float y;
    unsigned char area;
  };
  std::vector<Crossing> crossings;
  // Sample points off the cell centres, so a ray almost never grazes an edge or a vertex.
  const float jx = cs * 0.0137f, jz = cs * 0.0291f;
  for (int t : solid.triangles) {
    const Vector3& a = g.vertices[g.indices[t * 3]];
    const Vector3& b = g.vertices[g.indices[t * 3 + 1]];
    const Vector3& c = g.vertices[g.indices[t * 3 + 2]];
    // Twice the signed area of the triangle seen from above. Its sign cancels in u and v, so
    // either winding gives the same result.
    const float det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
    if (std::fabs(det) < 1e-9f) continue;  // upright faces do not cross vertical rays
    // Limits the cells to the triangle's box clipped to the grid; a triangle wholly outside gives
    // an empty range.
    const int x0 =
        std::max(0, static_cast<int>(std::floor((std::min({a.x, b.x, c.x}) - hf.bmin[0]) / cs)));
    const int x1 = std::min(
        hf.width - 1, static_cast<int>(std::floor((std::max({a.x, b.x, c.x}) - hf.bmin[0]) / cs)));
    const int z0 =
        std::max(0, static_cast<int>(std::floor((std::min({a.z, b.z, c.z}) - hf.bmin[2]) / cs)));
    const int z1 = std::min(
        hf.height - 1, static_cast<int>(std::floor((std::max({a.z, b.z, c.z}) - hf.bmin[2]) / cs)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const float px = hf.bmin[0] + (x + 0.5f) * cs + jx;
        const float pz = hf.bmin[2] + (z + 0.5f) * cs + jz;
        // Barycentric weights of b and c in plan. With a at (0,0), b at (4,0), c at (0,4) and the
        // ray at (1,1), det is 16 and u and v are both 0.25, so the ray hits and y blends the
        // three heights by those weights.
        const float u = ((px - a.x) * (c.z - a.z) - (c.x - a.x) * (pz - a.z)) / det;
        const float v = ((b.x - a.x) * (pz - a.z) - (px - a.x) * (b.z - a.z)) / det;
        if (u < 0 || v < 0 || u + v > 1) continue;
        const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
        crossings.push_back({z * hf.width + x, y, walkable[t]});
      }
  }
  // Brings each column together with its crossings from bottom to top, which the pairing below
  // relies on.
  std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) {
    return l.cell != r.cell ? l.cell < r.cell : l.y < r.y;
  });
  for (size_t i = 0; i < crossings.size();) {
    size_t j = i;
    while (j < crossings.size() && crossings[j].cell == crossings[i].cell) ++j;
    // In, out, in, out: an odd count means a ray met an edge twice; that column is skipped.
    if ((j - i) % 2 == 0) {
      // Crossings at 0, 1, 3 and 4 fill 0 to 1 and 3 to 4 and leave the gap between free.
      for (size_t k = i; k + 1 < j; k += 2) {
        const float lo = crossings[k].y, hi = crossings[k + 1].y;
        // Without this, a pair wholly below the field would be clamped into a false span at its
        // floor.
        if (hi < hf.bmin[1] || lo > hf.bmax[1]) continue;
        // Rounds outwards and keeps at least one step of height: with a cell height of 0.2 and the
        // floor at 0, 0.5 to 1.1 becomes 2 to 6.
        const int smin =
            std::clamp(static_cast<int>(std::floor((lo - hf.bmin[1]) / ch)), 0, RC_SPAN_MAX_HEIGHT);
        const int smax = std::clamp(static_cast<int>(std::ceil((hi - hf.bmin[1]) / ch)), smin + 1,
                                    RC_SPAN_MAX_HEIGHT);
        const int cell = crossings[k].cell;
        // The area comes from the upper crossing, as that is the face an agent would stand on.
        rcAddSpan(ctx, hf, cell % hf.width, cell / hf.width, static_cast<unsigned short>(smin),
                  static_cast<unsigned short>(smax), crossings[k + 1].area, flagMergeThreshold);
      }
    }
    i = j;
  }
}

}  // namespace engine
