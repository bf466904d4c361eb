/*
 * Checks the triangles that colliders hand out as static world geometry, and the bounds and
 * closest points they report. AppendStaticTriangles adds to a vertex list and an index list, three
 * indices to a triangle, and the tests then examine winding, index offsets and positions.
 * Colliders are queried straight after set-up, with no simulation step.
 */
#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace engine::testing {
namespace {

using StaticGeometryTest = PhysicsTest;

// Every triangle's normal points away from the given inside point.
void ExpectOutward(const std::vector<Vector3>& v, const std::vector<int>& idx,
                   const Vector3& inside) {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(idx.size() % 3, 0u);
  for (size_t i = 0; i < idx.size(); i += 3) {
    const Vector3 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
    // Not normalised, as only the sign of the dot product counts. A triangle without area gives
    // zero and fails the strict comparison below.
    const Vector3 n = Vector3::Cross(b - a, c - a);
    // Comparing with the triangle's centre is enough for convex shapes, where each face looks away
    // from a point inside.
    EXPECT_GT(Vector3::Dot(n, (a + b + c) / 3 - inside), 0) << "triangle " << i / 3;
  }
}

TEST_F(StaticGeometryTest, ShapesGiveClosedOutwardTrianglesInWorldSpace) {
  auto* box = Box("box", {10, 0, 0}, {2, 4, 6});
  box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  auto* sphere = Sphere("sphere", {0, 5, 0}, 1);
  auto* capsule = Place("capsule", {0, 0, 5})->AddComponent<CapsuleCollider>();
  capsule->SetDirection(0);
  struct Case {
    Collider* c;
    Vector3 inside;
  };
  for (const Case& c : {Case{box, {10, 0, 0}}, Case{sphere, {0, 5, 0}}, Case{capsule, {0, 0, 5}}}) {
    std::vector<Vector3> v{Vector3(99, 99, 99)};  // appended after what is there
    std::vector<int> idx;
    c.c->AppendStaticTriangles(v, idx);
    ASSERT_FALSE(idx.empty());
    // Index 0 is the vertex put there beforehand. A collider that forgot to add the list's old
    // size to its indices would point at it.
    for (int i : idx) EXPECT_GE(i, 1);
    ExpectOutward(v, idx, c.inside);
    // Every vertex lies within the collider's world bounds.
    Bounds b = c.c->bounds();
    // Corners may lie exactly on the bounds, so a small margin absorbs rounding.
    b.extents += Vector3::one * 1e-4f;
    for (size_t i = 1; i < v.size(); ++i) EXPECT_TRUE(b.Contains(v[i]));
  }
  std::vector<Vector3> v;
  std::vector<int> idx;
  box->AppendStaticTriangles(v, idx);
  // Six faces of two triangles with three indices each.
  EXPECT_EQ(idx.size(), 36u);
}

TEST_F(StaticGeometryTest, TerrainTrianglesFaceUpAndFollowTheHeights) {
  auto data = std::make_shared<TerrainData>();
  data->resolution = 3;
  data->size = {10, 5, 10};
  // Heights are fractions of size.y, stored row by row along z, so entry 4 is the sample at x = 1,
  // z = 1.
  data->heights = {0, 0.2f, 0.4f, 0.1f, 1, 0.3f, 0, 0, 0.5f};
  auto* terrain = Place("terrain", {1, 2, 3})->AddComponent<TerrainCollider>();
  terrain->SetTerrainData(data);
  std::vector<Vector3> v;
  std::vector<int> idx;
  terrain->AppendStaticTriangles(v, idx);
  EXPECT_EQ(v.size(), 9u);
  // Three samples a side make 2 * 2 cells, each with two triangles of three indices.
  EXPECT_EQ(idx.size(), 2u * 2 * 2 * 3);
  for (size_t i = 0; i < idx.size(); i += 3) {
    const Vector3 n = Vector3::Cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
    EXPECT_GT(n.y, 0);
  }
  // Half of the 10 by 10 area plus the object's position gives x = 1 + 5 and z = 3 + 5; the height
  // is 2 + 1 * 5.
  EXPECT_EQ(v[4], Vector3(6, 7, 8));  // the middle sample, at full height
}

TEST_F(StaticGeometryTest, OnlyStaticSolidCollidersContribute) {
  auto* solid = Box("solid", {0, 0, 0});
  auto* trigger = Box("trigger", {0, 0, 0});
  trigger->SetIsTrigger(true);
  auto* moving = Box("moving", {0, 0, 0});
  moving->gameObject()->AddComponent<Rigidbody>();
  EXPECT_TRUE(solid->contributesStaticGeometry());
  EXPECT_FALSE(trigger->contributesStaticGeometry());
  EXPECT_FALSE(moving->contributesStaticGeometry());
}

TEST_F(StaticGeometryTest, BoundsAndClosestPoints) {
  auto* box = Box("box", {0, 0, 0}, {2, 2, 2});
  box->transform()->SetLocalScale({2, 1, 1});
  const Bounds b = box->bounds();
  // The scale doubles only x: a size of 2 becomes 4, so the box reaches from -2 to 2.
  EXPECT_EQ(b.min(), Vector3(-2, -1, -1));
  EXPECT_EQ(b.max(), Vector3(2, 1, 1));
  const Vector3 p = box->ClosestPoint({5, 0, 0});
  EXPECT_NEAR(p.x, 2, 1e-3f);
  EXPECT_EQ(box->ClosestPoint({0.5f, 0, 0}), Vector3(0.5f, 0, 0));  // inside: the point itself
  auto* sphere = Sphere("sphere", {10, 0, 0}, 1);
  const Vector3 q = sphere->ClosestPoint({10, 5, 0});
  EXPECT_NEAR(q.y, 1, 1e-3f);
  EXPECT_NEAR(q.x, 10, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
