/*
 * Checks the geometric queries against colliders at known places: rays, segments, sphere and
 * capsule sweeps, overlaps and line of sight. No test here steps the world, so a query has to see
 * new, moved and disabled colliders by itself. A test places shapes, casts, and compares the
 * result with numbers worked out from sizes and centres, where a box's near face lies half its
 * size before its centre. Layer masks, trigger settings and range limits then narrow what a cast
 * may return.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_test_support.h"

namespace engine::testing {
namespace {

using RaycastTest = PhysicsTest;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// One ray and the hit it should give. name picks the expected collider, and point and normal are
// in world space.
struct ShapeCase {
  const char* name;
  Vector3 origin, direction;
  Vector3 point, normal;
  float distance;
};

// One of each solid shape, each placed so the ray meets a known face.
TEST_F(RaycastTest, NearestHitReportsPointNormalDistanceAndCollider) {
  Box("box", {0, 0, 10}, {2, 2, 2});
  Sphere("sphere", {10, 0, 0}, 1.5f);
  auto* capsule = Place("capsule", {-10, 0, 0})->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.5f);
  // Height counts the round ends, so the top is at 1.5 and a ray from y 5 travels 3.5.
  capsule->SetHeight(3);
  auto* rotated = Box("rotated", {0, 10, 0}, {2, 2, 2});
  // The second ray at this box runs against a tilted face. That face's centre is 1 out along
  // (0.7071, 0.7071) and the start 5 further out, which adds 5 * 0.7071 = 3.5355 to x and y.
  rotated->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
  auto* scaled = Box("scaled", {0, -10, 0}, {1, 1, 1});
  // Four times as tall means 2 above and below the centre at -10, so the top is at -8.
  scaled->transform()->SetLocalScale({1, 4, 1});
  auto* offset = Box("offset", {0, 0, -10}, {1, 1, 1});
  offset->SetCenter({0, 0, -2});

  // A direction need not be unit length: (-1, -1, 0) is 1.414 long and still gives a distance of 5
  // world units.
  const ShapeCase cases[] = {
      {"box", {0, 0, 0}, {0, 0, 1}, {0, 0, 9}, {0, 0, -1}, 9},
      {"sphere", {0, 0, 0}, {1, 0, 0}, {8.5f, 0, 0}, {-1, 0, 0}, 8.5f},
      {"capsule", {-10, 5, 0}, {0, -1, 0}, {-10, 1.5f, 0}, {0, 1, 0}, 3.5f},
      {"capsule", {0, 0, 0}, {-1, 0, 0}, {-9.5f, 0, 0}, {1, 0, 0}, 9.5f},
      {"rotated", {0, 10, 5}, {0, 0, -1}, {0, 10, 1}, {0, 0, 1}, 4},
      {"rotated",
       {0.70710678f + 3.5355339f, 10.70710678f + 3.5355339f, 0},
       {-1, -1, 0},
       {0.70710678f, 10.70710678f, 0},
       {0.70710678f, 0.70710678f, 0},
       5},
      {"scaled", {0, 0, 0}, {0, -1, 0}, {0, -8, 0}, {0, 1, 0}, 8},
      {"offset", {0, 0, 0}, {0, 0, -1}, {0, 0, -11.5f}, {0, 0, 1}, 11.5f},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->name(), c.name);
    EXPECT_EQ(hit.transform, hit.collider->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    ExpectNear(hit.point, c.point);
    ExpectNear(hit.normal, c.normal);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  }
}

TEST_F(RaycastTest, MissesWhatIsBesideOrBehindTheRay) {
  Box("box", {0, 0, 10}, {2, 2, 2});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
  // The side is at x 1, so the ray passes 0.01 beside it.
  EXPECT_FALSE(Physics::Raycast({1.01f, 0, 0}, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero));  // no direction, no ray
}

TEST_F(RaycastTest, AHitExactlyAtTheRangeCountsAndOneBeyondItDoesNot) {
  Box("box", {0, 0, 10}, {2, 2, 2});  // near face at z = 9
  struct Case {
    float range;
    bool hits;
  };
  for (const Case c : {Case{9.0f, true}, Case{9.5f, true}, Case{8.99f, false}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.range);
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.range), c.hits);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.range), c.hits);
    if (c.hits) {
      EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    }
  }
}

TEST_F(RaycastTest, LayerMasksPickTheLayersARaySees) {
  LayerMask::SetLayerName(8, "Scenery");
  auto* near = Box("near", {0, 0, 5});
  near->gameObject()->layer = 8;
  Box("far", {0, 0, 10});
  auto* ignored = Box("ignored", {0, 0, 2});
  ignored->gameObject()->layer = 2;  // "Ignore Raycast"

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));  // default layers skip layer 2
  EXPECT_EQ(hit.collider, near);
  // Leaves out layers 8 and 2, so both nearer boxes drop away and the one at 10 is left.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity,
                               ~LayerMask::GetMask("Scenery", "Ignore Raycast")));
  EXPECT_EQ(hit.collider->name(), "far");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, Physics::AllLayers));
  EXPECT_EQ(hit.collider, ignored);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, 1 << 9));
  // A layer changed at run time counts at once.
  near->gameObject()->layer = 9;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, 1 << 9));
  EXPECT_EQ(hit.collider, near);
  // Layer names are static and outlive the world, so the name is given back for later tests.
  LayerMask::SetLayerName(8, "");
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryOrTheGlobalSettingSaysOtherwise) {
  auto* trigger = Box("trigger", {0, 0, 5});
  trigger->SetIsTrigger(true);
  auto* wall = Box("wall", {0, 0, 10});
  struct Case {
    bool global;
    QueryTriggerInteraction q;
    Collider* expected;
  };
  // The trigger is nearer, so whichever collider comes back tells if triggers counted. UseGlobal
  // follows the setting; Ignore and Collide override it, each tried against the opposite setting.
  const Case cases[] = {
      {true, QueryTriggerInteraction::UseGlobal, trigger},
      {true, QueryTriggerInteraction::Ignore, wall},
      {false, QueryTriggerInteraction::UseGlobal, wall},
      {false, QueryTriggerInteraction::Collide, trigger},
  };
  for (const Case& c : cases) {
    Physics::SetQueriesHitTriggers(c.global);
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, Physics::DefaultRaycastLayers, c.q));
    EXPECT_EQ(hit.collider, c.expected);
  }
}

TEST_F(RaycastTest, PairAndLayerIgnoresAffectContactsNotRays) {
  auto* a = Box("a", {0, 0, 5});
  auto* b = Box("b", {0, 0, 10});
  a->gameObject()->layer = 8;
  Physics::IgnoreCollision(a, b);
  Physics::IgnoreLayerCollision(0, 8);
  EXPECT_TRUE(Physics::GetIgnoreCollision(a, b));
  // Asked with the layers swapped, since the ignore has no direction.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, a);
}

TEST_F(RaycastTest, NearestHitIsTheClosestWhateverTheOrderAndAnyHitStopsEarly) {
  // Far one made first, so creation order cannot stand in for distance.
  Box("far", {0, 0, 20});
  Box("middle", {0, 0, 12});
  auto* nearest = Box("near", {0, 0, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, nearest);
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // 15 reaches the near and middle boxes, while 3.4 stops 0.1 before the nearest face at 3.5.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 15.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.4f));
}

// The surrounding box is met only from within, and such a face is no hit: the ray goes on to the
// next shape.
TEST_F(RaycastTest, ARayStartingInsideAShapeSeesOnlyWhatIsBeyondIt) {
  Box("around", {0, 0, 0}, {2, 2, 2});
  auto* beyond = Box("beyond", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, beyond);
}

TEST_F(RaycastTest, RaycastAllReturnsEachColliderOnTheRayOnce) {
  Box("a", {0, 0, 5});
  Box("b", {0, 0, 10});
  Box("off", {5, 0, 10});
  auto* trigger = Box("trigger", {0, 0, 15});
  trigger->SetIsTrigger(true);
  // A closed mesh is crossed twice but counts once.
  auto* mesh = Place("mesh", {0, 0, 20})->AddComponent<MeshCollider>();
  std::vector<Vector3> v;
  std::vector<int> i;
  // A throwaway box supplies a closed set of triangles. It sits at 100, 100, 100, far off the ray,
  // because it remains in the scene as a collider of its own.
  Collider* probe = Box("probe", {100, 100, 100}, {2, 2, 2});
  probe->AppendStaticTriangles(v, i);
  // Takes the probe's place back out, so the corners lie at plus and minus 1 around the mesh
  // object's own origin.
  for (Vector3& p : v) p -= Vector3(100, 100, 100);
  mesh->SetMesh(v, i);

  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 4u);
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(h.collider->name());
  // The order of the hits is not relied on, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "mesh", "trigger"}));
  for (const RaycastHit& h : hits) {
    if (h.collider == mesh) {
      EXPECT_NEAR(h.distance, 19.0f, 1e-3f);  // the near side, not the far one
    }
  }
  // Only a at 4.5 and b at 9.5 are within 12; the trigger starts at 14.5.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 12.0f).size(), 2u);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, kInfinity, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore)
                .size(),
            3u);
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, -1}).empty());
}

TEST_F(RaycastTest, LinecastTestsTheSegmentOnly) {
  Box("box", {0, 0, 10}, {2, 2, 2});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 8.9f}));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 9.5f}, hit));
  ExpectNear(hit.point, {0, 0, 9});
  ASSERT_TRUE(Physics::Linecast({0, 0, 20}, {0, 0, 0}, hit));  // from the far side
  ExpectNear(hit.point, {0, 0, 11});
  ExpectNear(hit.normal, {0, 0, 1});
}

TEST_F(RaycastTest, SphereCastHitsWhatTheSphereGrazesAndReportsTheTravel) {
  Box("wall", {0, 0, 10}, {2, 2, 2});  // x from -1 to 1
  struct Case {
    float x;
    bool hits;
  };
  // The sphere grazes the wall while its centre is less than 1 + 0.5 = 1.5 from the middle, so
  // 1.45 hits and 1.55 passes.
  for (const Case c :
       {Case{1.45f, true}, Case{1.55f, false}, Case{-1.45f, true}, Case{0.0f, true}}) {
    SCOPED_TRACE(c.x);
    RaycastHit hit;
    EXPECT_EQ(Physics::SphereCast({c.x, 0, 0}, 0.5f, {0, 0, 1}, hit), c.hits);
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  // Distance is how far the centre moves before touching, 9 - 0.5, while the point lies on the
  // wall itself at 9.
  EXPECT_NEAR(hit.distance, 8.5f, 1e-2f);
  EXPECT_NEAR(hit.point.z, 9.0f, 1e-2f);
  ExpectNear(hit.normal, {0, 0, -1}, 1e-2f);
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 8.4f));
  // A sphere that starts inside something does not report it.
  EXPECT_FALSE(Physics::SphereCast({0, 0, 9.5f}, 0.5f, {0, 0, -1}, hit));
}

TEST_F(RaycastTest, CapsuleCastSweepsTheWholeBodyAndOverlapFindsWhatItTouches) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});    // top at y = 0
  Box("beam", {0, 1.6f, 5}, {4, 0.2f, 0.2f});  // across the way at head height
  // A standing body: spheres of 0.3 at 0.3 and 1.5 above the floor, just clear of it.
  const Vector3 feet{0, 0.31f, 0}, head{0, 1.5f, 0};
  RaycastHit hit;
  ASSERT_TRUE(Physics::CapsuleCast(feet, head, 0.3f, {0, 0, 1}, hit, 10));
  // The beam spans y 1.5 to 1.7 and so is level with the head sphere's centre: contact comes at
  // 4.9 - 0.3 = 4.6.
  EXPECT_NEAR(hit.distance, 4.6f, 2e-2f) << "the head meets the beam's near face at z 4.9";
  EXPECT_EQ(hit.collider->name(), "beam");
  // Crouched (head sphere at 0.9) it passes under the beam.
  EXPECT_FALSE(Physics::CapsuleCast(feet, {0, 0.9f, 0}, 0.3f, {0, 0, 1}, hit, 10));
  // Straight down it finds the floor after the gap left above it.
  ASSERT_TRUE(Physics::CapsuleCast(feet, head, 0.3f, {0, -1, 0}, hit, 1));
  EXPECT_NEAR(hit.distance, 0.01f, 5e-3f);
  // Lying along x the capsule is as long as its axis: it touches a post 1.2 to the side.
  auto* post = Box("post", {1.55f, 0.5f, 0}, {0.2f, 1, 0.2f});  // near face at x 1.45
  // The axis ends at 1.2 and the round end adds 0.3, reaching 1.5, past the post's face at 1.45.
  auto found = Physics::OverlapCapsule({-1.2f, 0.5f, 0}, {1.2f, 0.5f, 0}, 0.3f);
  EXPECT_NE(std::find(found.begin(), found.end(), post), found.end());
  EXPECT_FALSE(Physics::CheckCapsule({-1.0f, 0.5f, 0}, {1.0f, 0.5f, 0}, 0.3f))
      << "a shorter one stays 0.15 short of the post";
}

TEST_F(RaycastTest, OverlapSphereFindsTouchedCollidersByLayer) {
  auto* inside = Box("inside", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  auto* touching = Box("touching", {2.4f, 0, 0}, {1, 1, 1});  // near face at 1.9
  Box("apart", {3, 0, 0}, {1, 1, 1});                         // near face at 2.5
  auto* layered = Sphere("layered", {0, -1.5f, 0}, 0.6f);
  layered->gameObject()->layer = 8;

  auto found = Physics::OverlapSphere({0, 0, 0}, 2.0f);
  // Both lists are sorted by address because the order of an overlap's results is not relied on.
  std::sort(found.begin(), found.end());
  std::vector<Collider*> expected{inside, touching, layered};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  found = Physics::OverlapSphere({0, 0, 0}, 2.0f, ~(1 << 8));
  EXPECT_EQ(found.size(), 2u);
  // The small sphere lies wholly inside a box; being enclosed counts as touching.
  EXPECT_TRUE(Physics::CheckSphere({3, 0, 0}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({10, 0, 0}, 1.0f));
}

TEST_F(RaycastTest, QueriesFollowMovedAndSwitchedOffCollidersWithoutAStep) {
  auto* box = Box("box", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->transform()->SetPosition({0, 0, 20});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);

  box->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box->gameObject()->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box->SetEnabled(true);

  // A parent's move carries the child's collider along.
  GameObject* parent = Place("parent", {0, 0, 0});
  box->transform()->SetParent(parent->transform());
  // The box keeps its place relative to the parent and so ends at y 5, off the first ray and on
  // the second.
  parent->transform()->SetPosition({0, 5, 0});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}));

  // With automatic syncing off, moves wait for a sync.
  Physics::SetAutoSyncTransforms(false);
  // For queries the collider stays at y 5 although its transform is back at 0, until the sync
  // below.
  parent->transform()->SetPosition({0, 0, 0});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(RaycastTest, AHitOnABodysChildReportsThatChildAndTheBody) {
  GameObject* root = Place("root", {0, 0, 10});
  auto* body = root->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  GameObject* front = GameObject::Create("front", root->transform());
  front->transform()->SetLocalPosition({0, 0, -2});
  auto* frontBox = front->AddComponent<BoxCollider>();
  front->layer = 8;
  GameObject* back = GameObject::Create("back", root->transform());
  back->transform()->SetLocalPosition({0, 0, 2});
  auto* backBox = back->AddComponent<BoxCollider>();

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, frontBox);
  EXPECT_EQ(hit.rigidbody, body);
  // The collider is the child's, but the transform is that of the object holding the body.
  EXPECT_EQ(hit.transform, root->transform());
  // The front child is at 10 - 2 = 8 with its face at 7.5; the back one's face is at 12 - 0.5 =
  // 11.5.
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  // The mask looks at the child's own layer, so one child can be left out while the rest of the
  // body is still hit.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, ~(1 << 8)));
  EXPECT_EQ(hit.collider, backBox);
  EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 2u);
}

TEST_F(RaycastTest, RaysStartingInsideRoundShapesSeeThemNotAndTurnedChildrenAreHitTrue) {
  Sphere("ball", {0, 0, 0}, 1.5f);
  auto* pill = Place("pill", {0, 0, 6})->AddComponent<CapsuleCollider>();
  pill->SetRadius(0.5f);
  pill->SetHeight(3);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.2f, 0}, {0, 0, 1}, hit)) << "from inside the ball";
  EXPECT_EQ(hit.collider, pill);
  // The pill's top end is centred at y 1 with radius 0.5, so y 1.2 is inside it; the ball reaches
  // 1.5 and is met on the way back.
  ASSERT_TRUE(Physics::Raycast({0, 1.2f, 6}, {0, 0, -1}, hit)) << "from inside the pill's end";
  EXPECT_EQ(hit.collider->name(), "ball");
  // A capsule lying along x inside a turned body: its side and its end, as built.
  GameObject* root = Place("body", {0, 0, 20});
  root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  root->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* limb = GameObject::Create("limb", root->transform());
  // This turn lays the capsule along the body's x axis, and the body's own quarter turn about y
  // carries that onto z.
  limb->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  auto* c = limb->AddComponent<CapsuleCollider>();
  c->SetRadius(0.5f);
  c->SetHeight(4);  // after both turns it lies along z
  // The side is 0.5 above the axis, 4.5 below the start at 5. Height 4 includes the round ends, so
  // one end is at z 22, 8 from the second ray's start at 30.
  ASSERT_TRUE(Physics::Raycast({0, 5, 20}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, c);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  ExpectNear(hit.normal, {0, 1, 0}, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 30}, {0, 0, -1}, hit));
  EXPECT_NEAR(hit.distance, 8, 1e-4f);
  ExpectNear(hit.normal, {0, 0, 1}, 1e-4f);
}

// The line from an eye to a point on a target: the looker's own body and the target are no
// obstacle, anything else is, wherever it lies along the line.
TEST_F(RaycastTest, LineOfSightLooksPastTheLookerAndStopsAtAnythingButTheTarget) {
  GameObject* looker = Place("looker", {0, 0, 0});
  looker->AddComponent<CapsuleCollider>()->SetHeight(2);
  // The visor sits 0.8 ahead on the line from the eye. Being a child of the looker, it must be
  // skipped when only the looker is named.
  GameObject* visor = GameObject::Create("visor", looker->transform());
  visor->transform()->SetLocalPosition({0, 0.5f, 0.8f});
  visor->AddComponent<BoxCollider>()->SetSize({1, 0.3f, 0.1f});
  GameObject* target = Place("target", {0, 0, 10});
  auto* body = target->AddComponent<CapsuleCollider>();
  body->SetHeight(2);
  const Vector3 eye{0, 0.5f, 0}, aim{0, 0.5f, 10};
  RaycastHit hit;
  // A clear view still fills the hit, with the target it reached.
  EXPECT_TRUE(Physics::LineOfSight(eye, aim, looker->transform(), target->transform(), &hit));
  EXPECT_EQ(hit.collider, body);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  // Without naming the looker, its own visor is in the way.
  EXPECT_FALSE(Physics::LineOfSight(eye, aim, nullptr, target->transform(), &hit));
  EXPECT_EQ(hit.collider->name(), "visor");
  // A wall between, made last or first, blocks; one beyond the target does not.
  Box("beyond", {0, 0.5f, 14}, {3, 3, 0.2f});
  EXPECT_TRUE(Physics::LineOfSight(eye, aim, looker->transform(), target->transform()));
  auto* wall = Box("wall", {0, 0.5f, 5}, {3, 3, 0.2f});
  // When the view is blocked, the hit names what stands in the way.
  EXPECT_FALSE(Physics::LineOfSight(eye, aim, looker->transform(), target->transform(), &hit));
  EXPECT_EQ(hit.collider, wall);
  // Layers the look does not see are no obstacle.
  wall->gameObject()->layer = 9;
  EXPECT_TRUE(
      Physics::LineOfSight(eye, aim, looker->transform(), target->transform(), nullptr, ~(1 << 9)));
}

}  // namespace
}  // namespace engine::testing
