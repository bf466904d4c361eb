// Meshes: the built-in shapes (sizes, closed surfaces, outward normals and windings), sub-mesh
// editing, the builder, terrain grids and generated textures.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/primitives.h"
#include "engine/render/terrain.h"
#include "engine/render/textures.h"
#include "tests/engine/core/math_expect.h"

namespace engine::test {
namespace {

// Directed edges between welded positions: a closed, consistently wound surface has every
// edge once in each direction.
::testing::AssertionResult ClosedAndConsistent(const Mesh& m) {
  // Positions are rounded to steps of 0.0001, so 0.5 becomes 5000. Vertices doubled for hard edges
  // or texture seams then share one key, without which each such edge would look open.
  auto key = [](Vector3 p) {
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                           std::lround(p.z * 1e4f));
  };
  using Key = decltype(key(Vector3{}));
  std::map<Key, int> ids;
  std::vector<int> weld;
  // emplace leaves an existing entry as it is and returns it, so a repeated position gets the id
  // of its first vertex.
  for (const Vector3& v : m.vertices())
    weld.push_back(ids.emplace(key(v), static_cast<int>(ids.size())).first->second);
  std::map<std::pair<int, int>, int> edges;
  const auto& t = m.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    for (int k = 0; k < 3; ++k) ++edges[{weld[t[i + k]], weld[t[i + (k + 1) % 3]]}];
  for (const auto& [e, n] : edges) {
    // Two triangles running along an edge in the same direction mean that one of them is wound the
    // wrong way round, or that a face is doubled.
    if (n != 1)
      return ::testing::AssertionFailure() << "edge used " << n << " times in one direction";
    // The neighbouring triangle must run along the same edge backwards; if none does, the surface
    // has a hole there.
    auto back = edges.find({e.second, e.first});
    if (back == edges.end()) return ::testing::AssertionFailure() << "open edge";
  }
  return ::testing::AssertionSuccess();
}

// Every triangle's face points the way its vertex normals do.
int WrongWindings(const Mesh& m) {
  int bad = 0;
  const auto& t = m.triangles();
  const auto& v = m.vertices();
  const auto& n = m.normals();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    // The winding gives the face's direction through the cross product of two sides. The three
    // vertex normals are summed so that the test also works on smooth shapes, where none of them
    // matches the face exactly. A triangle with no area gives 0 and is counted as bad.
    const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    if (Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0) ++bad;
  }
  return bad;
}

// What a shape should measure. Shapes that are not closed, the plane and the quad, skip the edge
// check and the check for normals pointing away from the centre.
struct ShapeCase {
  PrimitiveType type;
  const char* name;
  int vertices;
  int triangles;
  Vector3 size;
  bool closed;
  bool part = false;  // the coarser shared copy that models are merged from
};

