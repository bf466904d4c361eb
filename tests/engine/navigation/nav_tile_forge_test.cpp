// Forged cache files: tiles of a real bake with fields Detour follows set out of range, sections
// resized with their counts so the layout still adds up, and random words, each written with a
// fresh checksum, so only the tile checks stand between the bytes and Detour. None may crash
// loading, and every mesh that loads must answer queries all over itself without reading out of
// bounds (the sanitizer build sees those). The figures are printed.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_data.h"
#include "nav_test_support.h"

namespace engine::navtest {
namespace {

using Bytes = std::vector<unsigned char>;
// Each test passes small edits to Try, which applies one to a copy of a baked tile, encodes the
// set with a matching checksum and key, and tries to load it. Both Decode and NavMeshData::Create
// may refuse; whatever passes them goes to Query, which runs Detour over the whole floor. Layout
// and Relayout turn header counts into byte offsets, so edits can hit a chosen field or resize
// sections consistently. Single outcomes are not asserted: a crash or a sanitizer report is the
// failure, and the totals are checked at the end.
constexpr uint64_t kKey = 0x0f0f0f0f12345678ull;

// Rounds up to a multiple of four: 5 gives 8, and 8 stays 8.
int Align4(int v) { return (v + 3) & ~3; }

// Where each section of a tile blob starts, as Detour lays them out.
struct Layout {
  // Byte offsets from the start of the tile; each section ends where the next begins, and end is
  // the size of the whole blob.
  int verts, polys, links, dmeshes, dverts, dtris, bv, offs, end;
  // The order must match the one Detour uses when it adds a tile, or pokes land in the wrong
  // section. A vertex takes 12 bytes (three floats) and a detail triangle 4. A negative count
  // makes an offset smaller than the one before it, which Relayout uses to spot such headers.
  explicit Layout(const dtMeshHeader& h) {
    verts = Align4(sizeof(dtMeshHeader));
    polys = verts + Align4(12 * h.vertCount);
    links = polys + Align4(static_cast<int>(sizeof(dtPoly)) * h.polyCount);
    dmeshes = links + Align4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount);
    dverts = dmeshes + Align4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount);
    dtris = dverts + Align4(12 * h.detailVertCount);
    bv = dtris + Align4(4 * h.detailTriCount);
    offs = bv + Align4(static_cast<int>(sizeof(dtBVNode)) * h.bvNodeCount);
    end = offs + Align4(static_cast<int>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
  }
};

dtMeshHeader HeaderOf(const Bytes& tile) {
  dtMeshHeader h;
  // Copied out because a byte buffer is not a dtMeshHeader object to read through a cast pointer.
  // The tile must hold at least a full header.
  std::memcpy(&h, tile.data(), sizeof h);
  return h;
}

// The tile with new counts, every section cut or zero-filled to fit: a layout that adds up.
Bytes Relayout(const Bytes& tile, const std::function<void(dtMeshHeader&)>& change) {
  const dtMeshHeader old = HeaderOf(tile);
  dtMeshHeader now = old;
  change(now);
  const Layout a(old), b(now);
  // Nine bounds for eight sections, so entry s + 1 minus entry s is the size of section s.
  const int from[] = {a.verts, a.polys, a.links, a.dmeshes, a.dverts, a.dtris, a.bv, a.offs, a.end};
  const int to[] = {b.verts, b.polys, b.links, b.dmeshes, b.dverts, b.dtris, b.bv, b.offs, b.end};
  Bytes out = tile;
  if (!std::is_sorted(std::begin(to), std::end(to))) {  // a negative count: no layout fits it
    // Only the header is replaced; the blob keeps its old size and contents.
    std::memcpy(out.data(), &now, sizeof now);
    return out;
  }
  out.assign(static_cast<size_t>(b.end), 0);
  std::memcpy(out.data(), &now, sizeof now);
  for (int s = 0; s < 8; ++s) {
    // Copies what both layouts have room for. Going from 10 to 11 polygons of 32 bytes copies 320
    // bytes and leaves the eleventh zeroed; going down to 9 copies 288 and drops the last.
    const int n = std::min(from[s + 1] - from[s], to[s + 1] - to[s]);
    if (n > 0) std::memcpy(out.data() + to[s], tile.data() + from[s], static_cast<size_t>(n));
  }
  return out;
}

// The type of value decides how many bytes are written, so callers name it where a literal would
// be an int and spill into neighbouring fields. A write that would not fit entirely inside the
// tile is dropped, so a forge can't damage the test's own memory.
template <class T>
void Poke(Bytes& tile, int at, T value) {
  if (at >= 0 && static_cast<size_t>(at) + sizeof value <= tile.size())
    std::memcpy(tile.data() + at, &value, sizeof value);
}

class NavTileForgeTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    const Soup soup = FloorWithBlock();
    // Small tiles split the floor into several, so the forgeries also meet links across tile
    // borders.
    settings_.tileSize = 64;
    ASSERT_TRUE(NavMeshBuilder::Bake({soup.vertices, soup.indices}, settings_, tiles_));
    ASSERT_GE(tiles_.tiles.size(), 4u);
  }

  // Forges tile `t` with `forge`, writes the file with its checksum made again, and loads it.
  void Try(size_t t, const std::function<void(Bytes&)>& forge) {
    // A fresh copy each time, so forgeries never add up from one call to the next.
    NavMeshTileSet set = tiles_;
    forge(set.tiles[t % set.tiles.size()]);
    const Bytes file = NavMeshCache::Encode(kKey, set);
    NavMeshTileSet read;
    ++forged_;
    // The key matches and the checksum is new, so a refusal here comes from the tile contents.
    // Everything stays in memory; no file is written to disk.
    if (NavMeshCache::Decode(file, kKey, read, nullptr) != NavCacheStatus::Loaded) {
      ++refused_;
      return;
    }
    auto data = NavMeshData::Create(read, settings_);
    if (!data) {
      ++refused_;
      return;
    }
    // Each call ends in exactly one of the two counters, so forged_ is always refused_ plus
    // loaded_.
    ++loaded_;
    Query(*data);
  }

  // Queries that walk polygons, links, detail meshes and the bounding-volume tree.
  void Query(const NavMeshData& data) {
    dtNavMeshQuery* q = data.query();
    dtQueryFilter filter;
    // Half sizes: the search box reaches 2 m sideways and 4 m up and down from the point.
    const float extents[3] = {2, 4, 2};
    std::vector<dtPolyRef> refs;
    std::vector<std::array<float, 3>> points;
    // From -19 to 19 in steps of 4.75 is 9 values, so 81 points cover the 40 m floor.
    for (float x = -19; x <= 19; x += 4.75f) {
      for (float z = -19; z <= 19; z += 4.75f) {
        const float p[3] = {x, 0.5f, z};
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusFailed(q->findNearestPoly(p, extents, &filter, &ref, nearest)) || !ref)
          continue;
        float closest[3], height = 0;
        bool over = false;
        // The results of these calls are not looked at; what matters is that they read the
        // polygon's corners, detail triangles and links.
        q->closestPointOnPoly(ref, p, closest, &over);
        q->closestPointOnPolyBoundary(ref, p, closest);
        q->getPolyHeight(ref, nearest, &height);
        float hit[3], normal[3], distance = 0;
        q->findDistanceToWall(ref, nearest, 3, &filter, &distance, hit, normal);
        refs.push_back(ref);
        points.push_back({nearest[0], nearest[1], nearest[2]});
      }
    }
    // Pairs points from opposite ends of the list so that routes cross the mesh: with 81 refs, 0
    // goes with 80 and 3 with 77. The condition is false for an empty list, so size() - 1 below
    // never wraps.
    for (size_t i = 0; i + 1 < refs.size(); i += 3) {
      const size_t j = refs.size() - 1 - i;
      dtPolyRef path[256];
      int n = 0;
      q->findPath(refs[i], refs[j], points[i].data(), points[j].data(), &filter, path, &n, 256);
      float corners[3 * 32];
      unsigned char flags[32];
      dtPolyRef cornerRefs[32];
      int cornerCount = 0;
      if (n > 0)
        q->findStraightPath(points[i].data(), points[j].data(), path, n, corners, flags, cornerRefs,
                            &cornerCount, 32);
      float t = 0, normal[3];
      dtPolyRef visited[32];
      int visitedCount = 0;
      q->raycast(refs[i], points[i].data(), points[j].data(), &filter, &t, normal, visited,
                 &visitedCount, 32);
      float moved[3];
      q->moveAlongSurface(refs[i], points[i].data(), points[j].data(), &filter, moved, visited,
                          &visitedCount, 32);
    }
  }

  NavMeshBuildSettings settings_;
  NavMeshTileSet tiles_;
  // Totals for one test: gtest makes a new fixture for each, so they start at zero.
  int forged_ = 0, refused_ = 0, loaded_ = 0;
};

