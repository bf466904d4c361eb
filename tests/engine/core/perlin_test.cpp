// Perlin noise: range, smoothness, variety and tiling.
#include "engine/core/perlin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/mathf.h"

namespace engine {
namespace {

// Samples the noise function over grids and lines of points, negative ones included, and checks
// bounds, slope, repetition and the handling of non-finite input. The function is called with
// nothing but two coordinates, so the tests need no setup or order.
TEST(PerlinNoise, StaysInUnitRangeAndUsesMostOfIt) {
  float lo = 1.0f, hi = 0.0f;
  for (int i = -300; i < 300; ++i)
    for (int j = -300; j < 300; ++j) {
      const float v = PerlinNoise(i * 0.173f, j * 0.191f);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      lo = std::fmin(lo, v);
      hi = std::fmax(hi, v);
    }
  EXPECT_LT(lo, 0.15f);
  EXPECT_GT(hi, 0.85f);
}

TEST(PerlinNoise, IsContinuous) {
  // Small moves give small changes: the slope stays bounded everywhere we look.
  const float h = 1e-3f;
  for (int i = 0; i < 20000; ++i) {
    const float x = -40.0f + i * 0.0041f;
    const float y = 3.3f + i * 0.0017f;
    // The bound is a slope of 2 in either axis: a step of 0.001 may change the value by at most
    // 0.002.
    ASSERT_LE(std::fabs(PerlinNoise(x + h, y) - PerlinNoise(x, y)), 2.0f * h) << x << "," << y;
    ASSERT_LE(std::fabs(PerlinNoise(x, y + h) - PerlinNoise(x, y)), 2.0f * h) << x << "," << y;
  }
}

TEST(PerlinNoise, VariesAndTilesEvery256) {
  EXPECT_NE(PerlinNoise(0.3f, 0.7f), PerlinNoise(5.3f, 0.7f));
  EXPECT_EQ(PerlinNoise(3.0f, 4.0f), 0.5f);  // lattice points sit at the midpoint
  // Shifts of 256 and -512 are whole periods. Adding them rounds the fraction of x and y, hence
  // the tolerance.
  for (float x : {0.25f, 10.6f, -7.3f})
    EXPECT_NEAR(PerlinNoise(x, 1.4f), PerlinNoise(x + 256.0f, 1.4f - 512.0f), 1e-4f) << x;
}

TEST(PerlinNoise, OddInputsStaySafe) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN and infinity are read as coordinate 0.
  EXPECT_EQ(PerlinNoise(nan, 0.3f), PerlinNoise(0.0f, 0.3f));
  EXPECT_EQ(PerlinNoise(0.3f, Mathf::Infinity), PerlinNoise(0.3f, 0.0f));
  // Floats this large have no fractional part and lie outside the range of a 32-bit int.
  const float far = PerlinNoise(3e9f, -7e12f);
  EXPECT_GE(far, 0.0f);
  EXPECT_LE(far, 1.0f);
  EXPECT_EQ(Mathf::PerlinNoise(1.7f, 2.9f), PerlinNoise(1.7f, 2.9f));
}

}  // namespace
}  // namespace engine
