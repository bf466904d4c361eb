// The flight model against its formulas: start-up, throttle, the rate limits, the sink, the
// autopilot's aim point and bank, self-levelling, and rolling along and taking off from a
// runway.
#include <gtest/gtest.h>

#include "air_fixture.h"
#include "engine/core/mathf.h"
#include "game/air_combat/flight_on_hit.h"

namespace outpost::SkyraidKit::test {
namespace {

using engine::Mathf;

// Checks FlightSystem against figures worked out by hand for steps of exactly 0.02 s. A test sets
// fields or gives commands (SpeedUp, AxisControl, TurnControl, or an autopilot goal), steps the
// world, and compares the speeds, attitude and sink with the formula. Commands scale by the frame
// time, so a step has to run before a command whose exact result is checked. A step also rewrites
// VelocitySpeed, so tests that need a certain speed set it just before the call or step that uses
// it.
class FlightTest : public AirTest {};

// Signed angle in (-180, 180] of an Euler angle read back in [0, 360).
float Signed(float deg) { return Mathf::DeltaAngle(0, deg); }

TEST_F(FlightTest, StartsAtThePlacedAttitudeAndFliesAtTwiceTheBaseSpeed) {
  const Quaternion placed = Quaternion::Euler(0, 30, 0);
  FlightSystem* f = Aircraft("Jet", {0, 500, 0}, placed, false);
  Frames(1);
  EXPECT_FLOAT_EQ(f->MoveSpeed, 50);
  // The placed attitude, with this step's nose drop at standstill.
  EXPECT_TRUE(Quaternion::Approximately(f->mainRot, placed * Quaternion::Euler(0.5f, 0, 0)));
  EXPECT_FLOAT_EQ(f->VelocitySpeed, 100) << "base speed plus the throttle component";
  Frames(1);
  // The rigid body is checked after a second step, once the speed of 100 worked out in the first
  // has reached it.
  EXPECT_NEAR(Body(f)->velocity().magnitude(), 100, 1e-3f);
  // Allows about 2.5 degrees, which leaves room for the half degree of nose drop in the first
  // step.
  EXPECT_GT(Vector3::Dot(Body(f)->velocity().normalized(), placed * Vector3::forward), 0.999f);
  EXPECT_FLOAT_EQ(f->normalFlySpeed, 1);
}

struct ThrottleCase {
  const char* what;
  float delta;  // NaN: the argument-less SpeedUp
  float moveSpeed;
  float speedDelta;
  float afterStep;  // MoveSpeed after one airborne step
};

class ThrottleTest : public FlightTest, public ::testing::WithParamInterface<ThrottleCase> {};

// MoveSpeed is read twice, straight after the command and after the next step, to separate the
// push from the relaxing. Half throttle gains the full 0.1 but then relaxes as if there were none,
// to 50.0998; the tolerance of 1e-4 is fine enough to tell that from 50.1.
TEST_P(ThrottleTest, EasesTowardsTheMaximumAndRelaxesWithoutThrottle) {
  const ThrottleCase& c = GetParam();
  FlightSystem* f = Aircraft("Jet", {0, 500, 0}, Quaternion::identity, false);
  Frames(1);  // frame time 0.02
  // NaN compares unequal even to itself, so an ordinary comparison could not pick out this case.
  if (std::isnan(c.delta))
    f->SpeedUp();
  else
    f->SpeedUp(c.delta);
  EXPECT_NEAR(f->MoveSpeed, c.moveSpeed, 1e-4f);
  // The stored throttle is the clamped one: -1 is kept as 0.
  EXPECT_FLOAT_EQ(f->speedDelta, c.speedDelta);
  Frames(1);
  EXPECT_NEAR(f->MoveSpeed, c.afterStep, 1e-4f);
}

// 50 + (60 - 50) * 0.02 * 0.5 = 50.1; relaxing: m + (50 - m) * 0.02 * 0.1.
INSTANTIATE_TEST_SUITE_P(Cases, ThrottleTest,
                         ::testing::Values(ThrottleCase{"full", NAN, 50.1f, 1, 50.1f},
                                           ThrottleCase{"one", 1, 50.1f, 1, 50.1f},
                                           ThrottleCase{"half", 0.5f, 50.1f, 0.5f,
                                                        50.1f - 0.1f * 0.002f},
                                           ThrottleCase{"none", 0, 50, 0, 50},
                                           ThrottleCase{"negative counts as none", -1, 50, 0, 50}),
                         [](const auto& info) {
                           // Test names may hold just letters, digits and underscores, and one
                           // case is described in several words.
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(FlightTest, InputIsClampedAndPitchAuthorityGrowsWithSpeed) {
  FlightSystem* f = Aircraft("Jet", {0, 500, 0}, Quaternion::identity, false);
  Frames(1);
  struct Case {
    float speed;
    bool landing;
    float roll, pitch;
  } cases[] = {
      {80, false, 0.12f, -0.04f},            // lerp(0, 2 * 3, dt), lerp(0, -1 * 2, dt)
      {40, false, 0.12f, -0.02f},            // half the pitch authority
      {0, false, 0.12f, 0.0f},               // none at standstill
      {40, true, 0.0f, 0.0f},                // on the runway below take-off speed
      {60, true, 0.0f, -2 * 0.02f * 0.75f},  // on the runway above it: pitch, no roll
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // Both ease from their present value, so a remainder from the case before would shift the
    // result. From zero, roll gets 2 * 3 * 0.02 = 0.12.
    f->roll = f->pitch = 0;
    // No step runs between this and AxisControl, as it would replace the speed. Pitch authority is
    // the speed over 80: 40 gives half of it, 60 gives 0.75.
    f->VelocitySpeed = c.speed;
    f->IsLanding = c.landing;
    // Ten is far outside the limits of 2 for roll and 1 for pitch, so the expected values hold
    // only if the input is clamped first.
    f->AxisControl({10, -10});
    EXPECT_NEAR(f->roll, c.roll, 1e-5f);
    EXPECT_NEAR(f->pitch, c.pitch, 1e-5f);
  }
  f->IsLanding = false;
  f->SimpleControl = true;
  f->pitch = 0;
  f->VelocitySpeed = 80;
  f->AxisControl({0, -10});
  EXPECT_FLOAT_EQ(f->LimitAxisControl.y, 2) << "simple control gives pitch the roll limit";
  EXPECT_NEAR(f->pitch, -4 * 0.02f, 1e-5f);
  f->SimpleControl = false;
  f->AxisControl({0, 0});
  EXPECT_FLOAT_EQ(f->LimitAxisControl.y, 2) << "and keeps it";
  // The 3 goes in whole, giving 0.06; the limit of 2 that AxisControl puts on roll does not apply
  // to yaw here.
  f->TurnControl(3);
  EXPECT_NEAR(f->yaw, 0.02f * 3, 1e-6f);
}

struct SinkCase {
  const char* what;
  float speed;
  Vector3 euler;     // attitude
  float noseDrop;    // degrees of pitch added this step
  float sinkFactor;  // gravityVelocity = min(fdt * g.y * factor, 0)
};

class SinkTest : public FlightTest, public ::testing::WithParamInterface<SinkCase> {};

// Both effects depend on the speed over 80, capped at 1. The nose drop is 0.5 degrees times what
// is missing from 1: half a degree at standstill, 0.25 at 40, none at 100.
TEST_P(SinkTest, SlowAircraftDropTheirNoseAndTheSinkFollowsItsFormula) {
  const SinkCase& c = GetParam();
  FlightSystem* f = Aircraft("Jet", {0, 800, 0}, Quaternion::Euler(c.euler));
  Frames(1);
  // The first step has done the start-up and changed the state, so sink, attitude and speed are
  // put back before the one step that is measured. The model's rotation and the body's are set
  // together so that they agree.
  f->gravityVelocity = 0;
  f->mainRot = Quaternion::Euler(c.euler);
  Body(f)->SetRotation(Quaternion::Euler(c.euler));
  f->VelocitySpeed = c.speed;
  Frames(1);
  // Multiplied on the right, the drop turns about the aircraft's own wing axis and not the world's
  // x axis.
  const Quaternion expected = Quaternion::Euler(c.euler) * Quaternion::Euler(c.noseDrop, 0, 0);
  EXPECT_TRUE(Quaternion::Approximately(f->mainRot, expected, 1e-2f));
  const float g = engine::Physics::gravity().y;
  // Gravity is negative, so a negative factor makes the product positive and the minimum turns it
  // into 0. That covers level flight and climbing at speed; a fast dive, with 0.5, still sinks.
  EXPECT_NEAR(f->gravityVelocity, Mathf::Min(kStep * g * c.sinkFactor, 0.0f), 1e-5f);
  EXPECT_LE(f->gravityVelocity, 0);
}

// Factor 1 - k + dot(down, v / |v| + 0.5 up) = 0.5 - k - (v / |v|).y.
INSTANTIATE_TEST_SUITE_P(Cases, SinkTest,
                         ::testing::Values(SinkCase{"standstill", 0, {0, 0, 0}, 0.5f, 0.5f},
                                           SinkCase{"slow_level", 40, {0, 0, 0}, 0.25f, 0.0f},
                                           SinkCase{"fast_level", 100, {0, 0, 0}, 0.0f, -0.5f},
                                           SinkCase{"fast_climb", 100, {-90, 0, 0}, 0.0f, -1.5f},
                                           SinkCase{"fast_dive", 100, {90, 0, 0}, 0.0f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FlightTest, ABodyWithoutGravityNeverSinks) {
  FlightSystem* f = Aircraft("Jet", {0, 800, 0}, Quaternion::identity, false);
  for (int i = 0; i < 20; ++i) {
    // Set again before each step, since the step restores flying speed. Standstill is where a
    // level aircraft with gravity would sink.
    f->VelocitySpeed = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(f->gravityVelocity, 0);
  }
}

TEST_F(FlightTest, WithoutARigidBodyTheStepDoesNothingButCommandsStillCount) {
  GameObject* go = GameObject::Create("Glider");
  auto* f = go->AddComponent<FlightSystem>();
  Frames(3);
  EXPECT_FLOAT_EQ(f->VelocitySpeed, 0);
  EXPECT_EQ(go->transform()->position(), Vector3::zero);
  // Pitch authority is nil at standstill, so without a speed the check on pitch would fail
  // although the command works.
  f->VelocitySpeed = 80;
  f->AxisControl({1, 1});
  EXPECT_GT(f->roll, 0);
  EXPECT_GT(f->pitch, 0);
}

TEST_F(FlightTest, SelfLevellingSettlesOnOneDegreeNotZero) {
  FlightSystem* f = Aircraft("Jet", {0, 2000, 0}, Quaternion::Euler(20, 0, 30), false);
  f->SimpleControl = true;
  f->FixedX = true;
  f->FixedZ = true;
  // Twelve seconds, long enough to settle from 20 and 30 degrees. The tolerance of 0.05 rules out
  // a rest at zero.
  Frames(600);
  const Vector3 a = f->mainRot.eulerAngles();
  EXPECT_NEAR(a.x, 1, 0.05f);
  EXPECT_NEAR(a.z, 1, 0.05f);
}

TEST_F(FlightTest, TheAutopilotTurnsAndBanksTowardsAGoalToTheRight) {
  FlightSystem* f = Aircraft("Jet", {0, 1000, 0}, Quaternion::identity, false);
  f->AutoPilot = true;
  f->FollowTarget = true;
  f->PositionTarget = {800, 1000, 800};
  Frames(30);
  const Vector3 a = f->transform()->rotation().eulerAngles();
  // Angles read back lie in [0, 360), so a bank of -1 degree comes out as 359; Signed brings it
  // back below zero for the comparison.
  EXPECT_GT(Signed(a.y), 3) << "heading swings right";
  EXPECT_LT(Signed(a.z), -1) << "banked into the turn (right wing down)";
}

TEST_F(FlightTest, AGoalStraightBehindRaisesTheAimPointATenthAStep) {
  struct Case {
    Vector3 goal;
    Vector3 aim;  // positionTarget after the first step, from zero
  } cases[] = {
      // c = -1: r = forward, p = (0, 0, 1); lerp from zero by 0.2, then y + 0.1.
      {{0, 0, -500}, {0, 0.1f, 0.2f}},
      // c = 0 (to the right): r = (1, 0, 0), p = (0.3, 0, 0); no climb.
      {{500, 0, 0}, {0.06f, 0, 0}},
  };
  for (const Case& c : cases) {
    engine::World local;
    FlightSystem* f = Aircraft("Jet", {0, 0, 0}, Quaternion::identity, false);
    f->AutoPilot = true;
    f->FollowTarget = true;
    f->PositionTarget = c.goal;
    // Exactly one step, because the aim point eases on from its last value. For the goal to the
    // right, a fifth of 0.3 gives 0.06.
    local.Step(kStep);
    EXPECT_TRUE(Vector3::Approximately(f->positionTarget, c.aim, 1e-4f))
        << f->positionTarget.x << " " << f->positionTarget.y << " " << f->positionTarget.z;
  }
}

TEST_F(FlightTest, AnAutopilotWithoutFollowingFliesStraightOn) {
  FlightSystem* f = Aircraft("Jet", {0, 1000, 0}, Quaternion::Euler(0, 90, 0), false);
  f->AutoPilot = true;
  // The goal is off to the left of the +x heading, so a turn towards it would show in the
  // rotation. FollowTarget is left unset.
  f->PositionTarget = {0, 1000, 500};
  Frames(50);
  EXPECT_TRUE(Quaternion::Approximately(f->transform()->rotation(), Quaternion::Euler(0, 90, 0)));
  EXPECT_GT(f->transform()->position().x, 50);
}

class RunwayTest : public FlightTest {
 protected:
  FlightSystem* OnRunway() {
    GameObject* runway = GameObject::Create("Runway");
    runway->tag = "Airport";
    runway->transform()->SetPosition({0, -0.5f, 400});
    runway->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 1000});
    // The runway's top is at y = 0 and half the collider's height is 0.75, so the jet starts 0.01
    // above it and gravity brings it down. The runway reaches from z = -100 to 900, which leaves
    // room for the whole run.
    FlightSystem* f = Aircraft("Jet", {0, 0.76f, 0}, Quaternion::identity, true, true);
    f->gameObject()->AddComponent<FlightOnHit>();
    return f;
  }
};

TEST_F(RunwayTest, WithoutThrottleTheAircraftRollsToAStopAndCannotLift) {
  FlightSystem* f = OnRunway();
  int landed = 0;
  for (int i = 0; i < 300; ++i) {
    f->SpeedUp(0);
    // Pulling up once below take-off speed does nothing.
    if (f->VelocitySpeed < f->SpeedTakeoff) f->AxisControl({0, -1});
    Frames(1);
    // Counts steps that end with the landing flag up and no sink. More than 290 of 300 leaves a
    // few steps for settling on the ground.
    landed += f->IsLanding && f->gravityVelocity == 0;  // flagged for the next step
  }
  // A step keeps 0.996 of the speed, and 0.996 to the power of 300 is about 0.30, so some 15 of
  // the first 50 remain against a bound of 17.5.
  EXPECT_LT(f->MoveSpeed, 50 * 0.35f) << "decays by fdt * 0.2 a step";
  EXPECT_FLOAT_EQ(f->pitch, 0);
  EXPECT_LT(f->transform()->position().y, 2.0f) << "below take-off speed the nose stays down";
  EXPECT_EQ(f->HP, 100) << "the runway never hurts";
  EXPECT_GT(landed, 290) << "runway behaviour every step it touches";
}

TEST_F(RunwayTest, WithThrottleHeldItAcceleratesAndTakesOff) {
  FlightSystem* f = OnRunway();
  // The throttle is held without pulling up until the jet is past take-off speed, as pitch has no
  // effect on the runway below it.
  for (int i = 0; i < 50; ++i) {
    f->SpeedUp(1);
    Frames(1);
  }
  EXPECT_GT(f->VelocitySpeed, f->SpeedTakeoff) << "on the runway it flies its throttle speed";
  EXPECT_LE(f->VelocitySpeed, f->SpeedMax);
  EXPECT_LT(f->transform()->position().y, 2.0f);
  for (int i = 0; i < 150; ++i) {
    f->SpeedUp(1);
    f->AxisControl({0, -1});  // nose up
    Frames(1);
  }
  EXPECT_GT(f->transform()->position().y, 20.0f);
  // In the air the base speed of 50 is added to a throttle speed that has grown beyond 50, so the
  // sum passes 100, which the runway speed could not reach.
  EXPECT_GT(f->VelocitySpeed, 100) << "airborne it flies base speed plus throttle";
}

}  // namespace
}  // namespace outpost::SkyraidKit::test