// Counts made to disagree with what the sections hold, the layout resized to fit.
TEST_F(NavTileForgeTest, CountsResizedWithTheirSections) {
  using Field = int dtMeshHeader::*;
  const Field fields[] = {
      &dtMeshHeader::polyCount,       &dtMeshHeader::vertCount,       &dtMeshHeader::maxLinkCount,
      &dtMeshHeader::detailMeshCount, &dtMeshHeader::detailVertCount, &dtMeshHeader::detailTriCount,
      &dtMeshHeader::bvNodeCount,     &dtMeshHeader::offMeshConCount, &dtMeshHeader::offMeshBase};
  for (size_t t = 0; t < tiles_.tiles.size(); ++t) {
    for (Field f : fields) {
      const int was = HeaderOf(tiles_.tiles[t]).*f;
      // Empty, one, either side of the real count, half and double: 10 gives 0, 1, 9, 11, 5, 20. A
      // count of 0 also yields -1, which takes Relayout's path for negative counts.
      for (int v : {0, 1, was - 1, was + 1, was / 2, was * 2}) {
        Try(t, [&](Bytes& tile) { tile = Relayout(tile, [&](dtMeshHeader& h) { h.*f = v; }); });
        // The sub-mesh counts move together, as a careful forger would move them.
        Try(t, [&](Bytes& tile) {
          tile = Relayout(tile, [&](dtMeshHeader& h) {
            h.*f = v;
            // Ground polygons come before off-mesh ones and have one detail mesh each, so both
            // fields equal the difference. When f is one of these two, this overwrites v.
            h.detailMeshCount = h.offMeshBase = h.polyCount - h.offMeshConCount;
          });
        });
      }
    }
  }
  std::printf("resized counts: %d forged, %d refused, %d loaded and queried\n", forged_, refused_,
              loaded_);
  // No exact split is expected, since some values equal the real count and change nothing.
  EXPECT_GT(refused_, 0);
}

