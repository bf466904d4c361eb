// SDL events into engine input: key mapping, the flip to bottom-left screen pixels (also on
// high-density screens), touches numbered like a phone's, and touch-made mouse events ignored.
#include "engine/platform/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"

namespace engine {
namespace {

// Tests pass hand-made SDL events to Handle, call Frame() so the InputSystem takes them in, and
// then read the result through Input. Anything handled between two frames shows up together in the
// next one.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The feed is static, so keys or touches left by another test would show up here. It is reset
    // again afterwards for the same reason.
    InputFeed::Reset();
    world.AddSystem(std::make_unique<InputSystem>());
    // Window size in points first, then in pixels; equal sizes mean no scaling.
    input.SetSizes(1280, 720, 1280, 720);
  }
  void TearDown() override { InputFeed::Reset(); }
  void Frame() { world.Step(1.0 / 60); }

  static SDL_Event KeyEvent(SDL_Keycode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  // SDL sets `which` to SDL_TOUCH_MOUSEID on mouse events it makes from touches; the default 0
  // stands for an ordinary mouse.
  static SDL_Event Button(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as
  // pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  World world;
  SdlInput input;
};

TEST(SdlKeyMap, MapsTheEnginesKeysAndNothingElse) {
  const std::pair<SDL_Keycode, KeyCode> cases[] = {
      {SDLK_a, KeyCode::A},
      {SDLK_z, KeyCode::Z},
      {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},
      {SDLK_F1, KeyCode::F1},
      {SDLK_F12, KeyCode::F12},
      {SDLK_SPACE, KeyCode::Space},
      {SDLK_RETURN, KeyCode::Return},
      {SDLK_ESCAPE, KeyCode::Escape},
      {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_RCTRL, KeyCode::RightControl},
      {SDLK_LALT, KeyCode::LeftAlt},
      {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_DOWN, KeyCode::DownArrow},
      {SDLK_F13, KeyCode::None},
      {SDLK_CAPSLOCK, KeyCode::None},
  };
  for (auto [sdl, key] : cases) EXPECT_EQ(SdlInput::MapKey(sdl), key) << SDL_GetKeyName(sdl);
}

TEST(SdlScreenFlip, TopLeftPointsBecomeBottomLeftPixels) {
  SdlInput input;
  input.SetSizes(1280, 720, 1280, 720);
  // The flip is height - 1 - y, so the top row 0 becomes 719 and the bottom row becomes 0.
  EXPECT_EQ(input.ToScreen(0, 0), Vector2(0, 719));
  EXPECT_EQ(input.ToScreen(100, 719), Vector2(100, 0));
  input.SetSizes(640, 360, 1280, 720);  // two pixels per point
  // Scaling comes before the flip: y 10 becomes pixel 20, and 719 - 20 = 699. Flipping first and
  // then doubling would give 698.
  EXPECT_EQ(input.ToScreen(10, 10), Vector2(20, 699));
}

TEST_F(SdlInputTest, KeysArriveOnceAndRepeatsAreNotPresses) {
  input.Handle(KeyEvent(SDLK_w, true));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  // A repeat event keeps the key held but must not count as a fresh press, or GetKeyDown would
  // fire again and again while the key is down.
  input.Handle(KeyEvent(SDLK_w, true, true));
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  input.Handle(KeyEvent(SDLK_w, false));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(SdlInputTest, MouseIsFlippedAndActsAsFingerZero) {
  input.Handle(Button(SDL_BUTTON_LEFT, true, 300, 100));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(300, 619));
  // A left click also appears as a touch at the same flipped position, so code that reads only
  // touches works with a mouse.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 619));
  input.Handle(Button(SDL_BUTTON_RIGHT, true, 300, 100));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreIgnored) {
  // SDL can report one touch both as a finger and as a mouse click. Taking both would count it
  // twice, so the click is dropped.
  input.Handle(Button(SDL_BUTTON_LEFT, true, 300, 100, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, FingersGetTheLowestFreeNumber) {
  input.Handle(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f));
  input.Handle(Finger(SDL_FINGERDOWN, 1002, 0.25f, 0.5f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // 0.5 * 1280 = 640 across; 0.25 * 720 = 180 down, which flips to 719 - 180 = 539.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(640, 539));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  input.Handle(Finger(SDL_FINGERUP, 1001, 0.5f, 0.25f));
  // Two frames let the lifted touch be reported and then leave the list before the next finger
  // lands.
  Frame();
  Frame();
  input.Handle(Finger(SDL_FINGERDOWN, 1003, 0.75f, 0.75f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  // The second finger keeps number 1, so the newcomer must take the freed 0, beginning at 0.75 *
  // 1280 = 960. The flag stays false if no touch has number 0.
  bool sawNewZero = false;
  for (const Touch& t : Input::touches())
    if (t.fingerId == 0) sawNewZero = t.phase == TouchPhase::Began && t.position.x == 960.0f;
  EXPECT_TRUE(sawNewZero);
  // A lift for a finger never seen is dropped.
  input.Handle(Finger(SDL_FINGERUP, 77, 0.1f, 0.1f));
  Frame();
  EXPECT_EQ(Input::touchCount(), 2);
}

TEST(SdlPadMap, ButtonsAreThePadKeysAndSticksReadUpAsPositive) {
  EXPECT_EQ(SdlInput::MapPadButton(SDL_CONTROLLER_BUTTON_A), KeyCode::PadA);
  EXPECT_EQ(SdlInput::MapPadButton(SDL_CONTROLLER_BUTTON_START), KeyCode::PadStart);
  EXPECT_EQ(SdlInput::MapPadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), KeyCode::PadLeft);
  // The MAX values lie one past the last real button or axis. They give None here and Count for
  // axes, the answers for input that has no mapping.
  EXPECT_EQ(SdlInput::MapPadButton(SDL_CONTROLLER_BUTTON_MAX), KeyCode::None);
  float v = 0;
  // SDL's stick axes grow downwards, so the sign is turned for y. The full negative range, -32768,
  // must come out as exactly 1.
  EXPECT_EQ(SdlInput::MapPadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768, v), GamepadAxis::LeftY);
  EXPECT_FLOAT_EQ(v, 1) << "pushed forward";
  EXPECT_EQ(SdlInput::MapPadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 16384, v), GamepadAxis::RightX);
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  EXPECT_EQ(SdlInput::MapPadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, v),
            GamepadAxis::RightTrigger);
  EXPECT_FLOAT_EQ(v, 1);
  EXPECT_EQ(SdlInput::MapPadAxis(SDL_CONTROLLER_AXIS_MAX, 5, v), GamepadAxis::Count);
}

TEST_F(SdlInputTest, ALockedCursorReportsMotionAndFocusLossFreesEverything) {
  Cursor::SetLocked(true);
  // Turns the cursor lock on for the window. Motion handled from here until the next SyncCursor is
  // dropped, which hides the jump to the middle.
  input.SyncCursor();
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 640;
  e.motion.y = 360;
  e.motion.xrel = -300;  // SDL's own warp to the middle as relative mode comes on
  e.motion.yrel = 200;
  input.Handle(e);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0) << "the warp is no motion";
  input.SyncCursor();  // the next frame
  e.motion.xrel = 12;
  e.motion.yrel = 5;
  input.Handle(e);
  input.Handle(KeyEvent(SDLK_w, true));
  Frame();
  // Each pixel counts 0.1, so 12 gives 1.2. The 5 pixels down give -0.5, as y is flipped here too.
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.2f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -0.5f, 1e-5f) << "down the window is down";
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  // A key let go while another window has the focus may never be reported here, so held keys are
  // released and the cursor is unlocked now.
  input.FocusLost();
  Frame();
  EXPECT_FALSE(Cursor::locked());
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

}  // namespace
}  // namespace engine