TEST(Primitives, ShapesHaveTheirSizesAndClosedOutwardSurfaces) {
  // The counts follow from the grids. A sphere of 24 segments and 16 bands has 25 columns, the
  // last repeating the first, and 17 rows. It has 2 * 24 * 16 triangles less 48, as each band at a
  // pole needs one triangle per segment instead of two, which leaves 720. The coarser copy, with
  // 16 segments and 10 bands, has 288.
  const ShapeCase cases[] = {
      {PrimitiveType::Cube, "cube", 24, 12, {1, 1, 1}, true},
      {PrimitiveType::Sphere, "sphere", 17 * 25, 2 * 24 * 16 - 48, {1, 1, 1}, true},
      {PrimitiveType::Capsule, "capsule", 18 * 25, 2 * 24 * 17 - 48, {1, 2, 1}, true},
      {PrimitiveType::Cylinder, "cylinder", 50 + 50, 48 + 48, {1, 2, 1}, true},
      {PrimitiveType::Cone, "cone", 50 + 25, 24 + 24, {1, 1, 1}, true},
      {PrimitiveType::Wedge, "wedge", 18, 8, {1, 1, 1}, true},
      {PrimitiveType::Plane, "plane", 121, 200, {10, 0, 10}, false},
      {PrimitiveType::Quad, "quad", 4, 2, {1, 1, 0}, false},
      {PrimitiveType::Sphere, "part sphere", 11 * 17, 2 * 16 * 10 - 32, {1, 1, 1}, true, true},
      {PrimitiveType::Capsule, "part capsule", 12 * 17, 2 * 16 * 11 - 32, {1, 2, 1}, true, true},
      {PrimitiveType::Cylinder, "part cylinder", 34 + 34, 32 + 32, {1, 2, 1}, true, true},
      {PrimitiveType::Cone, "part cone", 34 + 17, 16 + 16, {1, 1, 1}, true, true},
      {PrimitiveType::Cube, "part cube", 24, 12, {1, 1, 1}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *(c.part ? Primitives::GetPart(c.type) : Primitives::Get(c.type));
    EXPECT_EQ(m.vertexCount(), c.vertices);
    EXPECT_EQ(static_cast<int>(m.triangles().size()), c.triangles * 3);
    ASSERT_EQ(m.normals().size(), m.vertices().size());
    ASSERT_EQ(m.uv().size(), m.vertices().size());
    // The check on normals further down relies on this: it measures from the origin, which must be
    // the shape's centre.
    EXPECT_VEC_NEAR(m.bounds().center, Vector3::zero, 1e-5f);
    EXPECT_VEC_NEAR(m.bounds().size(), c.size, 1e-5f);
    for (const Vector3& n : m.normals()) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    EXPECT_EQ(WrongWindings(m), 0);
    if (c.closed) {
      EXPECT_TRUE(ClosedAndConsistent(m));
      // Convex shapes around the origin: normals point away from the centre.
      for (int i = 0; i < m.vertexCount(); ++i)
        ASSERT_GT(
            Vector3::Dot(m.normals()[static_cast<size_t>(i)], m.vertices()[static_cast<size_t>(i)]),
            0.0f)
            << "vertex " << i;
    }
  }
  EXPECT_VEC_NEAR(Primitives::Get(PrimitiveType::Plane)->normals()[0], Vector3::up, 1e-6f);
  EXPECT_VEC_NEAR(Primitives::Get(PrimitiveType::Quad)->normals()[0], Vector3::back, 1e-6f);
  // Both calls must return the same mesh object, not an equal one, since repeated models are drawn
  // together by mesh.
  EXPECT_EQ(Primitives::Get(PrimitiveType::Cube), Primitives::Get(PrimitiveType::Cube));
}

TEST(Primitives, FinerSpheresStayClosedAndRound) {
  for (int segments : {3, 7, 40}) {
    // The second argument works out as 3, 5 and 22 for the three segment counts, so the smallest
    // sphere and an odd one are both tried.
    const auto m = Primitives::Sphere(segments, segments / 2 + 2);
    EXPECT_TRUE(ClosedAndConsistent(*m)) << segments;
    for (const Vector3& v : m->vertices()) ASSERT_NEAR(v.magnitude(), 0.5f, 1e-5f);
  }
}

TEST(MeshTest, SubMeshesKeepTheirOwnTriangles) {
  Mesh m("m");
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  EXPECT_VEC_NEAR(m.bounds().size(), (Vector3{1, 1, 0}), 1e-6f);
  // Filling sub-mesh 1 first has to create sub-mesh 0 as well, with no triangles.
  ASSERT_TRUE(m.SetTriangles({0, 1, 2}, 1));
  EXPECT_EQ(m.subMeshCount(), 2);
  EXPECT_TRUE(m.GetTriangles(0).empty());
  ASSERT_TRUE(m.SetTriangles({0, 2, 3, 3, 2, 1}, 0));
  EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 2, 3, 3, 2, 1}));
  EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{0, 1, 2}));
  // All sub-meshes share one index list in order. The six indices put into sub-mesh 0 push
  // sub-mesh 1 from 0 to 6, and the shorter list set next pulls it back to 3.
  EXPECT_EQ(m.subMeshes()[1].indexStart, 6u);
  EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 2, 3, 3, 2, 1, 0, 1, 2}));
  ASSERT_TRUE(m.SetTriangles({1, 2, 3}, 0));
  EXPECT_EQ(m.subMeshes()[1].indexStart, 3u);
  EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{0, 1, 2}));
  // Dropping a sub-mesh also takes its triangles out of the shared list.
  m.SetSubMeshCount(1);
  EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{1, 2, 3}));
}

TEST(MeshTest, BadTriangleListsAreRefusedAndChangeNothing) {
  Log::SetEcho(false);
  Mesh m("broken");
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
  const uint64_t v = m.version();
  // Refused in turn: a count that is not a multiple of three, index 3 when there are only vertices
  // 0 to 2, and a negative sub-mesh.
  EXPECT_FALSE(m.SetTriangles({0, 1}));
  EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(m.SetTriangles({0, 1, 2}, -1));
  EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 1, 2}));
  // A refused edit must not look like a change to code that compares versions.
  EXPECT_EQ(m.version(), v);
}

