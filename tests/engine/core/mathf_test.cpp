// Mathf: clamping, interpolation, angle wrapping, springs and rounding.
#include "engine/core/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Checks the scalar helpers in Mathf against worked values, with exact equality where the result
// must land on a number and a tolerance where rounding is expected. The simple functions are
// called once per case, often from a table. MoveTowards and SmoothDamp are run in loops that feed
// each result back in, as a game would frame by frame, because their promises concern the whole
// path: no overshoot, no step backwards, and an arrival that stays put.
TEST(MathfLerp, ClampsTExceptUnclamped) {
  EXPECT_EQ(Mathf::Lerp(2, 6, -1), 2.0f);
  EXPECT_EQ(Mathf::Lerp(2, 6, 3), 6.0f);
  EXPECT_EQ(Mathf::Lerp(2, 6, 0.25f), 3.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 6, 2), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 6, -0.5f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(-3), 0.0f);
  EXPECT_EQ(Mathf::Clamp(7, 1, 5), 5);
  EXPECT_EQ(Mathf::Clamp(-2.5f, -1.0f, 1.0f), -1.0f);
}

// The result is the distance from the first end over the length of the range, so a reversed range
// works too: (12.5 - 20) / (10 - 20) is 0.75. Equal ends would divide by zero and give 0 instead.
TEST(MathfLerp, InverseLerpIsClampedAndSafeOnAnEmptyRange) {
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(20, 10, 12.5f), 0.75f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 0), 0.0f);
  EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
}

TEST(MathfSmoothStep, EasesBetweenTheEnds) {
  EXPECT_EQ(Mathf::SmoothStep(2, 4, -1), 2.0f);
  EXPECT_EQ(Mathf::SmoothStep(2, 4, 2), 4.0f);
  EXPECT_EQ(Mathf::SmoothStep(2, 4, 0.5f), 3.0f);
  EXPECT_LT(Mathf::SmoothStep(0, 1, 0.1f), 0.1f);  // slow start
  EXPECT_GT(Mathf::SmoothStep(0, 1, 0.9f), 0.9f);  // slow finish
}

// The first two fields are a value and a length in the wrapping tests, but a start and an end
// angle in the DeltaAngle test.
struct WrapCase {
  float a, b, expected;
};

// Repeat stays in 0 up to but not including the length, even for negative input: -7.5 plus two
// lengths of 5 is 2.5. PingPong runs up and back over twice the length, so with length 3 the value
// 4 is on its way down, at 6 - 4 = 2.
TEST(MathfWrap, RepeatAndPingPong) {
  const std::vector<WrapCase> repeat = {
      {7.5f, 5, 2.5f}, {-1, 5, 4}, {10, 5, 0}, {0, 5, 0}, {-7.5f, 5, 2.5f}};
  for (const auto& c : repeat) EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-6f) << c.a;
  const std::vector<WrapCase> pingPong = {
      {0, 3, 0}, {2, 3, 2}, {4, 3, 2}, {6, 3, 0}, {7.5f, 3, 1.5f}};
  for (const auto& c : pingPong) EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-6f) << c.a;
}

// Results lie above -180 and up to 180, so an exact half turn comes out as 180 whichever way it
// was written.
TEST(MathfAngles, DeltaAngleIsTheShortWay) {
  const std::vector<WrapCase> cases = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180},
                                       {0, -180, 180}, {0, 540, 180},  {720, 30, 30},
                                       {-45, 45, 90},  {170, -170, 20}};
  for (const auto& c : cases)
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
  // The result is not wrapped: half of the 20 degrees from 350 gives 360, not 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 4.0f), 370.0f, 1e-4f);  // t is clamped
}

TEST(MathfMoveTowards, ArrivesExactlyWithoutOvershoot) {
  float v = 0.0f;
  int steps = 0;
  // Comparing floats for inequality works because the last step lands exactly on the goal. The cap
  // keeps a broken version from looping forever.
  while (v != 1.0f && steps < 100) {
    const float next = Mathf::MoveTowards(v, 1.0f, 0.15f);
    EXPECT_LE(next - v, 0.15f + 1e-6f);
    EXPECT_LE(next, 1.0f);
    v = next;
    ++steps;
  }
  EXPECT_EQ(v, 1.0f);
  // 1 / 0.15 is about 6.7, so six full steps and a shorter seventh.
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(Mathf::MoveTowards(5, -5, 2), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(5, 6, -1), 4.0f);  // negative steps move away
}

