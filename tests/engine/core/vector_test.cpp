// Vector2/3/4: normalisation, interpolation, springs, angles and conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/core/quaternion.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/core/vector4.h"
#include "math_expect.h"

namespace engine {
namespace {

// Checks the vector types against hand-worked values, with no fixture or shared state, so each
// test stands alone. Exact comparison is used where a result must land precisely on a value, such
// as a clamped end point, and the tolerance macros where rounding is expected. Most of the weight
// is on Vector3, with Vector2 and Vector4 spot-checked beside it. The spring tests differ from the
// rest in that they feed position and velocity from one call into the next, so their order of
// steps matters. The axis checks here fix the handedness that the signed angle test later relies
// on.
TEST(Vector3Axes, CrossFollowsTheLeftHandedWorld) {
  EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
  EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
  EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
  EXPECT_EQ(-Vector3::forward, Vector3::back);
  EXPECT_EQ(-Vector3::right, Vector3::left);
  EXPECT_EQ(-Vector3::up, Vector3::down);
}

struct NormaliseCase {
  Vector3 in;
  Vector3 expected;
};

// The cut-off applies to the length, not to single components: three components of 5e-6 give a
// length of about 8.7e-6, which is still below it and so becomes zero.
TEST(Vector3Normalise, TinyVectorsBecomeZero) {
  const std::vector<NormaliseCase> cases = {
      {{3, 4, 0}, {0.6f, 0.8f, 0}},       {{0, 0, -7}, {0, 0, -1}},
      {{2e-5f, 0, 0}, {1, 0, 0}},  // just above the cut-off still normalises
      {{9e-6f, 0, 0}, {0, 0, 0}},  // just below it is zero
      {{5e-6f, 5e-6f, 5e-6f}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in);
    EXPECT_VEC_NEAR(c.in.normalized(), c.expected, 1e-6f);
    Vector3 v = c.in;
    v.Normalize();
    // The in-place and the returning form must agree bit for bit, including for the vectors that
    // collapse to zero.
    EXPECT_EQ(v, c.in.normalized());
  }
  EXPECT_EQ(Vector2(9e-6f, 0).normalized(), Vector2::zero);
  EXPECT_VEC2_NEAR(Vector2(0, -2e-5f).normalized(), Vector2::down, 1e-6f);
  EXPECT_EQ(Vector4(9e-6f, 0, 0, 0).normalized(), Vector4::zero);
  EXPECT_NEAR(Vector4(1, 1, 1, 1).normalized().magnitude(), 1.0f, 1e-6f);
}

// A quarter of the way adds a quarter of (4, -4, 4) to a, giving (2, 1, 4). Unclamped, t = 2 adds
// that difference twice and t = -1 subtracts it once.
TEST(Vector3Lerp, ClampsTButUnclampedExtrapolates) {
  const Vector3 a{1, 2, 3};
  const Vector3 b{5, -2, 7};
  EXPECT_EQ(Vector3::Lerp(a, b, -0.5f), a);
  EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
  EXPECT_VEC_NEAR(Vector3::Lerp(a, b, 0.25f), Vector3(2, 1, 4), 1e-6f);
  EXPECT_VEC_NEAR(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(9, -6, 11), 1e-5f);
  EXPECT_VEC_NEAR(Vector3::LerpUnclamped(a, b, -1.0f), Vector3(-3, 6, -1), 1e-5f);
  EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 3.0f), Vector2(2, 4));
  EXPECT_EQ(Vector4::Lerp(Vector4::zero, Vector4::one, -1.0f), Vector4::zero);
}

TEST(Vector3MoveTowards, StepsNoFurtherThanAllowedAndArrivesExactly) {
  const Vector3 start{0.1f, -0.3f, 0.7f};
  const Vector3 goal{1.3f, 2.2f, -0.9f};
  const float step = 0.3f;
  // The distance is sqrt(10.25), about 3.2, and 3.2 / 0.3 is about 10.7, so 11 steps are expected,
  // the last one shorter than the others.
  const int expectedSteps = static_cast<int>(std::ceil(Vector3::Distance(start, goal) / step));
  Vector3 p = start;
  int steps = 0;
  // The exact comparison ends the loop only if the last step lands on the goal itself. The cap of
  // 1000 turns a near miss into a failed check instead of an endless loop.
  while (p != goal && steps < 1000) {
    const Vector3 next = Vector3::MoveTowards(p, goal, step);
    // The small factor leaves room for rounding in the measured distance.
    EXPECT_LE(Vector3::Distance(p, next), step * 1.0001f);
    p = next;
    ++steps;
  }
  EXPECT_EQ(p, goal);
  EXPECT_EQ(steps, expectedSteps);
  // Negative steps back away from the goal.
  EXPECT_VEC_NEAR(Vector3::MoveTowards(Vector3::zero, Vector3::forward, -2.0f), Vector3(0, 0, -2),
                  1e-6f);
  // A step exactly as long as the distance, 5 for the 3-4-5 triangle, must already arrive.
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 5.0f), Vector2(3, 4));
  EXPECT_VEC2_NEAR(Vector2::MoveTowards({0, 0}, {3, 4}, 1.0f), Vector2(0.6f, 0.8f), 1e-6f);
}

