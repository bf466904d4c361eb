// Bindings and the game controller: rebinding by name, sticks with dead zones summed with keys,
// sticks feeding per-frame delta axes, triggers as buttons, the locked cursor, focus loss.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "input_test_support.h"

namespace engine {
namespace {

using Bindings = test::InputWorld;

// Exercises the path from InputMap's bindings through fed keys, sticks, triggers and mouse to the
// named buttons and axes that Input reports. Bindings can change at any point between frames,
// while fed events count from the next Step. Much of it turns on the mouse having two roles: with
// a free cursor the left button is a finger and does not press Fire1, and with a locked cursor it
// is a plain button. Resetting the feed also drops the bindings a test has made.
TEST_F(Bindings, AReboundButtonFollowsItsNewKeysAndResetRestoresTheDefaults) {
  InputMap::SetButton("Sprint", {KeyCode::LeftShift, KeyCode::PadLeftStick});
  InputMap::SetButton("Jump", {KeyCode::J});
  InputFeed::Key(KeyCode::Space, true);
  InputFeed::Key(KeyCode::PadLeftStick, true);
  Step();
  EXPECT_FALSE(Input::GetButton("Jump")) << "space no longer jumps";
  EXPECT_TRUE(Input::GetButtonDown("Sprint")) << "a controller button is a key like any other";
  InputFeed::Key(KeyCode::J, true);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));

  InputMap::RestoreDefault("Jump");
  EXPECT_EQ(InputMap::Button("Jump"), (std::vector<KeyCode>{KeyCode::Space, KeyCode::PadA}));
  EXPECT_FALSE(InputMap::Button("Sprint").empty()) << "one name at a time";
  InputFeed::Reset();
  EXPECT_TRUE(InputMap::Button("Sprint").empty());
}

// Past the dead zone the remaining travel is stretched to the full range: (0.575 - 0.15) / (1 -
// 0.15) = 0.5. Without the rescaling the axis would jump to 0.15 as the stick leaves the zone.
TEST_F(Bindings, StickIsRescaledPastItsDeadZoneAndSummedWithKeysWithinOne) {
  InputFeed::GamepadConnected(true, "Test Pad");
  InputFeed::GamepadAxis(GamepadAxis::LeftX, 0.1f);
  Step();
  EXPECT_TRUE(Input::gamepadConnected());
  EXPECT_EQ(Input::gamepadName(), "Test Pad");
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "inside the 0.15 dead zone";
  InputFeed::GamepadAxis(GamepadAxis::LeftX, -0.575f);
  Step();
  EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), -0.5f, 1e-5f);
  // The key's -1 and the stick's -0.5 sum to -1.5, which is held at -1.
  InputFeed::Key(KeyCode::A, true);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f) << "clamped, not -1.5";
  // The stick is never fed back to the centre, so the zero read below has to come from the
  // disconnection itself.
  InputFeed::GamepadConnected(false);
  InputFeed::Key(KeyCode::A, false);
  Step();
  EXPECT_FALSE(Input::gamepadConnected());
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f) << "a lost pad lets go";
}

// The pointer part is already a distance for this frame, 30 * 0.1 = 3. The stick is a rate, so it
// is multiplied by the frame length, 120 / 60 = 2, and the sum is 5. Without that step the turning
// speed would depend on the frame rate.
TEST_F(Bindings, APerSecondStickAddsToAPointerAxisByTheFrameLength) {
  InputMap::SetAxis("Mouse X", {AxisSource::Pointer(AxisSource::Kind::MouseX, 0.1f),
                                AxisSource::Pad(GamepadAxis::RightX, 120, 0.1f, true)});
  InputFeed::GamepadAxis(GamepadAxis::RightX, 1.0f);
  InputFeed::MouseMove({10, 10});
  Step();
  InputFeed::MouseMove({40, 10});
  Step();
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f + 120.0f / 60, 1e-4f)
      << "mouse and stick add up; the stick's part is not clamped to 1";
}