TEST(MathfMoveTowards, AngleVersionCrossesZero) {
  float a = 350.0f;
  // The angle passes 360 without wrapping: 355, 360, 365.
  for (int i = 0; i < 3; ++i) a = Mathf::MoveTowardsAngle(a, 10.0f, 5.0f);
  EXPECT_EQ(a, 365.0f);
  // A last full step ends on the goal's direction; once within a step it snaps to the goal.
  a = Mathf::MoveTowardsAngle(a, 10.0f, 5.0f);
  EXPECT_EQ(a, 370.0f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(a, 10.0f, 5.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(8.0f, 10.0f, 5.0f), 10.0f);
}

struct SpringCase {
  float from, to, smoothTime, deltaTime;
};

TEST(MathfSmoothDamp, ConvergesWithoutOvershoot) {
  const std::vector<SpringCase> cases = {{0, 10, 0.3f, 1.0f / 60.0f},
                                         {5, -5, 0.1f, 0.05f},
                                         {0, 1, 0.05f, 0.5f},  // step far longer than smoothTime
                                         {3, 3, 0.2f, 0.02f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    float v = c.from;
    float velocity = 0.0f;
    // Multiplying by the direction lets one pair of checks serve rising and falling cases. Sign(0)
    // is 1, so the case that starts on its goal works as well.
    const float sign = Mathf::Sign(c.to - c.from);
    // The velocity is updated by each call and must be carried into the next; five seconds is many
    // times the longest smoothTime here.
    for (float t = 0; t < 5.0f; t += c.deltaTime) {
      const float next =
          Mathf::SmoothDamp(v, c.to, velocity, c.smoothTime, Mathf::Infinity, c.deltaTime);
      ASSERT_GE((next - v) * sign, -1e-6f) << "moved backwards";
      ASSERT_LE((next - c.to) * sign, 1e-6f) << "overshot";
      v = next;
    }
    EXPECT_NEAR(v, c.to, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
  }
}

TEST(MathfSmoothDamp, FastApproachStopsOnTheGoal) {
  // Rushing at a goal just ahead would carry a free spring past it.
  float v = 0.0f;
  float velocity = 10.0f;
  // At 10 units a second the first step of 0.02 s would cover about 0.2, twice the distance to the
  // goal. Arriving must also zero the velocity, or the next call would set off again.
  for (int i = 0; i < 50; ++i) {
    v = Mathf::SmoothDamp(v, 0.1f, velocity, 0.3f, Mathf::Infinity, 0.02f);
    ASSERT_LE(v, 0.1f);
  }
  EXPECT_EQ(v, 0.1f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, MaxSpeedAndZeroStep) {
  float v = 0.0f;
  float velocity = 0.0f;
  // Three seconds at no more than 3 units a second covers about 9 of the 1000 units, so the limit
  // governs the whole run. The one percent of slack is for rounding.
  for (int i = 0; i < 300; ++i) {
    const float next = Mathf::SmoothDamp(v, 1000.0f, velocity, 0.2f, 3.0f, 0.01f);
    EXPECT_LE((next - v) / 0.01f, 3.0f * 1.01f);
    v = next;
  }
  EXPECT_NEAR(velocity, 3.0f, 0.1f);
  // A paused frame moves nothing and leaves no NaN behind.
  float still = 0.0f;
  // With a step of zero, a velocity worked out as distance over time would be 0 / 0.
  EXPECT_EQ(Mathf::SmoothDamp(2.0f, 2.0f, still, 0.3f, Mathf::Infinity, 0.0f), 2.0f);
  EXPECT_EQ(still, 0.0f);
  float moving = 1.0f;
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 2.0f, moving, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
  EXPECT_FALSE(std::isnan(moving));
}

TEST(MathfSmoothDamp, AngleVersionTurnsTheShortWay) {
  float a = 350.0f;
  float velocity = 0.0f;
  for (int i = 0; i < 300; ++i) {
    const float next = Mathf::SmoothDampAngle(a, 10.0f, velocity, 0.2f, Mathf::Infinity, 0.02f);
    ASSERT_GE(next, a);  // up through 360, never down through 180
    a = next;
  }
  // The angle climbs past 360 towards 370, so it is compared by direction and not by value.
  EXPECT_NEAR(Mathf::DeltaAngle(a, 10.0f), 0.0f, 1e-3f);
}

struct RoundCase {
  float in;
  float round;
  int floorInt, ceilInt;
};

// Ties go to the even neighbour, so 0.5 and 2.5 round down while 1.5 and 3.5 round up. Floor and
// ceil differ in sign handling, which the negative rows show: -2.5 gives -3 and -2.
TEST(MathfRounding, HalvesGoToEven) {
  const std::vector<RoundCase> cases = {{0.5f, 0, 0, 1},     {1.5f, 2, 1, 2},   {2.5f, 2, 2, 3},
                                        {3.5f, 4, 3, 4},     {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1},
                                        {-2.5f, -2, -3, -2}, {2.4f, 2, 2, 3},   {2.6f, 3, 2, 3},
                                        {-2.6f, -3, -3, -2}, {7, 7, 7, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Mathf::Round(c.in), c.round);
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.round));
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floorInt);
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceilInt);
  }
}

// Converting a float outside the range of int is undefined in C++, so the limits have to be
// applied before the cast, and NaN needs its own answer. The last value is the closest float above
// INT_MIN, where neighbours are 128 apart, and must pass through unchanged.
TEST(MathfRounding, IntVariantsSaturate) {
  EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), INT_MAX);
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Mathf::RoundToInt(-2147483520.0f), -2147483520);
}

// Zero counts as positive, including negative zero. The tolerance of Approximately grows with the
// operands: 0.5 is nothing next to a million, while 0.0001 next to 1 is a difference.
TEST(MathfCompare, SignAndApproximately) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfConstants, DegreeRadianRoundTrip) {
  EXPECT_NEAR(180.0f * Mathf::Deg2Rad, Mathf::PI, 1e-6f);
  EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
  // Atan2 takes y first, so (1, -1) points up and to the left.
  EXPECT_NEAR(Mathf::Atan2(1, -1) * Mathf::Rad2Deg, 135.0f, 1e-4f);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // nothing smaller is representable
}

}  // namespace
}  // namespace engine
