// Quaternion: Euler order and read-back, product frame, look and from-to rotations,
// interpolation and stepping.
#include "engine/core/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "math_expect.h"

namespace engine {
namespace {

// Checks quaternion rotations against hand-worked axis turns, against an independent product of
// axis rotations, and by round trips through Euler angles, angle-axis form and inverses. The
// helper composes right to left, so z turns first, then x, then y, and serves as the reference for
// the Euler constructor. Because q and -q are the same rotation, and several Euler triples can
// describe one orientation, many checks compare the rotation itself and not its stored numbers.
// Random cases use fixed seeds, so a failure repeats.
Quaternion ByAxes(float x, float y, float z) {
  return Quaternion::AngleAxis(y, Vector3::up) * Quaternion::AngleAxis(x, Vector3::right) *
         Quaternion::AngleAxis(z, Vector3::forward);
}

TEST(QuaternionDefaults, DefaultConstructedIsIdentity) {
  EXPECT_EQ(Quaternion(), Quaternion::identity);
  EXPECT_EQ(Quaternion() * Vector3(1, 2, 3), Vector3(1, 2, 3));
}

TEST(QuaternionEuler, SingleAxesTurnTheGameWay) {
  EXPECT_VEC_NEAR(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right, 1e-6f);
  // Positive pitch tips forward downwards, the sign most easily turned round by a change of
  // handedness.
  EXPECT_VEC_NEAR(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down, 1e-6f);
  EXPECT_VEC_NEAR(Quaternion::Euler(0, 0, 90) * Vector3::up, Vector3::left, 1e-6f);
  EXPECT_VEC_NEAR(Quaternion::Euler(-90, 0, 0) * Vector3::forward, Vector3::up, 1e-6f);
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
  // Roll up to left, then pitch (left stays), then yaw left to forward.
  EXPECT_VEC_NEAR(Quaternion::Euler(0, 90, 90) * Vector3::up, Vector3::forward, 1e-6f);
  // Pitch up to forward, then yaw forward to right.
  EXPECT_VEC_NEAR(Quaternion::Euler(90, 90, 0) * Vector3::up, Vector3::right, 1e-6f);
  // Roll right to up, then pitch up to forward, then yaw forward to left.
  EXPECT_VEC_NEAR(Quaternion::Euler(90, -90, 90) * Vector3::right, Vector3::left, 1e-6f);
}

TEST(QuaternionEuler, MatchesTheAngleAxisProduct) {
  // The table includes the x = 90 pole and angles outside 0 to 360, such as -456 and 789, which
  // have to act like their wrapped values.
  const std::vector<Vector3> triples = {{0, 0, 0},     {30, 0, 0},      {0, 45, 0},
                                        {0, 0, 60},    {10, 20, 30},    {-35, 170, 80},
                                        {90, 15, -40}, {270, 300, 359}, {123, -456, 789}};
  for (const Vector3& e : triples) {
    SCOPED_TRACE(::testing::Message() << e);
    EXPECT_ROT_NEAR(Quaternion::Euler(e), ByAxes(e.x, e.y, e.z), 1e-3f);
  }
}

struct EulerCase {
  Vector3 in;
  Vector3 expected;  // the canonical triple read back
};

// Each angle has to lie in [0, 360), with 360 itself refused. The comparison uses the wrapped
// difference, so 359.999 and 0 count as 0.001 apart and not as a full turn.
void ExpectAnglesNear(Vector3 actual, Vector3 expected, float tol) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(actual[i], 0.0f);
    EXPECT_LT(actual[i], 360.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0.0f, tol)
        << "component " << i << " of " << actual << " vs " << expected;
  }
}