TEST(MeshTest, EditsMoveTheVersionAndCopiesAreNewMeshes) {
  Mesh m;
  uint64_t v = m.version();
  // Remembers the version it last saw, so each call answers only for the edits made since the call
  // before.
  auto moved = [&] {
    const bool changed = m.version() != v;
    v = m.version();
    return changed;
  };
  m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}});
  EXPECT_TRUE(moved());
  m.SetTriangles({0, 1, 2});
  EXPECT_TRUE(moved());
  m.SetColors(std::vector<Color>{Color::red, Color::green, Color::blue});
  EXPECT_TRUE(moved());
  m.RecalculateNormals();
  EXPECT_TRUE(moved());
  // Wound clockwise seen from above: the face points up.
  for (const Vector3& n : m.normals()) EXPECT_VEC_NEAR(n, Vector3::up, 1e-6f);
  EXPECT_EQ(m.colors()[0], (Color32{255, 0, 0, 255}));
  Mesh copy(m);
  // A copy needs its own id so that the two meshes can be told apart although their contents are
  // equal.
  EXPECT_NE(copy.id(), m.id());
  EXPECT_EQ(copy.triangles(), m.triangles());
}

TEST(MeshBuilderTest, AppendKeepsFacesOutwardUnderMirrorAndSquash) {
  const Mesh& cube = *Primitives::Get(PrimitiveType::Cube);
  // The first scale mirrors, which turns the windings inside out unless they are reversed. The
  // second squashes unevenly, so normals can't simply be scaled along with the positions. The
  // third has two negative axes, which cancel: its windings must be left as they are.
  for (const Vector3 scale : {Vector3{-1, 1, 1}, Vector3{3, 0.2f, 1}, Vector3{-2, -1, 0.5f}}) {
    MeshBuilder b;
    b.Append(cube, Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), scale), 2,
             Color32{128, 128, 128, 255});
    const auto m = b.Build("part");
    // Appending to sub-mesh 2 leaves 0 and 1 in place but empty, hence three.
    EXPECT_EQ(m->subMeshCount(), 3);
    EXPECT_EQ(m->GetTriangles(2).size(), cube.triangles().size());
    EXPECT_EQ(WrongWindings(*m), 0);
    EXPECT_TRUE(ClosedAndConsistent(*m));
    // The cube's centre has moved to (1, 2, 3), so outward is measured from there.
    for (int i = 0; i < m->vertexCount(); ++i)
      ASSERT_GT(Vector3::Dot(m->normals()[static_cast<size_t>(i)],
                             m->vertices()[static_cast<size_t>(i)] - Vector3{1, 2, 3}),
                0);
    EXPECT_EQ(m->colors()[0], (Color32{128, 128, 128, 255}));
  }
}

TEST(TerrainTest, GridSamplesAndMeshAgree) {
  // Five by four samples, 2 m apart, make 4 x 3 cells covering 8 x 6 m. The grid is centred on the
  // origin, so x runs from -4 to 4 and z from -3 to 3.
  HeightGrid g(5, 4, 2.0f);
  for (int z = 0; z < 4; ++z)
    for (int x = 0; x < 5; ++x)
      g.Set(x, z, static_cast<float>(x) * 0.5f + static_cast<float>(z * z) * 0.25f);
  EXPECT_FLOAT_EQ(g.sizeX(), 8.0f);
  EXPECT_FLOAT_EQ(g.sizeZ(), 6.0f);
  const auto mesh = Terrain::BuildMesh(g, TerrainPalette::For(TerrainStyle::Desert));
  EXPECT_EQ(mesh->vertexCount(), 20);
  // Four by three cells, each of two triangles and so six indices: 72.
  EXPECT_EQ(mesh->triangles().size(), 4u * 3u * 6u);
  EXPECT_EQ(WrongWindings(*mesh), 0);
  for (int z = 0; z < 4; ++z)
    for (int x = 0; x < 5; ++x) {
      // Vertices are stored row by row along x, so sample (x, z) is vertex z * 5 + x.
      const Vector3 p = mesh->vertices()[static_cast<size_t>(z * 5 + x)];
      EXPECT_VEC_NEAR(p, g.SamplePosition(x, z), 1e-5f);
      EXPECT_NEAR(g.SampleHeight(p.x, p.z), p.y, 1e-5f);
    }
  // Along x the ground rises 0.5 per 2 m cell: a point halfway is halfway up.
  EXPECT_NEAR(g.SampleHeight(-3.0f, -3.0f), 0.25f, 1e-5f);
  // Outside the grid the edge height holds.
  EXPECT_NEAR(g.SampleHeight(100.0f, -100.0f), g.At(4, 0), 1e-5f);
  // The slope leans the normal against the rise.
  const Vector3 n = g.SampleNormal(0, -3);
  // The ground climbs towards +x, so its normal tips towards -x.
  EXPECT_LT(n.x, 0.0f);
  EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
}

