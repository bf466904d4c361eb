// Baking from triangle soups and scene geometry, and the static mesh queries.
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/static_geometry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "nav_test_support.h"

namespace engine::navtest {
namespace {

// Bakes small triangle soups and checks the result through the static sampling, path and raycast
// queries, which answer from the mesh currently in use. A test starts without a mesh and lays its
// own, either from a soup or by letting a surface collect components that supply static triangles.
// Expected positions allow for the agent radius of about half a metre trimmed from walls and
// edges, and tolerances of 0.25 to 0.3 absorb the coarseness of the bake.
class NavBakeTest : public NavFixture {};

struct SampleCase {
  const char* name;
  Vector3 point;
  float maxDistance;
  int areaMask;
  // The expected outcome, checked against both the return value and the hit flag in the result.
  bool hit;
};

TEST_F(NavBakeTest, SamplePositionFindsTheFloorAndNothingFarFromIt) {
  Surface(FloorWithBlock());
  // For the two block cases, the nearest mesh from (0, 1, 0) is the top, 2 m up, and the floor
  // beside the block, about 2.7 m away. A radius of 1 reaches neither and a radius of 4 reaches
  // both.
  const SampleCase cases[] = {
      {"on the open floor", {10, 0, 10}, 1, NavMesh::AllAreas, true},
      {"a little above the floor", {-10, 0.8f, -5}, 1, NavMesh::AllAreas, true},
      {"far outside the floor", {100, 0, 100}, 1, NavMesh::AllAreas, false},
      {"high above the floor", {10, 6, 10}, 1, NavMesh::AllAreas, false},
      {"inside the block, small radius", {0, 1, 0}, 1, NavMesh::AllAreas, false},
      {"inside the block, large radius", {0, 1, 0}, 4, NavMesh::AllAreas, true},
      {"walkable area left out of the mask", {10, 0, 10}, 1, 0, false},
      {"negative distance", {10, 0, 10}, -1, NavMesh::AllAreas, false},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.areaMask), c.hit);
    // The flag must be right on a miss as well, so a caller may read it without keeping the return
    // value.
    EXPECT_EQ(hit.hit, c.hit) << hit.position.x << " " << hit.position.y << " " << hit.position.z;
    // After a miss nothing is required of the other fields, so they are not looked at.
    if (!c.hit) continue;
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_NEAR(Vector3::Distance(hit.position, c.point), hit.distance, 1e-3f);
    // The mask holds the area as a single bit, in the same form as the mask passed to the query.
    EXPECT_EQ(hit.mask, 1 << NavMesh::WalkableArea);
    // Never inside the block: on the floor round it, or on its top.
    EXPECT_FALSE(InsideBlock(hit.position) && hit.position.y < 2.9f)
        << hit.position.x << " " << hit.position.z;
  }
}

