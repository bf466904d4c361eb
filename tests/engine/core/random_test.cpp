// Random: reproducible streams, range bounds and coverage, geometric draws.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "math_expect.h"

namespace engine {
namespace {

// Checks that random streams replay exactly from a seed or a saved state, that draws respect their
// bounds, and that they are spread evenly. Bits from the generator are turned into integers, unit
// floats, points, rotations and colours, and each draw advances the stream, so two streams agree
// only while they make the same calls in the same order. The statistical checks use fixed seeds
// and wide margins, so they give the same verdict on each run.
TEST(RandomStreamSeed, SameSeedSameSequence) {
  RandomStream a(42);
  RandomStream b(42);
  RandomStream c(43);
  int differences = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::uint32_t x = a.NextUInt();
    ASSERT_EQ(x, b.NextUInt());
    // Each unequal pair adds 1. The limit of 990 leaves room for a few chance matches between the
    // two seeds.
    differences += x != c.NextUInt();
  }
  EXPECT_GT(differences, 990);
  // Reseeding a used stream has to leave nothing of its earlier draws behind.
  a.InitState(42);
  RandomStream fresh(42);
  EXPECT_EQ(a.Range(0, 1000000), fresh.Range(0, 1000000));
  EXPECT_EQ(a.seed(), 42);
}

TEST(RandomStreamSeed, GeneratorIsXoshiro128StarStar) {
  // Reference outputs of xoshiro128** from the state {1, 2, 3, 4}: pins the algorithm, so
  // recorded runs replay the same on every platform.
  RandomStream r;
  r.SetState({{1, 2, 3, 4}});
  // The first output comes from the second word, 2: 2 * 5 = 10, rotated left by 7 bits is 1280,
  // and times 9 is 11520.
  EXPECT_EQ(r.NextUInt(), 11520u);
  EXPECT_EQ(r.NextUInt(), 0u);
  EXPECT_EQ(r.NextUInt(), 5927040u);
  EXPECT_EQ(r.NextUInt(), 70819200u);
}

TEST(RandomStreamSeed, SeedExpandsThroughSplitMix64) {
  // splitmix64 seeded with 0 starts 0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4.
  const RandomStream r(0);
  // Each 64-bit output fills two words, low half first: 0xE220A8397B1DCDAF becomes 0x7B1DCDAF,
  // then 0xE220A839. Swapping the halves would change the sequence of every seed.
  const RandomStream::State expected{{0x7B1DCDAFu, 0xE220A839u, 0xA1B965F4u, 0x6E789E6Au}};
  EXPECT_EQ(r.state(), expected);
}

TEST(RandomStreamSeed, StateRestoreReplays) {
  RandomStream r(7);
  // One draw first, so the saved state is not simply the one a seed produces.
  r.value();
  const RandomStream::State saved = r.state();
  std::vector<float> first;
  for (int i = 0; i < 20; ++i) first.push_back(r.Range(-5.0f, 5.0f));
  r.SetState(saved);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r.Range(-5.0f, 5.0f), first[i]);
  // The all-zero state would stick at zero forever; it is nudged off.
  r.SetState({{0, 0, 0, 0}});
  std::uint32_t any = 0;
  // The OR is nonzero as soon as one of the four outputs is; a single zero output is legitimate.
  for (int i = 0; i < 4; ++i) any |= r.NextUInt();
  EXPECT_NE(any, 0u);
}

TEST(RandomIntRange, ExcludesTheUpperBoundAndCoversEveryValue) {
  RandomStream r(3);
  std::map<int, int> counts;
  const int draws = 70000;
  for (int i = 0; i < draws; ++i) {
    const int v = r.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    ++counts[v];
  }
  ASSERT_EQ(counts.size(), 7u);
  // Each of the seven values is expected 10000 times, give or take 500.
  for (const auto& [value, n] : counts) EXPECT_NEAR(n, draws / 7, draws / 7 / 20) << value;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.Range(0, 1), 0);
}

TEST(RandomIntRange, WideSpansAreUnbiased) {
  // A span of 3e9 leaves a remainder of about 1.29e9 in 2^32; a plain modulo would make the
  // low 1.29e9 values twice as likely (60% of draws instead of 43%).
  RandomStream r(8);
  const std::int64_t span = 3000000000;
  // The sum is done in 64 bits and gives 852516352, which fits an int again.
  const int maxExclusive = static_cast<int>(INT_MIN + span);
  const std::int64_t remainder = (std::int64_t{1} << 32) - span;
  int low = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    const int v = r.Range(INT_MIN, maxExclusive);
    ASSERT_LT(v, maxExclusive);
    // Widened before subtracting, because v - INT_MIN can exceed the range of int.
    low += static_cast<std::int64_t>(v) - INT_MIN < remainder;
  }
  // The fair share is 1294967296 / 3000000000, about 0.43, and the margin of 0.02 stays well clear
  // of the biased 0.60.
  EXPECT_NEAR(low / static_cast<double>(draws), static_cast<double>(remainder) / span, 0.02);
}