// Every index and offset Detour follows, set one past its range, far out, or to an empty range.
TEST_F(NavTileForgeTest, IndicesAndOffsetsOutOfRange) {
  for (size_t t = 0; t < tiles_.tiles.size(); ++t) {
    const dtMeshHeader h = HeaderOf(tiles_.tiles[t]);
    // Offsets from the untouched header stay right for every poke below, because none of them
    // resizes a section.
    const Layout l(h);
    for (int p = 0; p < h.polyCount; ++p) {
      const int poly = l.polys + p * static_cast<int>(sizeof(dtPoly));
      const int verts = poly + static_cast<int>(offsetof(dtPoly, verts));
      const int neis = poly + static_cast<int>(offsetof(dtPoly, neis));
      const int count = poly + static_cast<int>(offsetof(dtPoly, vertCount));
      const int type = poly + static_cast<int>(offsetof(dtPoly, areaAndtype));
      Try(t, [&](Bytes& b) {
        // Valid indices end at vertCount - 1, so this is the first bad one.
        Poke<unsigned short>(b, verts, static_cast<unsigned short>(h.vertCount));
      });
      Try(t, [&](Bytes& b) {
        // A neighbour is stored as its index plus one, with 0 for none, so polyCount + 1 names
        // polygon polyCount, one past the last. The + 2 picks the second edge, as entries are two
        // bytes wide.
        Poke<unsigned short>(b, neis + 2, static_cast<unsigned short>(h.polyCount + 1));
      });
      // The top bit marks an edge that leads into another tile, with the side in the low byte;
      // 0xff is not one of the eight sides.
      Try(t, [&](Bytes& b) { Poke<unsigned short>(b, neis, 0x8000 | 0x00ff); });
      // Below 3 is no polygon, and 7 is one more than the six corners a dtPoly can store.
      for (unsigned char c : {0, 1, 2, 7, 255}) Try(t, [&](Bytes& b) { Poke(b, count, c); });
      // The type sits in the top two bits: 0x40 turns the polygon into an off-mesh connection, and
      // the other two values are types Detour does not define.
      for (unsigned char v : {0x40, 0x80, 0xc0}) Try(t, [&](Bytes& b) { Poke(b, type, v); });
    }
    for (int d = 0; d < h.detailMeshCount; ++d) {
      const int at = l.dmeshes + d * static_cast<int>(sizeof(dtPolyDetail));
      Try(t, [&](Bytes& b) { Poke<unsigned char>(b, at + offsetof(dtPolyDetail, triCount), 0); });
      Try(t,
          [&](Bytes& b) { Poke<unsigned char>(b, at + offsetof(dtPolyDetail, vertCount), 255); });
      Try(t, [&](Bytes& b) {
        // Large enough that multiplying by three floats per vertex overflows 32 bits.
        Poke<unsigned int>(b, at + offsetof(dtPolyDetail, vertBase), 0x7fffffff);
      });
      Try(t, [&](Bytes& b) {
        Poke<unsigned int>(b, at + offsetof(dtPolyDetail, triBase),
                           static_cast<unsigned>(h.detailTriCount));
      });
    }
    // Only the three corner bytes are changed, not the flags in the fourth. A corner index below
    // the polygon's vertex count means one of its corners; higher ones count into its detail
    // vertices.
    for (int i = 0; i < h.detailTriCount; ++i)
      for (int k = 0; k < 3; ++k)
        Try(t, [&](Bytes& b) { Poke<unsigned char>(b, l.dtris + 4 * i + k, 200); });
    for (int n = 0; n < h.bvNodeCount; ++n) {
      const int at =
          l.bv + n * static_cast<int>(sizeof(dtBVNode)) + static_cast<int>(offsetof(dtBVNode, i));
      // A leaf holds a polygon index, and a negative value says how many nodes to skip. So these
      // are one polygon too many, a skip past the end even from the first node, a number that
      // cannot be negated, and a valid leaf index.
      for (int v : {h.polyCount, -h.bvNodeCount - 1, INT_MIN, 0})
        Try(t, [&](Bytes& b) { Poke(b, at, v); });
    }
    // NaN fails every ordered comparison, so it slips through a check that only rejects values
    // found too small or too large; 1e30 is finite but far too big to convert to an int.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(), 1e30f};
    for (float f : bad) {
      Try(t, [&](Bytes& b) { Poke(b, l.verts + 4, f); });
      // Without detail vertices this offset is already the start of the detail triangles.
      if (h.detailVertCount > 0) Try(t, [&](Bytes& b) { Poke(b, l.dverts, f); });
      Try(t,
          [&](Bytes& b) { Poke(b, static_cast<int>(offsetof(dtMeshHeader, walkableClimb)), f); });
      Try(t,
          [&](Bytes& b) { Poke(b, static_cast<int>(offsetof(dtMeshHeader, bvQuantFactor)), f); });
    }
  }
  std::printf("out-of-range fields: %d forged, %d refused, %d loaded and queried\n", forged_,
              refused_, loaded_);
  // Some pokes are legal, such as node index 0, but more than half must be turned away.
  EXPECT_GT(refused_, forged_ / 2);
}