TEST(QuaternionEulerAngles, ReadsBackATable) {
  // In the first pole row y - z is 30 - 40 = -10, read back as y = 350 with z = 0; in the row for
  // 270 the sum 30 + 40 gives y = 70.
  const std::vector<EulerCase> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{359.5f, 359.9f, 0.25f}, {359.5f, 359.9f, 0.25f}},
      {{0.001f, 359.999f, 359.99f}, {0.001f, 359.999f, 359.99f}},
      {{-1e-6f, 0, -1e-6f}, {0, 0, 0}},  // just below 360 rounds to 360.0f; must read as 0
      {{45, 180, 270}, {45, 180, 270}},
      {{100, 0, 0}, {80, 180, 180}},  // x past 90 is read back the other way round
      {{89, 40, 70}, {89, 40, 70}},
      {{271, 10, 20}, {271, 10, 20}},
      // Poles: only y - z (x = 90) or y + z (x = 270) is defined; z reads back as 0.
      {{90, 30, 40}, {90, 350, 0}},
      {{90, 0, 0}, {90, 0, 0}},
      {{270, 30, 40}, {270, 70, 0}},
      {{-90, 200, 0}, {270, 200, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Euler" << c.in);
    const Quaternion q = Quaternion::Euler(c.in);
    const Vector3 back = q.eulerAngles();
    ExpectAnglesNear(back, c.expected, 2e-3f);
    // Rebuilding from the angles read back proves they describe the same rotation, even where they
    // differ from the input, as {100, 0, 0} and {80, 180, 180} do.
    EXPECT_ROT_NEAR(Quaternion::Euler(back), q, 2e-3f);
  }
}

TEST(QuaternionEulerAngles, RoundTripsRandomRotations) {
  RandomStream rng(1234);
  for (int i = 0; i < 2000; ++i) {
    const Quaternion q = rng.rotation();
    const Vector3 e = q.eulerAngles();
    for (int k = 0; k < 3; ++k) {
      // These bounds are exact, with no tolerance: a negative angle or a result rounded up to
      // 360.0f fails.
      ASSERT_GE(e[k], 0.0f);
      ASSERT_LT(e[k], 360.0f);
    }
    ASSERT_PRED_FORMAT3(test::RotNear, Quaternion::Euler(e), q, 5e-3f);
  }
}

// Close to x = 90 or 270 the split between y and z is poorly defined, so no particular triple is
// expected; only the rotation rebuilt from it has to match.
TEST(QuaternionEulerAngles, NearPolesStillRebuildsTheRotation) {
  for (float x : {89.9f, 89.999f, 89.99999f, 90.0f, 90.001f, 269.99f, 270.0f, 270.0001f}) {
    for (float y : {0.0f, 33.0f, 181.0f, 359.0f}) {
      const Quaternion q = Quaternion::Euler(x, y, 27.0f);
      SCOPED_TRACE(::testing::Message() << x << " " << y << " -> " << q.eulerAngles());
      EXPECT_ROT_NEAR(Quaternion::Euler(q.eulerAngles()), q, 5e-3f);
    }
  }
}

TEST(QuaternionProduct, RightFactorIsAppliedInTheLeftFactorsFrame) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0);
  const Quaternion pitch = Quaternion::Euler(90, 0, 0);
  // Yawed body, then pitched about its own (turned) right axis.
  EXPECT_VEC_NEAR((yaw * pitch) * Vector3::right, Vector3::back, 1e-6f);
  // With the factors swapped, yaw turns right to back first, and the pitch about the fixed x axis
  // then lifts back to up.
  EXPECT_VEC_NEAR((pitch * yaw) * Vector3::right, Vector3::up, 1e-6f);
  RandomStream rng(99);
  for (int i = 0; i < 200; ++i) {
    const Quaternion a = rng.rotation();
    const Quaternion b = rng.rotation();
    const Vector3 v = rng.insideUnitSphere() * 3.0f;
    // This is what lets a chain of rotations be folded into one quaternion: the right factor
    // reaches the vector first.
    ASSERT_PRED_FORMAT3(test::VecNear, (a * b) * v, a * (b * v), 1e-5f);
  }
}

TEST(QuaternionAngleAxis, RoundTripsThroughToAngleAxis) {
  struct Case {
    float angle;
    Vector3 axis;
  };
  // The axes are not all unit length, and {0, 0, -4} has to come back as {0, 0, -1} with its sign
  // kept. An angle of 359 has to stay 359 and not turn into 1 about the opposite axis.
  const std::vector<Case> cases = {
      {30, Vector3::up}, {170, {1, 2, 3}}, {359, Vector3::right}, {1e-2f, {0, 0, -4}}};
  for (const auto& c : cases) {
    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, c.angle, 1e-3f);
    EXPECT_VEC_NEAR(axis, c.axis.normalized(), 1e-4f);
  }
  // Starting from -1 shows that the call really writes the angle.
  float angle = -1;
  Vector3 axis;
  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  // Identity has no axis of its own, so a fixed unit axis is returned and the caller never gets a
  // zero vector.
  EXPECT_EQ(axis, Vector3::right);
  // A zero axis cannot be normalized; the answer is no rotation at all, whatever the angle.
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}

struct LookCase {
  Vector3 forward;
  Vector3 up;
};

