// The movement states on the capsule: walking, sprinting (by button and by the mission's flags),
// crouch and prone with their heights, the jump, standing up under a low roof, the lean and its
// wall, steps and the fall.
#include "fps_fixture.h"

namespace kits::fps::test {
namespace {

using engine::Vector3;
using Movement = FpsWorld;

// The phases build on each other: the forward axis set first stays held while the sprint button
// goes down, so walking and sprinting are measured on the same run, and only the sign of the axis
// changes for the backwards check.
TEST_F(Movement, WalksAndSprintsAtTheirSpeedsOnlyForward) {
  Build();
  ASSERT_TRUE(rig.walker->grounded);
  EXPECT_NEAR(Feet().y, 0, 0.05f);
  engine::InputFeed::SetAxis("Vertical", 1);
  StepSeconds(1);
  EXPECT_NEAR(rig.walker->speed(), rig.walker->walkSpeed, 0.1f);
  EXPECT_TRUE(rig.walker->moving);
  Hold("Sprint", true);
  StepSeconds(0.5f);
  EXPECT_TRUE(rig.walker->sprintActive);
  EXPECT_NEAR(rig.walker->speed(), rig.walker->sprintSpeed, 0.1f);
  engine::InputFeed::SetAxis("Vertical", -1);
  StepSeconds(0.5f);
  EXPECT_FALSE(rig.walker->sprintActive) << "no sprinting backwards";
  // Button and keyboard axis are both cleared first, so that a sprint from here on can come only
  // from the mission's flags, driven by the touch stick.
  Hold("Sprint", false);
  engine::InputFeed::SetAxis("Vertical", 0);
  engine::InputFeed::SetAxis("Joystick Move Y", 1);  // the touch stick fully forward
  // The two quarter-second waits lie on either side of the sprint delay: at 0.25 s the flag is
  // still down, at 0.5 s it is up and the walker follows it.
  StepSeconds(0.25f);
  EXPECT_FALSE(mission->sprint) << "not before the sprint delay";
  EXPECT_FALSE(rig.walker->sprintActive);
  StepSeconds(0.25f);
  EXPECT_TRUE(mission->sprint);
  EXPECT_TRUE(rig.walker->sprintActive) << "the mission's flags make it sprint";
  // The stick is still well forward at 0.85, but that is short of what keeps the sprint flag up,
  // and there is no delay on the way down: two frames are enough.
  engine::InputFeed::SetAxis("Joystick Move Y", 0.85f);
  Step(2);
  EXPECT_FALSE(mission->sprint);
}

TEST_F(Movement, CrouchAndProneLowerTheCapsuleAndTheEyes) {
  Build();
  // Each row starts from the posture the row before it left, so the order matters. The fourth row
  // presses Crouch while prone and expects a crouch, not standing up.
  struct Case {
    const char* press;
    bool crouched, prone;
    float height, eyes;
  } steps[] = {
      {"Crouch", true, false, 1.15f, 1.02f},
      {"Crouch", false, false, 1.8f, 1.62f},
      {"Prone", false, true, 0.7f, 0.38f},
      {"Crouch", true, false, 1.15f, 1.02f},  // from prone up to a crouch
      {"Prone", false, true, 0.7f, 0.38f},
      {"Prone", false, false, 1.8f, 1.62f},
  };
  for (const Case& c : steps) {
    Tap(c.press);
    Step(2);
    SCOPED_TRACE(c.press);
    EXPECT_EQ(rig.walker->crouched, c.crouched);
    EXPECT_EQ(rig.walker->prone, c.prone);
    // The capsule takes its new height within two frames, while for the eyes only the goal is
    // compared, so the test does not depend on how fast the camera gets there.
    EXPECT_FLOAT_EQ(rig.walker->capsule->height(), c.height);
    EXPECT_FLOAT_EQ(rig.walker->cameraHeightGoal, c.eyes);
  }
}

TEST_F(Movement, JumpLiftsOffAndLandsWhileAJumpFromACrouchStandsUp) {
  Build();
  Tap("Jump");
  EXPECT_EQ(mission->crouchDisables, 1) << "the jump cancels the mission's crouch button";
  Step(10);
  EXPECT_TRUE(rig.walker->jumping);
  EXPECT_FALSE(rig.walker->grounded);
  EXPECT_GT(Feet().y, 0.5f);
  // Long enough to come down again; landing must also bring the measured fall back to exactly
  // zero.
  StepSeconds(1.5f);
  EXPECT_TRUE(rig.walker->grounded);
  EXPECT_FALSE(rig.walker->jumping);
  EXPECT_FLOAT_EQ(rig.walker->fallingDistance, 0);
  // From a crouch the jump press is spent on standing up, so three frames later the feet must
  // still be on the ground.
  Tap("Crouch");
  Tap("Jump");
  Step(3);
  EXPECT_FALSE(rig.walker->crouched);
  EXPECT_TRUE(rig.walker->grounded) << "standing up, not jumping";
}

TEST_F(Movement, NoRoomToStandKeepsThePlayerLow) {
  Build();
  Tap("Crouch");
  Step(2);
  // The underside lies between the crouched height of 1.15 and the standing 1.8, so a crouched
  // player fits and a standing one does not. It goes up only after the crouch, or it would cut
  // through the standing capsule.
  Wall("Roof", Feet() + Vector3{0, 1.45f, 0}, {4, 0.2f, 4});  // underside at 1.35
  Tap("Crouch");
  Step(2);
  EXPECT_TRUE(rig.walker->crouched);
  // Sprinting needs the player upright, so it is refused too. The roof reaches 2 m each way, and
  // five frames keep the player beneath it.
  Hold("Sprint", true);
  engine::InputFeed::SetAxis("Vertical", 1);
  Step(5);
  EXPECT_TRUE(rig.walker->crouched);
  EXPECT_FALSE(rig.walker->sprintActive);
}

TEST_F(Movement, LeaningMovesTheHeadSidewaysAsFarAsTheWallAllows) {
  Build();
  Hold("Lean Right", true);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(rig.walker->leanAmt, 1);
  EXPECT_NEAR(rig.walker->leanPos, rig.walker->leanDistance, 1e-4f);
  const Vector3 head = rig.walker->leanObj->transform()->position();
  EXPECT_NEAR((head - Feet()).x, rig.walker->leanDistance, 0.01f) << "facing +z, right is +x";
  Hold("Lean Right", false);
  Hold("Lean Left", true);
  // Centred at -0.6 and 0.2 thick, its near face is at -0.5. leanAmt still runs all the way to -1,
  // because it follows the button, while leanPos is the distance the head really moved and stops
  // short of the wall.
  Wall("Cover", Feet() + Vector3{-0.6f, 1, 0}, {0.2f, 2, 2});  // 0.5 from the head's centre
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(rig.walker->leanAmt, -1);
  EXPECT_LT(rig.walker->leanPos, -0.1f);
  EXPECT_GT(rig.walker->leanPos, -0.35f) << "the wall stops the head";
}

TEST_F(Movement, ClimbsAStepButNotAWallAndFallsOffALedge) {
  Build();
  // The top of the step is at 0.15 + 0.15 = 0.3 and it spans z from 2 to 4, so the height must be
  // read while the walker is over it, after one second. The wall's near face is at z = 7.75.
  Wall("Step", {0, 0.15f, 3}, {4, 0.3f, 2});
  Wall("Wall", {0, 1, 8}, {4, 2, 0.5f});
  engine::InputFeed::SetAxis("Vertical", 1);
  StepSeconds(1);
  EXPECT_NEAR(Feet().y, 0.3f, 0.05f) << "up on the step";
  StepSeconds(2);
  EXPECT_LT(Feet().z, 7.7f) << "stopped by the wall";
  EXPECT_TRUE(rig.walker->grounded);
  // The top is at 2.6 and the far edge at z = -12, so the player is set down 0.1 above it and has
  // 2 m to walk backwards before the drop.
  Wall("Ledge", {0, 2.5f, -10}, {4, 0.2f, 4});
  rig.walker->Teleport({0, 2.7f, -10});
  Step(2);
  ASSERT_TRUE(rig.walker->grounded);
  engine::InputFeed::SetAxis("Vertical", -1);
  // The largest value is kept on the way because landing resets fallingDistance; read after the
  // loop it would say nothing about the fall.
  float most = 0;
  for (int i = 0; i < 120; ++i) {
    Step();
    most = std::max(most, rig.walker->fallingDistance);
  }
  EXPECT_GT(most, 2.0f) << "the fall was measured";
  EXPECT_TRUE(rig.walker->grounded);
  EXPECT_NEAR(Feet().y, 0, 0.05f);
}

}  // namespace
}  // namespace kits::fps::test