// Random words anywhere in a tile, the checksum made again each time.
TEST_F(NavTileForgeTest, RandomWords) {
  // A fixed seed repeats the same forgeries on every run, so a failure can be reproduced.
  std::mt19937 rng(77);
  for (int i = 0; i < 3000; ++i) {
    const size_t t = rng() % tiles_.tiles.size();
    Try(t, [&](Bytes& b) {
      for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n) {
        // Picks a whole word on a four-byte boundary: in a 1000-byte tile, offsets 0 to 996.
        const int at = static_cast<int>(rng() % (b.size() / 4)) * 4;
        // Zero, one, the extremes of signed and unsigned words, any word, and a small number that
        // could pass for an index. Both random entries are drawn even when another is picked.
        const std::uint32_t values[] = {0u,
                                        1u,
                                        0xffffffffu,
                                        0x7fffffffu,
                                        0x80000000u,
                                        static_cast<std::uint32_t>(rng()),
                                        static_cast<std::uint32_t>(rng() % 512)};
        Poke(b, at, values[rng() % 7]);
      }
    });
  }
  std::printf("random words: %d forged, %d refused, %d loaded and queried\n", forged_, refused_,
              loaded_);
  // If nothing loaded, Query would never run and the test would show nothing about accepted
  // meshes.
  EXPECT_GT(loaded_, 0) << "harmless words (a flag, a height) still load";
}

}  // namespace
}  // namespace engine::navtest