TEST_F(NavBakeTest, FloorMeshStopsAnAgentRadiusShortOfWallsAndEdges) {
  Surface(FloorWithBlock());
  NavMeshHit hit;
  // Nearest point to the block's face lies about one radius out from it.
  ASSERT_TRUE(NavMesh::SamplePosition({-2.1f, 0, 0}, hit, 2, NavMesh::AllAreas));
  // The block's face is at x = -2 and the floor ends at 20. Half a metre off each gives -2.5 and
  // 19.5, so both sample points lie in the strip that the bake leaves out.
  EXPECT_NEAR(hit.position.x, -2.5f, 0.3f);
  ASSERT_TRUE(NavMesh::SamplePosition({19.9f, 0, 0}, hit, 2, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.x, 19.5f, 0.3f);
  EXPECT_NEAR(hit.position.y, 0, 0.25f);
}

// Adds up the legs between neighbouring corners. Starting at 1 makes an empty path or a single
// corner come out as 0.
float PathLength(const NavMeshPath& p) {
  float d = 0;
  for (size_t i = 1; i < p.corners.size(); ++i)
    d += Vector3::Distance(p.corners[i - 1], p.corners[i]);
  return d;
}

TEST_F(NavBakeTest, ClosedSolidsHaveNoMeshInsideButOpenShelterLeavesTheFloorUnderIt) {
  Soup s;
  s.Floor(40);
  s.Box({-12, 0, -3}, {-6, 3, 3});                         // closed: its inside is solid
  s.Quad({6, 3, -3}, {6, 3, 3}, {12, 3, 3}, {12, 3, -3});  // a lone roof: open geometry
  Surface(s);
  NavMeshHit hit;
  // The floor runs on beneath the box, so only treating the inside as solid keeps mesh away from
  // here. The walls are 3 m off, too far for a radius of 1 to find the floor outside.
  EXPECT_FALSE(NavMesh::SamplePosition({-9, 0, 0}, hit, 1, NavMesh::AllAreas));
  ASSERT_TRUE(NavMesh::SamplePosition({9, 0, 0}, hit, 1, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0, 0.25f);
}

TEST_F(NavBakeTest, CalculatePathGoesRoundTheBlock) {
  Surface(FloorWithBlock());
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // A start, at least one turn and the goal; two corners would mean a straight line through the
  // block.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -10, 0.01f);
  EXPECT_NEAR(path.corners.back().x, 10, 0.01f);
  // Round the block's end at |z| >= 6 + radius: much longer than the 20 m straight line.
  EXPECT_GT(PathLength(path), 2 * std::sqrt(8.0f * 8.0f + 6.5f * 6.5f) - 0.5f);
  // Walks along each leg in steps of about a twentieth, because two corners can lie clear of the
  // block while the line between them cuts through it.
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (float t = 0; t <= 1; t += 0.05f)
      EXPECT_FALSE(InsideBlock(Vector3::Lerp(path.corners[i - 1], path.corners[i], t), -0.3f));
}

TEST_F(NavBakeTest, CalculatePathToAnUnreachableIslandIsPartial) {
  Surface(FloorWithBlock());
  NavMeshPath path;
  // The block's top is walkable but cut off: the path ends at the foot of it.
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {0, 3, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  // Well below the block's top at 3, so the last corner is on the floor.
  EXPECT_LT(path.corners.back().y, 1.0f);
  // A start off the mesh is a failure and not a partial path. The path object still holds the
  // corners of the previous call, and the failed call must clear them.
  EXPECT_FALSE(NavMesh::CalculatePath({100, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavBakeTest, RaycastStopsAtTheBlockAndPassesOverOpenFloor) {
  Surface(FloorWithBlock());
  NavMeshHit hit;
  // True means that something was in the way. From -10 to the mesh edge at -2.5 makes a distance
  // of 7.5.
  EXPECT_TRUE(NavMesh::Raycast({-10, 0, 0}, {10, 0, 0}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.x, -2.5f, 0.3f);
  EXPECT_NEAR(hit.distance, 7.5f, 0.3f);
  EXPECT_LT(hit.normal.x, -0.9f);  // the edge faces back towards the start
  EXPECT_FALSE(NavMesh::Raycast({-10, 0, 10}, {10, 0, 10}, hit, NavMesh::AllAreas));
  // With nothing in the way the result is false, and the hit position is the end of the ray.
  EXPECT_NEAR(hit.position.x, 10, 1e-3f);
}

TEST_F(NavBakeTest, QueriesFindNothingWithoutAMesh) {
  NavMeshHit hit;
  NavMeshPath path;
  // The radius of 100 rules out distance as the reason for finding nothing.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_FALSE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, hit, NavMesh::AllAreas));
}

struct RampCase {
  const char* name;
  float degrees;
  bool reversedWinding;
  bool walkable;
};

TEST_F(NavBakeTest, SlopesAreWalkableUpToTheLimitWhicheverWayFacesAreWound) {
  const RampCase cases[] = {
      {"gentle", 20, false, true},
      {"gentle, wound the other way", 20, true, true},
      {"just under the limit", 40, false, true},
      {"too steep", 60, false, false},
      {"too steep, wound the other way", 60, true, false},
  };
  for (const RampCase& c : cases) {
    SCOPED_TRACE(c.name);
    Soup s;
    s.Floor(6, 0, -10, 4);  // something walkable elsewhere, so every case bakes
    // The ramp is 6 m long in x, so 20 degrees rise about 2.2 m and 60 degrees about 10.4 m.
    const float rise = 6 * std::tan(c.degrees * Mathf::Deg2Rad);
    const Vector3 a{0, 0, 0}, b{0, 0, 8}, cc{6, rise, 8}, d{6, rise, 0};
    // Swapping the second and fourth corners keeps the same rectangle but turns its winding, and
    // with it the side the triangles face.
    if (c.reversedWinding)
      s.Quad(a, d, cc, b);
    else
      s.Quad(a, b, cc, d);
    NavMeshSurface* surface = Surface(s);
    const bool built = surface->data() != nullptr;
    NavMeshHit hit;
    const Vector3 middle{3, rise / 2, 4};
    // The small radius keeps the sample on the ramp: the middle of a steep one must not be
    // answered by mesh elsewhere.
    const bool found = built && NavMesh::SamplePosition(middle, hit, 0.5f, NavMesh::AllAreas);
    EXPECT_EQ(found, c.walkable);
    if (found) {
      EXPECT_NEAR(hit.position.y, rise / 2, 0.3f);
    }
    // Takes this case's mesh away before the next one is built, so that each ramp is judged alone.
    Destroy(surface->gameObject());
    world_->Step(0.01f);
  }
}

TEST_F(NavBakeTest, BakeRefusesGeometryWithNothingToWalk) {
  NavMeshTileSet tiles;
  // Refused bakes must not be counted, so the number has to be the same after all three.
  const long long before = NavMeshBuilder::bakeCount();
  EXPECT_FALSE(NavMeshBuilder::Bake({}, {}, tiles));
  Soup wall;
  // An upright wall has triangles but no surface to stand on, unlike the empty input before it.
  wall.Quad({0, 0, 0}, {0, 5, 0}, {5, 5, 0}, {5, 0, 0});
  EXPECT_FALSE(NavMeshBuilder::Bake({wall.vertices, wall.indices}, {}, tiles));
  NavGeometry broken{{{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}};  // index past the vertices
  EXPECT_FALSE(NavMeshBuilder::Bake(broken, {}, tiles));
  EXPECT_TRUE(tiles.tiles.empty());
  EXPECT_EQ(NavMeshBuilder::bakeCount(), before);
  auto* go = GameObject::Create("NavMesh");
  auto* surface = go->AddComponent<NavMeshSurface>();
  // Keeps a stored mesh from taking the place of the bake under test.
  surface->useCache = false;
  EXPECT_FALSE(surface->BuildFromTriangles(wall.vertices, wall.indices));
  EXPECT_EQ(Nav().navMesh(), nullptr);
}

TEST_F(NavBakeTest, LargeGroundIsSplitIntoLinkedTiles) {
  NavMeshBuildSettings settings;
  settings.tileSize = 32;  // 8 m tiles: 5 x 5 over the floor
  NavMeshSurface* surface = Surface(FloorWithBlock(), false, settings);
  ASSERT_NE(surface->data(), nullptr);
  // The floor is 40 m wide, so 8 m tiles give 5 each way, 25 in all.
  EXPECT_GE(surface->data()->tileCount(), 25);
  NavMeshPath path;
  // Runs from corner to corner across several tile borders; if the tiles were not linked, the path
  // could not be complete.
  ASSERT_TRUE(NavMesh::CalculatePath({-19, 0, -19}, {19, 0, 19}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(path.corners.back().x, 19, 0.01f);
}

// [SECTION] Geometry from the scene

class TestSolid : public Component, public StaticGeometry {
  OUTPOST_COMPONENT(TestSolid, Component)

 public:
  Soup soup;
  // Adds to lists that may already hold other solids' triangles, so it must append and never
  // clear. Points are moved into world space here, which lets a soup be described around its
  // object's origin.
  void AppendStaticTriangles(std::vector<Vector3>& vertices,
                             std::vector<int>& indices) const override {
    // Must be read before any vertex is added. With 4 vertices already present, local index 2
    // becomes 6.
    const int base = static_cast<int>(vertices.size());
    for (const Vector3& v : soup.vertices) vertices.push_back(transform()->TransformPoint(v));
    for (int i : soup.indices) indices.push_back(base + i);
  }
  bool moving = false;
  // Lets a solid opt out while it stays active and enabled.
  bool contributesStaticGeometry() const override { return !moving; }
};

TestSolid* Solid(const std::string& name, Soup soup, Vector3 at = Vector3::zero,
                 Transform* parent = nullptr) {
  auto* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(at);
  auto* s = go->AddComponent<TestSolid>();
  s->soup = std::move(soup);
  return s;
}

Soup FloorOnly(float size) {
  Soup s;
  s.Floor(size);
  return s;
}

// Half a metre is far less than the gaps between the pads in these tests, so one pad cannot answer
// for another.
bool OnMesh(Vector3 p) {
  NavMeshHit hit;
  return NavMesh::SamplePosition(p, hit, 0.5f, NavMesh::AllAreas);
}

TEST_F(NavBakeTest, SurfaceCollectsActiveStaticGeometryOfTheScene) {
  world_->BeginScene("Field", 0);
  Solid("Ground", FloorOnly(20));
  Solid("Far pad", FloorOnly(4), {40, 0, 0});
  // From here on come four pads that must stay out, each for a single reason: inactive object,
  // disabled component, moving, excluded layer. Each has its own place, so a failed check points
  // to its cause.
  TestSolid* hidden = Solid("Hidden pad", FloorOnly(4), {-40, 0, 0});
  hidden->gameObject()->SetActive(false);
  TestSolid* off = Solid("Disabled pad", FloorOnly(4), {0, 0, 40});
  off->SetEnabled(false);
  TestSolid* moving = Solid("Moving pad", FloorOnly(4), {0, 0, -40});
  moving->moving = true;
  TestSolid* layered = Solid("Other layer pad", FloorOnly(4), {40, 0, 40});
  layered->gameObject()->layer = 5;
  auto* surface = GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>();
  surface->useCache = false;
  // Clears bit 5 and keeps the others, so layer 5 alone is left out.
  surface->layerMask = ~(1 << 5);
  // Built while the scene is still being set up, before anything woke.
  ASSERT_TRUE(surface->BuildNavMesh());
  world_->EndScene();
  EXPECT_EQ(surface->lastBuildSource(), NavMeshSource::Baked);
  EXPECT_TRUE(OnMesh({5, 0, 5}));
  EXPECT_TRUE(OnMesh({40, 0, 0}));
  EXPECT_FALSE(OnMesh({-40, 0, 0}));
  EXPECT_FALSE(OnMesh({0, 0, 40}));
  EXPECT_FALSE(OnMesh({0, 0, -40}));
  EXPECT_FALSE(OnMesh({40, 0, 40}));
}

TEST_F(NavBakeTest, SurfaceCanCollectOnlyItsOwnChildren) {
  Solid("Loose ground", FloorOnly(10), {-30, 0, 0});
  auto* root = GameObject::Create("Level");
  Solid("Child ground", FloorOnly(10), {30, 2, 0}, root->transform());
  auto* surface = root->AddComponent<NavMeshSurface>();
  surface->useCache = false;
  // Restricts collection to what hangs below the surface's own object; the loose ground is in the
  // same world but outside that tree.
  surface->collectObjects = CollectObjects::Children;
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(OnMesh({30, 2, 0}));
  EXPECT_FALSE(OnMesh({-30, 0, 0}));
}

TEST_F(NavBakeTest, DisablingTheSurfaceTakesItsMeshAwayAndEnablingBringsItBack) {
  NavMeshSurface* a = Surface(FloorOnly(10));
  EXPECT_TRUE(OnMesh({0, 0, 0}));
  Soup far;
  far.Floor(10, 0, 50, 0);
  NavMeshSurface* b = Surface(far);
  // The newest mesh is the one in use.
  EXPECT_EQ(Nav().navMesh(), b->data());
  // With the newest mesh gone the older one takes over again, without a rebuild.
  b->SetEnabled(false);
  EXPECT_EQ(Nav().navMesh(), a->data());
  // Switching off the whole object counts the same as disabling the component.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Nav().navMesh(), nullptr);
  b->SetEnabled(true);
  EXPECT_EQ(Nav().navMesh(), b->data());
  // Unlike disabling, this gives up the data itself. The other surface is still inactive, so no
  // mesh is left in use.
  b->RemoveData();
  EXPECT_EQ(b->data(), nullptr);
  EXPECT_EQ(Nav().navMesh(), nullptr);
}

}  // namespace
}  // namespace engine::navtest