// One setting of the spring. An infinite maxSpeed takes the speed limit out of play.
struct SpringCase {
  float smoothTime;
  float deltaTime;
  float maxSpeed;
};

TEST(Vector3SmoothDamp, ConvergesWithoutOvershoot) {
  const std::vector<SpringCase> cases = {
      {0.3f, 1.0f / 60.0f, Mathf::Infinity},
      {0.05f, 1.0f / 30.0f, Mathf::Infinity},
      {0.1f, 0.5f, Mathf::Infinity},  // step much longer than the smoothing time
      {1.0f, 0.02f, 4.0f},
  };
  const Vector3 start{-3, 1, 2};
  const Vector3 goal{4, -2, 6};
  // The start is at rest and the pull is straight at the goal, so progress can be measured as one
  // number along this line.
  const Vector3 direction = (goal - start).normalized();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "smoothTime " << c.smoothTime << " dt " << c.deltaTime);
    Vector3 p = start;
    // SmoothDamp reads and updates this on each call. It has to live outside the loop, or the
    // spring would start from rest every frame.
    Vector3 velocity;
    float progress = 0.0f;
    // Ten simulated seconds, whatever the frame length. Even the capped case has time to arrive:
    // about 8.6 units at no more than 4 per second.
    for (float t = 0.0f; t < 10.0f; t += c.deltaTime) {
      p = Vector3::SmoothDamp(p, goal, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
      const float along = Vector3::Dot(p - start, direction);
      // Progress may neither fall back nor pass the goal. The assertions end the test at the first
      // bad frame, so a fault is not repeated for hundreds of steps.
      ASSERT_GE(along, progress - 1e-5f) << "moved backwards";
      ASSERT_LE(along, Vector3::Distance(start, goal) + 1e-4f) << "overshot";
      progress = along;
    }
    EXPECT_VEC_NEAR(p, goal, 1e-3f);
  }
}

// At speed 10 an undamped step of 0.02 s covers 0.2, twice the distance to the goal. The result
// has to be held at the goal and the velocity cleared, since leftover speed would carry the next
// step past it.
TEST(Vector3SmoothDamp, FastApproachStopsOnTheGoal) {
  const Vector3 goal{0, 0, 0.1f};
  Vector3 p;
  Vector3 velocity{0, 0, 10};
  for (int i = 0; i < 50; ++i) {
    p = Vector3::SmoothDamp(p, goal, velocity, 0.3f, Mathf::Infinity, 0.02f);
    ASSERT_LE(p.z, goal.z);
  }
  EXPECT_EQ(p, goal);
  EXPECT_EQ(velocity, Vector3::zero);
}

// At 5 units per second the 600 frames, ten seconds, cover about 50 of the 1000 units. The goal
// stays far off throughout, so the final velocity shows the steady capped speed and not the
// slowing near the end.
TEST(Vector3SmoothDamp, MaxSpeedCapsTheChase) {
  Vector3 p;
  Vector3 velocity;
  const Vector3 goal{1000, 0, 0};
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 600; ++i) {
    const Vector3 next = Vector3::SmoothDamp(p, goal, velocity, 0.5f, 5.0f, dt);
    EXPECT_LE(Vector3::Distance(p, next) / dt, 5.0f * 1.01f);
    p = next;
  }
  EXPECT_NEAR(velocity.magnitude(), 5.0f, 0.25f);
}