TEST(QuaternionLookRotation, ForwardAlongDirectionUpTowardsHint) {
  // Directions need not be unit length, and hints need not be at right angles to them: {-1, -5,
  // 0.5} is far from level, so up has to be tilted to fit.
  const std::vector<LookCase> cases = {
      {{0, 0, 1}, Vector3::up},      {{1, 0, 0}, Vector3::up},      {{0, 0, -3}, Vector3::up},
      {{1, 2, 3}, Vector3::up},      {{-1, -5, 0.5f}, Vector3::up}, {{0, 0, 1}, {1, 1, 0}},
      {{2, 0, 1}, Vector3::forward},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.forward << " up " << c.up);
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    const Vector3 f = q * Vector3::forward;
    const Vector3 u = q * Vector3::up;
    const Vector3 r = q * Vector3::right;
    EXPECT_VEC_NEAR(f, c.forward.normalized(), 1e-5f);
    EXPECT_NEAR(Vector3::Dot(u, f), 0.0f, 1e-5f);
    // Up lies in the plane of forward and the hint, on the hint's side.
    EXPECT_NEAR(Vector3::Dot(r, c.up), 0.0f, 1e-5f);
    // The two dot products above would also accept an up vector pointing the opposite way; the
    // sign settles it.
    EXPECT_GT(Vector3::Dot(u, c.up), 0.0f);
    // Up cross forward gives right, in this order. Swapping the operands would give left.
    EXPECT_VEC_NEAR(Vector3::Cross(u, f), r, 1e-5f);
  }
  // A zero direction has nothing to face, so the result is identity.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  EXPECT_ROT_NEAR(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0), 1e-3f);
  // Straight up with the world-up hint: still faces up, and is a proper rotation.
  const Quaternion skyward = Quaternion::LookRotation(Vector3::up * 2.0f);
  EXPECT_VEC_NEAR(skyward * Vector3::forward, Vector3::up, 1e-5f);
  // Forward and hint are parallel here, so their cross product vanishes. A unit length shows that
  // another axis was found and that nothing was divided by zero.
  EXPECT_NEAR(Quaternion::Dot(skyward, skyward), 1.0f, 1e-5f);
}

TEST(QuaternionFromToRotation, TakesFromOntoTo) {
  // Includes parallel, exactly opposite and almost equal pairs. For opposite vectors the cross
  // product is zero and countless axes would do, so the checks ask only where the vector lands and
  // how far it turned.
  const std::vector<std::pair<Vector3, Vector3>> cases = {
      {Vector3::forward, Vector3::right}, {{1, 2, 3}, {-3, 0.5f, 2}},
      {Vector3::up, Vector3::up * 4.0f},  {Vector3::up, Vector3::down},
      {{1, 1, 0}, {-1, -1, 0}},           {{0.2f, -1, 0.3f}, {0.2f, -1, 0.31f}}};
  for (const auto& [from, to] : cases) {
    SCOPED_TRACE(::testing::Message() << from << " -> " << to);
    const Quaternion q = Quaternion::FromToRotation(from, to);
    EXPECT_VEC_NEAR(q * from.normalized(), to.normalized(), 1e-5f);
    // Matching the angle between the vectors makes this the shortest turn; an extra twist about
    // the target would still pass the check above but not this one.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(from, to), 1e-3f);
  }
}

TEST(QuaternionInverse, UndoesTheRotation) {
  RandomStream rng(5);
  for (int i = 0; i < 100; ++i) {
    const Quaternion q = rng.rotation();
    const Vector3 v = rng.onUnitSphere();
    EXPECT_VEC_NEAR(Quaternion::Inverse(q) * (q * v), v, 1e-5f);
    // The reverse order needs its own check, since quaternion products do not commute in general.
    EXPECT_ROT_NEAR(q * Quaternion::Inverse(q), Quaternion::identity, 1e-3f);
  }
}

TEST(QuaternionAngle, DegreesBetweenOrientations) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 30, 0)), 30.0f, 1e-4f);
  // A turn of 200 degrees is 360 - 200 = 160 the other way, and the smaller angle is the one
  // reported.
  EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::Euler(0, 0, 200)), 160.0f, 1e-3f);
  // Negating all four parts leaves the orientation unchanged, so the angle has to be 0 and not
  // 360.
  EXPECT_NEAR(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-4f);
  // Tiny differences stay accurate (a float acos of the dot would be off by about 0.02 degrees).
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(0.001f, Vector3::up)),
              0.001f, 1e-5f);
  const Vector3 axis{1, 2, 3};
  // The small difference also has to survive when both rotations are far from identity and the
  // axis is not unit length.
  EXPECT_NEAR(
      Quaternion::Angle(Quaternion::AngleAxis(30.0f, axis), Quaternion::AngleAxis(30.001f, axis)),
      0.001f, 1e-4f);
}

