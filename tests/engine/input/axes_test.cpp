// Axes: key axes smoothed on unscaled time, raw values, pointer axes, script overrides.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "input_test_support.h"

namespace engine {
namespace {

using Axes = test::InputWorld;

// Feeds keys, pointer events and script values through InputFeed, advances the world with Step,
// then reads the axes back through Input. Nothing fed is visible until a Step has run, so each
// check follows one. Frames are 1/60 s, which makes a smoothed key axis move 3/60 = 0.05 a frame:
// 0.5 after ten frames and 1 after twenty.
TEST_F(Axes, KeyAxisRisesAtSensitivityThreeAndHoldsAtOne) {
  InputFeed::Key(KeyCode::D, true);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60, 1e-5f);
  Step(9);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
  Step(10);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  Step(5);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "never past 1";
}

TEST_F(Axes, ReleaseFallsBackAtGravityThree) {
  InputFeed::Key(KeyCode::UpArrow, true);
  // Twenty frames reach 1, and the surplus makes sure the axis is resting there before the
  // release.
  Step(30);
  ASSERT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  InputFeed::Key(KeyCode::UpArrow, false);
  Step(10);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4f);
  Step(10);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

// Going straight from W to S drops the old value first. One frame later the axis reads -0.05,
// where a plain slide down from 1 would still read 0.95.
TEST_F(Axes, ReversingSnapsToZeroFirst) {
  InputFeed::Key(KeyCode::W, true);
  Step(30);
  InputFeed::Key(KeyCode::W, false);
  InputFeed::Key(KeyCode::S, true);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), -3.0f / 60, 1e-5f);
}

// A and the right arrow belong to different key pairs but drive the same axis, so their -1 and +1
// add up to 0.
TEST_F(Axes, OppositeKeysCancel) {
  InputFeed::Key(KeyCode::A, true);
  InputFeed::Key(KeyCode::RightArrow, true);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  InputFeed::Key(KeyCode::RightArrow, false);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(Axes, SmoothingRunsOnUnscaledTime) {
  // Scaled time stands still from here on, so any movement of the axis must come from unscaled
  // time.
  world.time().timeScale = 0;
  InputFeed::Key(KeyCode::D, true);
  Step(20);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "a paused game still steers its menus";
}

TEST_F(Axes, PointerAxesAreThisFramesMovementTimesATenth) {
  // Sets the position that the next move is measured from. The move to (130, 80) is then (30,
  // -20), which a tenth turns into 3 and -2.
  InputFeed::MouseMove({100, 100});
  Step();
  InputFeed::MouseMove({130, 80});
  InputFeed::MouseWheel({0, 2});
  Step();
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 3.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Scroll Wheel"), 0.2f, 1e-5f);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
  // With no new events the movement of the last frame must not linger.
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Scroll Wheel"), 0.0f);
}

// An override replaces the raw value as well as the smoothed one, even while a key pulls the other
// way. Once cleared, Horizontal goes back to its key, and the other name, with nothing driving it,
// reads 0.
TEST_F(Axes, ScriptOverridesWinUntilCleared) {
  InputFeed::SetAxis("Joystick Move Y", 0.95f);
  InputFeed::SetAxis("Horizontal", -0.25f);
  InputFeed::Key(KeyCode::D, true);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Joystick Move Y"), 0.95f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move Y"), 0.95f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.25f);
  InputFeed::ClearAxis("Joystick Move Y");
  InputFeed::ClearAxis("Horizontal");
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Joystick Move Y"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_GT(Input::GetAxis("Horizontal"), 0.0f) << "the keys' smoothing kept running";
}

TEST_F(Axes, UnknownAxesReadZero) {
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Nothing"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Nothing"), 0.0f);
}

}  // namespace
}  // namespace engine
