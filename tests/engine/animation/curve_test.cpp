// Keyed curves: linear, cubic and stepped reading between keys, ends held, keys kept in order.
#include <gtest/gtest.h>

#include "engine/animation/animation_curve.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, LinearReadsBetweenKeysAndHoldsTheEnds) {
  AnimationCurve c({{1, 10}, {3, 30}, {4, 0}});
  EXPECT_FLOAT_EQ(c.Evaluate(0), 10);
  // Half way between the keys at 1 and 3, so half way from 10 to 30; 3.5 is likewise half way from
  // 30 down to 0.
  EXPECT_FLOAT_EQ(c.Evaluate(2), 20);
  EXPECT_FLOAT_EQ(c.Evaluate(3.5f), 15);
  EXPECT_FLOAT_EQ(c.Evaluate(9), 0);
  // A curve without keys reads 0.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndReplaceAtTheSameTime) {
  AnimationCurve c;
  c.AddKey(2, 4);
  c.AddKey(0, 0);
  c.AddKey(1, 1);
  // Same time as the key before it, so its value 3 takes the place of 1 and the count stays at
  // three; 0.5 then reads half way between 0 and 3.
  c.AddKey(1, 3);
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_FLOAT_EQ(c.keys()[1].value, 3);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.5f);
  EXPECT_FLOAT_EQ(c.endTime(), 2);
}

TEST(AnimationCurveTest, CubicEasesWithFlatTangentsAndFollowsGivenOnes) {
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // With flat tangents the cubic from 0 to 1 is 3t^2 - 2t^3: 0.028 at 0.1 and 0.972 at 0.9.
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "slow start";
  EXPECT_GT(ease.Evaluate(0.9f), 0.9f) << "slow stop";
  // Tangents of a straight line give the straight line back.
  AnimationCurve line({{0, 0, 2, 2}, {1, 2, 2, 2}}, CurveInterpolation::Cubic);
  EXPECT_NEAR(line.Evaluate(0.3f), 0.6f, 1e-6);
}

TEST(AnimationCurveTest, SmoothTangentsPassThroughEveryKey) {
  AnimationCurve c({{0, 0}, {1, 5}, {2, 3}, {3, 8}}, CurveInterpolation::Cubic);
  c.SmoothTangents();
  // Tangents shape only the stretch between keys, so smoothing must leave the value at each key as
  // it was.
  for (const Keyframe& k : c.keys()) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value);
  EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 1.5f);  // (3 - 0) / 2
}

TEST(AnimationCurveTest, ConstantStepsAtEachKey) {
  AnimationCurve c({{0, 1}, {1, 2}, {2, 3}}, CurveInterpolation::Constant);
  EXPECT_FLOAT_EQ(c.Evaluate(0.99f), 1);
  // A key's value holds from its own time on, the exact time included.
  EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 2);
}

TEST(RotationCurveTest, TurnsAlongTheShortArc) {
  RotationCurve c({{0, Quaternion::Euler(0, 0, 0)}, {2, Quaternion::Euler(0, 90, 0)}});
  EXPECT_TRUE(Quaternion::Approximately(c.Evaluate(1), Quaternion::Euler(0, 45, 0), 0.01f));
  EXPECT_TRUE(Quaternion::Approximately(c.Evaluate(5), Quaternion::Euler(0, 90, 0), 0.01f));
  EXPECT_EQ(RotationCurve().Evaluate(1), Quaternion::identity);
}

}  // namespace
}  // namespace engine