TEST(RandomIntRange, EmptyOrReversedRangeGivesMin) {
  RandomStream r(4);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(-1, -9), -1);
  for (int i = 0; i < 1000; ++i) {
    // The span here is 2^32 - 1, too wide for a signed 32-bit difference.
    const int v = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(RandomFloatRange, StaysInsideAndReachesBothEnds) {
  struct Case {
    float min, max;
  };
  const std::vector<Case> cases = {
      {0, 1}, {-0.1f, 0.3f}, {-3.3f, 7.1f}, {-50, -20}, {1e-3f, 12345.678f}, {5, -5}, {0.1f, 0.1f}};
  RandomStream r(11);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
    // One case has its ends reversed and one has no width, so the bounds are sorted before
    // comparing.
    const float lo = std::fmin(c.min, c.max), hi = std::fmax(c.min, c.max);
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 100000; ++i) {
      const float v = r.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenLo = std::fmin(seenLo, v);
      seenHi = std::fmax(seenHi, v);
    }
    // The draws have to come within a thousandth of the width of each end. For the case of no
    // width that means an exact match.
    EXPECT_LE(seenLo - lo, (hi - lo) * 1e-3f);
    EXPECT_LE(hi - seenHi, (hi - lo) * 1e-3f);
    // The extreme draws land exactly on the ends.
    EXPECT_EQ(RandomStream::RangeFromUnit(c.min, c.max, 0.0f), c.min);
    // For the reversed case this end is the lower one, -5, so the order of the arguments is kept.
    EXPECT_EQ(RandomStream::RangeFromUnit(c.min, c.max, 1.0f), c.max);
    for (int k = 0; k <= 1000; ++k) {
      // Interpolation can round just past an end, so intermediate fractions are checked against
      // the exact bounds too.
      const float v = RandomStream::RangeFromUnit(c.min, c.max, static_cast<float>(k) / 1000.0f);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomFloatRange, UnitDrawIncludesZeroAndOne) {
  EXPECT_EQ(RandomStream::UnitFromBits(0u), 0.0f);
  EXPECT_EQ(RandomStream::UnitFromBits(0xFFu), 0.0f);  // only the top 24 bits count
  EXPECT_EQ(RandomStream::UnitFromBits(0xFFFFFFFFu), 1.0f);
  // Dropping the low 8 bits leaves 0xFFFFFE, one step short of the top, and that must not round up
  // to 1.
  EXPECT_LT(RandomStream::UnitFromBits(0xFFFFFEFFu), 1.0f);
  EXPECT_GT(RandomStream::UnitFromBits(0x100u), 0.0f);
  RandomStream r(12);
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / 100000.0, 0.5, 0.01);
}

TEST(RandomGeometry, PointsInAndOnTheUnitShapes) {
  RandomStream r(13);
  Vector3 meanOn, meanIn;
  int outerShell = 0, innerCore = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const Vector3 on = r.onUnitSphere();
    ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
    meanOn += on / static_cast<float>(n);
    const Vector3 in = r.insideUnitSphere();
    // The bound has no tolerance, unlike the sphere surface above: a point outside by one rounding
    // step fails.
    ASSERT_LE(in.sqrMagnitude(), 1.0f);
    meanIn += in / static_cast<float>(n);
    outerShell += in.magnitude() > 0.9f;
    innerCore += in.magnitude() < 0.3f;
    const Vector2 disc = r.insideUnitCircle();
    ASSERT_LE(disc.sqrMagnitude(), 1.0f);
  }
  EXPECT_LT(meanOn.magnitude(), 0.03f);
  EXPECT_LT(meanIn.magnitude(), 0.03f);
  // Uniform in volume: the outer shell 0.9..1 holds about 27%, the core below 0.3 about 2.7%.
  EXPECT_NEAR(outerShell / static_cast<float>(n), 0.271f, 0.02f);
  EXPECT_NEAR(innerCore / static_cast<float>(n), 0.027f, 0.01f);
}

TEST(RandomGeometry, RotationsAreUnitAndUniform) {
  RandomStream r(14);
  Vector3 meanForward;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const Quaternion q = r.rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    meanForward += (q * Vector3::forward) / static_cast<float>(n);
  }
  // Evenly spread rotations send forward in all directions, so the mean nearly cancels out; a
  // favoured direction would leave a longer vector.
  EXPECT_LT(meanForward.magnitude(), 0.03f);
}

TEST(RandomColor, HsvDrawsStayInTheirRanges) {
  RandomStream r(15);
  const Color c = r.ColorHSV(0, 0, 1, 1, 1, 1);
  EXPECT_EQ(c, Color::red);
  for (int i = 0; i < 1000; ++i) {
    const Color k = r.ColorHSV(0, 1, 0, 1, 0.25f, 0.5f, 0.5f, 0.75f);
    // The largest RGB channel equals the HSV value, so it has to fall in the 0.25 to 0.5 asked
    // for, whatever the hue and saturation.
    const float maxChannel = std::fmax(k.r, std::fmax(k.g, k.b));
    ASSERT_GE(maxChannel, 0.25f - 1e-6f);
    ASSERT_LE(maxChannel, 0.5f + 1e-6f);
    ASSERT_GE(k.a, 0.5f);
    ASSERT_LE(k.a, 0.75f);
  }
}

TEST(RandomShared, StaticCallsUseTheGameStream) {
  // The static stream is shared by the whole process, so it is seeded here before anything is
  // compared.
  Random::InitState(2024);
  const RandomStream::State saved = Random::state();
  RandomStream mirror(2024);
  EXPECT_EQ(saved, mirror.state());
  EXPECT_EQ(Random::Range(0, 100), mirror.Range(0, 100));
  EXPECT_EQ(Random::value(), mirror.value());
  // Both sides have to draw in the same order and by the same functions, since one extra draw
  // would shift all that follow.
  EXPECT_EQ(Random::insideUnitSphere(), mirror.insideUnitSphere());
  EXPECT_EQ(Random::seed(), 2024);
  // Restoring the saved state rewinds past the three draws above, so the stream matches a newly
  // seeded one.
  Random::SetState(saved);
  RandomStream replay(2024);
  EXPECT_EQ(Random::Range(0, 100), replay.Range(0, 100));
}

}  // namespace
}  // namespace engine