TEST(TerrainTest, FlatGroundFacesUpAndTakesTheLowColour) {
  HeightGrid g(3, 3, 1.0f, 2.0f);
  TerrainPalette p = TerrainPalette::For(TerrainStyle::Snow);
  // The colour can be compared exactly only with the random variation switched off.
  p.variation = 0;
  const auto mesh = Terrain::BuildMesh(g, p);
  for (const Vector3& n : mesh->normals()) EXPECT_VEC_NEAR(n, Vector3::up, 1e-6f);
  // Vertex 4 is the middle of the 3 x 3 grid.
  EXPECT_EQ(mesh->colors()[4], Color32(p.low));
}

TEST(TerrainTest, GeneratedBattlefieldsAreFlatInTheMiddleAndHighAtTheEdges) {
  for (TerrainStyle style : {TerrainStyle::Desert, TerrainStyle::Snow}) {
    const TerrainShape shape = TerrainShape::For(style);
    // The second argument is the seed: the same one must give the same heights again, and another
    // one different heights.
    const HeightGrid a = Terrain::Generate(shape, 7), b = Terrain::Generate(shape, 7),
                     c = Terrain::Generate(shape, 8);
    EXPECT_EQ(a.heights, b.heights);
    EXPECT_NE(a.heights, c.heights);
    // The centre is judged by its largest height or depth over 25 points within 10 m of the middle
    // on each axis. The edge is judged by the mean of the first and last rows, which is why it is
    // divided by 2 * width. Both limits scale with the shape's own hills and rim, so they hold for
    // either style.
    float centre = 0, edge = 0;
    for (float x = -10; x <= 10; x += 5)
      for (float z = -10; z <= 10; z += 5)
        centre = std::max(centre, std::fabs(a.SampleHeight(x, z)));
    for (int i = 0; i < a.width; ++i) edge += a.At(i, 0) + a.At(i, a.depth - 1);
    edge /= static_cast<float>(2 * a.width);
    EXPECT_LT(centre, shape.hills * 0.5f);
    EXPECT_GT(edge, shape.rim * 0.4f);
  }
}

// Adds up how far two columns differ in red, green and blue, leaving alpha out, and divides by the
// height, so the result is a mean per row that doesn't grow with the texture.
double ColumnDifference(const Texture& t, int a, int b) {
  double sum = 0;
  for (int y = 0; y < t.height; ++y)
    for (int ch = 0; ch < 3; ++ch)
      sum += std::abs(t.rgba[(static_cast<size_t>(y) * t.width + a) * 4 + ch] -
                      t.rgba[(static_cast<size_t>(y) * t.width + b) * 4 + ch]);
  return sum / t.height;
}

TEST(TexturesTest, GroundDetailTilesWithoutASeam) {
  for (TerrainStyle style : {TerrainStyle::Desert, TerrainStyle::Snow, TerrainStyle::Grass}) {
    const auto t = Textures::GroundDetail(style, 128, 3);
    ASSERT_EQ(t->rgba.size(), 128u * 128u * 4u);
    // Across the wrap the change is like that between any two neighbouring columns.
    const double wrap = ColumnDifference(*t, 127, 0);
    const double inside = (ColumnDifference(*t, 40, 41) + ColumnDifference(*t, 90, 91)) * 0.5;
    // The limit is relative because styles differ in roughness: if inner neighbours differ by 4,
    // the wrap may differ by up to 13. The added 1 leaves some room for very smooth textures.
    EXPECT_LT(wrap, inside * 3 + 1.0) << static_cast<int>(style);
    EXPECT_EQ(Textures::GroundDetail(style, 128, 3)->rgba, t->rgba);
  }
}

}  // namespace
}  // namespace engine::test