TEST(QuaternionInterpolation, ClampsTAndTakesTheShorterArc) {
  const Quaternion a = Quaternion::Euler(0, 10, 0);
  const Quaternion b = Quaternion::Euler(0, 80, 0);
  EXPECT_ROT_NEAR(Quaternion::Slerp(a, b, 2.0f), b, 1e-3f);
  EXPECT_ROT_NEAR(Quaternion::Slerp(a, b, -1.0f), a, 1e-3f);
  EXPECT_ROT_NEAR(Quaternion::Lerp(a, b, 2.0f), b, 1e-3f);
  EXPECT_ROT_NEAR(Quaternion::Lerp(a, b, -1.0f), a, 1e-3f);
  // Unclamped, t = 2 carries on past b: 10 + 2 * 70 = 150 degrees.
  EXPECT_ROT_NEAR(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 150, 0), 1e-3f);
  // 0 to 350 degrees goes the short way, through 355, whichever sign b is stored with.
  const Quaternion c = Quaternion::Euler(0, 350, 0);
  const Quaternion minusC{-c.x, -c.y, -c.z, -c.w};
  // One of the two signs has a negative dot product with identity, and blending towards it without
  // flipping the sign would go the long way, through 175 degrees.
  for (const Quaternion& target : {c, minusC}) {
    EXPECT_ROT_NEAR(Quaternion::Slerp(Quaternion::identity, target, 0.5f),
                    Quaternion::Euler(0, 355, 0), 1e-3f);
    EXPECT_ROT_NEAR(Quaternion::Lerp(Quaternion::identity, target, 0.5f),
                    Quaternion::Euler(0, 355, 0), 1e-3f);
  }
  // Blending components linearly shortens the quaternion between the ends, so a unit length here
  // means the result was normalized again.
  const Quaternion mid = Quaternion::Lerp(a, Quaternion::Euler(70, 200, 10), 0.3f);
  EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);
}

TEST(QuaternionInterpolation, SlerpTurnsAtAConstantRate) {
  const Quaternion a = Quaternion::Euler(20, 30, 40);
  const Quaternion b = Quaternion::Euler(-60, 140, 10);
  const float total = Quaternion::Angle(a, b);
  for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
    const Quaternion s = Quaternion::Slerp(a, b, t);
    // The angle covered grows in proportion to t. Together with the angle left, which makes up the
    // total, this places s on the direct arc between a and b.
    EXPECT_NEAR(Quaternion::Angle(a, s), total * t, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(s, b), total * (1.0f - t), 1e-2f);
  }
}

TEST(QuaternionRotateTowards, StepsByAtMostMaxDegreesAndArrivesExactly) {
  const Quaternion goal = Quaternion::Euler(0, 95, 0);
  Quaternion q = Quaternion::identity;
  for (int i = 1; i <= 9; ++i) {
    q = Quaternion::RotateTowards(q, goal, 10.0f);
    // Nine steps of 10 cover 90 degrees and leave 5.
    EXPECT_NEAR(Quaternion::Angle(q, goal), 95.0f - 10.0f * static_cast<float>(i), 1e-2f);
  }
  q = Quaternion::RotateTowards(q, goal, 10.0f);
  // The last step has only 5 degrees to go, less than the limit, so the goal itself is returned.
  // Exact equality matters to code that loops until q == goal.
  EXPECT_EQ(q, goal);
  // With no angle left to cover the goal still comes back unchanged.
  EXPECT_EQ(Quaternion::RotateTowards(goal, goal, 1.0f), goal);
}

TEST(QuaternionNormalize, DegenerateInputBecomesIdentity) {
  // A zero quaternion has no direction to scale, so identity takes its place.
  EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity);
  EXPECT_EQ(Quaternion(0, 0, 0, 2).normalized(), Quaternion::identity);
  Quaternion q{1, 1, 1, 1};
  q.Normalize();
  // The length of {1, 1, 1, 1} is 2, so each part becomes 0.5. This form changes q in place.
  EXPECT_NEAR(q.x, 0.5f, 1e-6f);
  EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