// The same reading of 0.45 gives two answers: released on the way up, as it has not passed 0.5,
// and still pressed on the way down, as it has not fallen below 0.4. The gap keeps a finger
// resting near one threshold from pressing again and again.
TEST_F(Bindings, TriggersPressPastHalfWayAndReleaseBelowFourTenths) {
  InputFeed::GamepadAxis(GamepadAxis::RightTrigger, 0.45f);
  Step();
  EXPECT_FALSE(Input::GetButton("Fire1"));
  InputFeed::GamepadAxis(GamepadAxis::RightTrigger, 0.7f);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  InputFeed::GamepadAxis(GamepadAxis::RightTrigger, 0.45f);
  Step();
  EXPECT_TRUE(Input::GetButton("Fire1")) << "no chatter between 0.4 and 0.5";
  // The axis itself still reports the actual position, unaffected by the press thresholds.
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.45f);
  InputFeed::GamepadAxis(GamepadAxis::RightTrigger, 0.2f);
  Step();
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(Bindings, ALockedCursorMovesTheMouseAxesButPressesNothingOnScreen) {
  Cursor::SetLocked(true);
  EXPECT_FALSE(InputFeed::mouseActsAsTouch());
  // While locked, movement arrives as offsets, not positions. Several within one frame add up: 25
  // + 5 = 30 across, which a tenth turns into 3, and -5 gives -0.5.
  InputFeed::MouseMotion({25, -5});
  InputFeed::MouseMotion({5, 0});
  InputFeed::MouseButton(0, true);
  Step();
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -0.5f, 1e-5f);
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_EQ(Input::touchCount(), 0);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  InputFeed::MouseButton(0, false);
  Cursor::SetLocked(false);
  EXPECT_TRUE(InputFeed::mouseActsAsTouch());
}

// Keeps a click on screen controls from also firing. Only the named button ignores the press: the
// touch and GetMouseButton both still report it.
TEST_F(Bindings, TheLeftButtonAsAFingerPressesNoNamedButton) {
  ASSERT_TRUE(InputFeed::mouseActsAsTouch());
  InputFeed::MouseMove({900, 300});
  InputFeed::MouseButton(0, true);
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetMouseButton(0)) << "the pointer's own state stays readable";
  EXPECT_FALSE(Input::GetButton("Fire1"));
  InputFeed::Key(KeyCode::LeftControl, true);
  Step();
  EXPECT_TRUE(Input::GetButton("Fire1")) << "the button's other keys still press it";
  InputFeed::Key(KeyCode::LeftControl, false);
  Cursor::SetLocked(true);  // the same held button now is the mouse's, and fires
  Step();
  EXPECT_TRUE(Input::GetButton("Fire1"));
  InputFeed::MouseButton(0, false);
  Cursor::SetLocked(false);
}

TEST_F(Bindings, AQuickTapOfTheLeftButtonAsAFingerIsNoPressEither) {
  // Down and up before one frame: the release waits for the next frame, the press is seen alone.
  InputFeed::MouseMove({900, 300});
  InputFeed::MouseButton(0, true);
  InputFeed::MouseButton(0, false);
  // The press is seen in this frame and the held-back release in the next. Fire1 must stay quiet
  // in both, and must not report a release for a press it never had.
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));
  Step();
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_FALSE(Input::GetButtonUp("Fire1"));
}

// If the first position were measured from the origin, the axes would jump by 64 and 36. Only the
// second move, 10 to the right, counts and gives 1.
TEST_F(Bindings, TheFirstPointerPositionIsNoMotion) {
  InputFeed::MouseMove({640, 360});  // a window's first word of where the pointer is
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0);
  InputFeed::MouseMove({650, 360});
  Step();
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.0f, 1e-5f);
}

TEST_F(Bindings, ReleaseAllLetsGoOfKeysButtonsAndSticks) {
  InputFeed::Key(KeyCode::W, true);
  InputFeed::Key(KeyCode::PadA, true);
  InputFeed::GamepadAxis(GamepadAxis::LeftY, 1.0f);
  InputFeed::MouseButton(0, true);
  Step();
  // These make sure something is really held, or the checks after the release would pass without
  // proving anything.
  ASSERT_TRUE(Input::GetButton("Jump"));
  ASSERT_EQ(Input::touchCount(), 1);
  InputFeed::ReleaseAll();
  // The releases also wait for a frame. The touch is still listed in this one, with its Ended
  // phase.
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "the mouse's finger lifts too";
}

// Names are read without regard to case and written in lower case. An unknown axis name gives
// Count, so callers have to test for that before using the result as an axis.
TEST_F(Bindings, NamesReadBack) {
  EXPECT_EQ(KeyFromName("Pad Left Trigger"), KeyCode::PadLeftTrigger);
  EXPECT_EQ(KeyName(KeyCode::PadStart), "pad start");
  EXPECT_EQ(GamepadAxisFromName("right y"), GamepadAxis::RightY);
  EXPECT_EQ(GamepadAxisFromName("sideways"), GamepadAxis::Count);
  // If two keys shared a name, one of them would read back as the other and fail here.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
    EXPECT_EQ(KeyFromName(KeyName(static_cast<KeyCode>(k))), static_cast<KeyCode>(k)) << k;
}

}  // namespace
}  // namespace engine