TEST(Vector2SmoothDamp, ConvergesWithoutOvershoot) {
  Vector2 p{10, -10};
  Vector2 velocity;
  for (int i = 0; i < 600; ++i) {
    p = Vector2::SmoothDamp(p, Vector2::zero, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    // The start is (10, -10) and the goal is zero, so a change of sign in either component would
    // mean an overshoot.
    ASSERT_GE(p.x, 0.0f);
    ASSERT_LE(p.y, 0.0f);
  }
  EXPECT_VEC2_NEAR(p, Vector2::zero, 1e-3f);
}

// Direction and length are interpolated separately: the angle grows evenly over the 90 degrees
// while the length goes evenly from 2 to about 5.66. At t = 0.5 that is 45 degrees and a length of
// about 3.83.
TEST(Vector3Slerp, TurnsAlongTheGreatCircleAndInterpolatesLength) {
  const Vector3 a = Vector3::forward * 2.0f;
  const Vector3 b = Vector3(1, 1, 0) * 4.0f;  // 90 degrees away, length 4 * sqrt(2)
  for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
    SCOPED_TRACE(t);
    const Vector3 s = Vector3::Slerp(a, b, t);
    EXPECT_NEAR(Vector3::Angle(a, s), 90.0f * t, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(s, b), 90.0f * (1.0f - t), 1e-3f);
    EXPECT_NEAR(s.magnitude(), Mathf::LerpUnclamped(2.0f, b.magnitude(), t), 1e-4f);
    // Stays in the plane of a and b.
    EXPECT_NEAR(Vector3::Dot(s, Vector3::Cross(a, b).normalized()), 0.0f, 1e-5f);
  }
  // Slerp clamps t to the end points, while SlerpUnclamped keeps turning past b: 1.5 times 90
  // degrees is 135.
  EXPECT_VEC_NEAR(Vector3::Slerp(a, b, 1.7f), b, 1e-5f);
  EXPECT_VEC_NEAR(Vector3::Slerp(a, b, -0.7f), a, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(a, Vector3::SlerpUnclamped(a, b, 1.5f)), 135.0f, 1e-3f);
}

// Opposite vectors have a zero cross product and so define no plane to turn in. The checks
// therefore cover only the angle and the length, and leave open which way the turn goes.
TEST(Vector3Slerp, OppositeDirectionsStillTurn) {
  const Vector3 mid = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
  EXPECT_NEAR(mid.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(mid, Vector3::forward), 0.0f, 1e-5f);
  // A quarter of 180 degrees is 45, and a quarter of the way from length 3 to length 1 is 2.5.
  const Vector3 up = Vector3::Slerp(Vector3::up * 3.0f, Vector3::down, 0.25f);
  EXPECT_NEAR(Vector3::Angle(Vector3::up, up), 45.0f, 1e-3f);
  EXPECT_NEAR(up.magnitude(), 2.5f, 1e-5f);
}

TEST(Vector3Reflect, MirrorsAboutTheNormal) {
  // With this normal, (1, 0, 0) has a component of about 0.707 along it. Taking that away twice
  // removes (1, 1, 0) and leaves (0, -1, 0).
  const Vector3 n = Vector3(1, 1, 0).normalized();
  struct Case {
    Vector3 v, normal, expected;
  };
  const std::vector<Case> cases = {
      {{1, -1, 0}, Vector3::up, {1, 1, 0}},
      {{0, 0, 5}, Vector3::back, {0, 0, -5}},
      {{3, 0, 2}, Vector3::up, {3, 0, 2}},  // parallel to the plane: unchanged
      {{1, 0, 0}, n, {0, -1, 0}},
  };
  for (const auto& c : cases) EXPECT_VEC_NEAR(Vector3::Reflect(c.v, c.normal), c.expected, 1e-6f);
  EXPECT_VEC2_NEAR(Vector2::Reflect({2, -3}, Vector2::up), Vector2(2, 3), 1e-6f);
}

// The normals here are deliberately not of unit length, so the functions have to divide the length
// out themselves. Projecting onto a zero vector gives zero instead of dividing by nothing.
TEST(Vector3Project, SplitsAlongAndAcrossANormal) {
  const Vector3 v{3, 4, 5};
  EXPECT_VEC_NEAR(Vector3::Project(v, {0, 2, 0}), Vector3(0, 4, 0), 1e-6f);
  EXPECT_VEC_NEAR(Vector3::ProjectOnPlane(v, {0, -7, 0}), Vector3(3, 0, 5), 1e-5f);
  EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
  const Vector3 n{1, 2, -2};
  // The part along the normal and the part in the plane must add up to the original vector, and
  // the second must be perpendicular to the normal.
  EXPECT_VEC_NEAR(Vector3::Project(v, n) + Vector3::ProjectOnPlane(v, n), v, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(Vector3::ProjectOnPlane(v, n), n), 0.0f, 1e-5f);
}

