/*
 * Checks that the terrain's collision surface agrees with its height data, using downward rays and
 * a falling crate. Hills() makes an uneven height grid, a TerrainCollider receives it, and each
 * hit is compared with the height the data or the collider's own sampling gives. Flat ground and a
 * grid with missing samples cover resting bodies and rejected input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_support.h"

namespace engine::testing {
namespace {

using TerrainTest = PhysicsTest;

// Heights stay between 0.25 and 0.91: the wave adds at most 0.25 either way to 0.5, and the
// stepped term adds 0 to 0.16. That term differs along x and z, so mixed-up axes give wrong
// heights.
std::shared_ptr<TerrainData> Hills(int resolution, Vector3 size) {
  auto d = std::make_shared<TerrainData>();
  d->resolution = resolution;
  d->size = size;
  d->heights.resize(static_cast<size_t>(resolution) * resolution);
  for (int z = 0; z < resolution; ++z)
    for (int x = 0; x < resolution; ++x)
      d->heights[static_cast<size_t>(z) * resolution + x] =
          0.5f +
          0.25f * std::sin(0.7f * static_cast<float>(x)) * std::cos(0.45f * static_cast<float>(z)) +
          0.2f * static_cast<float>((x * 7 + z * 3) % 5) / 5;
  return d;
}

TEST_F(TerrainTest, RaysLandOnTheHeightsOfTheGrid) {
  auto data = Hills(17, {64, 20, 48});
  GameObject* go = Place("terrain", {100, -5, 50});
  auto* terrain = go->AddComponent<TerrainCollider>();
  terrain->SetTerrainData(data);
  // 17 samples a side span 16 cells, so the spacing is 4 along x and 3 along z.
  const float dx = 64.0f / 16, dz = 48.0f / 16;
  // Every other sample; the far rim itself (x or z = 16) lies on the field's open boundary.
  for (int z = 0; z < 16; z += 3)
    for (int x = 0; x < 16; x += 2) {
      const Vector3 above(100 + x * dx, 100, 50 + z * dz);
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(above, Vector3::down, hit)) << x << "," << z;
      EXPECT_EQ(hit.collider, terrain);
      // Sample (0, 0) has height 0.5, so the ray there must land at -5 + 0.5 * 20 = 5.
      EXPECT_NEAR(hit.point.y, -5 + data->GetHeight(x, z) * 20, 2e-3f) << x << "," << z;
    }
}

TEST_F(TerrainTest, InsideACellTheSurfaceFollowsTheCellsTriangles) {
  auto data = Hills(9, {16, 10, 16});
  GameObject* go = Place("terrain", {0, 0, 0});
  go->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  go->transform()->SetLocalScale({1.5f, 2, 1.5f});
  auto* terrain = go->AddComponent<TerrainCollider>();
  terrain->SetTerrainData(data);
  // Points on both sides of each cell's diagonal, where a wrong split would show.
  for (const Vector3 local :
       {Vector3(2.5f, 0, 2.3f), Vector3(3.7f, 0, 3.6f), Vector3(9.1f, 0, 12.9f),
        Vector3(14.2f, 0, 1.1f), Vector3(5.9f, 0, 6.2f)}) {
    // Only x and z of the world point are used. The object turns about y alone, so a vertical ray
    // stays vertical in the terrain's own space.
    Vector3 at = go->transform()->TransformPoint(local);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({at.x, 100, at.z}, Vector3::down, hit));
    // Sampling and ray casting have to split each cell along the same diagonal, and both must
    // include the doubled height scale.
    EXPECT_NEAR(hit.point.y, terrain->SampleHeight(at), 2e-3f) << local.x << "," << local.z;
  }
}

TEST_F(TerrainTest, ABodyComesToRestOnTheTerrain) {
  auto data = std::make_shared<TerrainData>();
  data->resolution = 5;
  data->size = {20, 4, 20};
  data->heights.assign(25, 0.5f);
  Place("terrain", {-10, 0, -10})->AddComponent<TerrainCollider>()->SetTerrainData(data);
  GameObject* crate = Place("crate", {0, 5, 0});
  crate->AddComponent<BoxCollider>();
  crate->AddComponent<Rigidbody>();
  Steps(100);
  // The ground lies at 0.5 * 4 = 2 and the crate's half height is 0.5. Falling 2.5 units takes
  // about 0.7 s of the 2 s simulated, which leaves time to settle.
  EXPECT_NEAR(crate->transform()->position().y, 2.5f, 0.03f);
}

TEST_F(TerrainTest, BadDataLeavesTheTerrainOut) {
  auto data = std::make_shared<TerrainData>();
  data->resolution = 4;
  data->size = {10, 1, 10};
  data->heights.assign(5, 0);  // should be 16
  Place("terrain", {0, 0, 0})->AddComponent<TerrainCollider>()->SetTerrainData(data);
  // A grid whose sample count doesn't match its resolution must give no collision at all, not a
  // partly built surface.
  EXPECT_FALSE(Physics::Raycast({5, 10, 5}, Vector3::down));
}

}  // namespace
}  // namespace engine::testing