TEST(Vector3Angle, UnsignedIsInZeroTo180) {
  struct Case {
    Vector3 a, b;
    float degrees;
  };
  // The tiny angle is about 0.0057 degrees. Its cosine differs from 1 by less than a float can
  // show, so an arc cosine alone would return 0 and miss the tolerance. A zero vector has no
  // direction and reads as 0 degrees.
  const std::vector<Case> cases = {
      {Vector3::forward, Vector3::right, 90.0f},
      {Vector3::forward, Vector3::back, 180.0f},
      {Vector3::forward, Vector3::forward * 5.0f, 0.0f},
      {{1, 0, 0}, {1, 1, 0}, 45.0f},
      {{1, 0, 0}, {-1, 1, 0}, 135.0f},
      {{1, 0, 0}, {1, 1e-4f, 0}, 1e-4f * Mathf::Rad2Deg},  // tiny angles stay accurate
      {Vector3::zero, Vector3::up, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " " << c.b);
    EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.degrees, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(c.b, c.a), c.degrees, 1e-4f);
  }
  EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, -1}), 135.0f, 1e-4f);
}

// In 3D the sign depends on the axis: forward to right about up is positive. In 2D, right to up is
// positive.
TEST(Vector3Angle, SignedAngleMatchesTheRotationSense) {
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-4f);
  // Turning by the signed angle about the axis lands on the target.
  const std::vector<Vector3> targets = {{1, 0, 1}, {-1, 0, 0.2f}, {0.3f, 0, -1}, {-2, 0, -2}};
  for (const Vector3& to : targets) {
    const float angle = Vector3::SignedAngle(Vector3::forward, to, Vector3::up);
    // Ties the sign to Quaternion::AngleAxis, so the two cannot drift apart in convention. The
    // target is normalised because the rotated forward vector keeps length 1.
    EXPECT_VEC_NEAR(Quaternion::AngleAxis(angle, Vector3::up) * Vector3::forward, to.normalized(),
                    1e-5f);
  }
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
}

// The input (3, 4, 0) has length 5. A limit of 1 scales it to (0.6, 0.8, 0), and a limit of 10
// must return it exactly as it was.
TEST(Vector3ClampMagnitude, ShortensOnlyLongVectors) {
  EXPECT_VEC_NEAR(Vector3::ClampMagnitude({3, 4, 0}, 1.0f), Vector3(0.6f, 0.8f, 0), 1e-6f);
  EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 10.0f), Vector3(3, 4, 0));
  EXPECT_VEC2_NEAR(Vector2::ClampMagnitude({0, -8}, 2.0f), Vector2(0, -2), 1e-6f);
}

// The trait sees implicit conversions only, so the explicit constructions further down still
// compile. An accidental implicit narrowing would stop the build here.
TEST(VectorConversions, TwoDimensionalWidensImplicitlyNarrowsOnRequest) {
  static_assert(std::is_convertible_v<Vector2, Vector3>);
  static_assert(!std::is_convertible_v<Vector3, Vector2>);
  static_assert(!std::is_convertible_v<Vector3, Vector4>);
  const Vector3 widened = Vector2(1, 2);
  EXPECT_EQ(widened, Vector3(1, 2, 0));
  EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_EQ(Vector3(Vector4(Vector3(4, 5, 6), 1.0f)), Vector3(4, 5, 6));
  EXPECT_EQ(Vector4(Vector3(4, 5, 6), 1.0f).w, 1.0f);
  // Mixed arithmetic goes through Vector3.
  EXPECT_EQ(Vector3(1, 1, 1) + Vector2(1, 2), Vector3(2, 3, 1));
}

TEST(VectorIndex, ReadsAndWritesTheNamedFields) {
  Vector3 v{1, 2, 3};
  v[0] = 7;
  v[2] += 1;
  EXPECT_EQ(v, Vector3(7, 2, 4));
  EXPECT_EQ(v[1], 2.0f);
  Vector4 q{1, 2, 3, 4};
  q[3] = 9;
  EXPECT_EQ(q.w, 9.0f);
  Vector2 p{5, 6};
  p[1] = 0;
  EXPECT_EQ(p, Vector2(5, 0));
}

TEST(VectorEquality, ExactOperatorApproximateHelper) {
  const Vector3 a{0.1f, 0.2f, 0.3f};
  // Near 0.1 floats lie less than 1e-8 apart, so adding 1e-7 really changes x. That makes the pair
  // unequal to the exact operator yet within the helper's default tolerance.
  const Vector3 b = a + Vector3(1e-7f, 0, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(Vector3::Approximately(a, b));
  EXPECT_FALSE(Vector3::Approximately(a, a + Vector3(1e-4f, 0, 0)));
  EXPECT_TRUE(Vector3::Approximately(a, a + Vector3(1e-4f, 0, 0), 1e-3f));
}

}  // namespace
}  // namespace engine
