// Pilot input: the touch areas (hit test, press, drag, slide), the touch and tilt scheme, the
// desktop scheme and which one is in use, and the input switch.
#include <gtest/gtest.h>

#include "air_fixture.h"
#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "engine/render/camera.h"
#include "game/air_combat/flight_view.h"
#include "game/air_combat/mouse_lock.h"
#include "game/air_combat/player_controller.h"
#include "kits/aircraft_weapons/projectile.h"
#include "kits/aircraft_weapons/weapon_controller.h"

namespace outpost::SkyraidKit::test {
namespace {

using engine::InputFeed;
using engine::TouchPhase;

// The tests call the areas directly, without a pilot in between, so each query answers for the
// touches of the frame that has just run.
class TouchAreaTest : public AirTest {
 protected:
  // The event is queued first and a frame is run after it, so the touch is visible to the areas
  // when this returns.
  void Touch(int id, TouchPhase phase, Vector2 at) {
    InputFeed::TouchEvent(id, phase, at);
    Frames(1);
  }
};

TEST_F(TouchAreaTest, EdgesCountAsInsideAndPressesAreNewOrRestingFingers) {
  // The far corner is (640, 620) and belongs to the area, while one pixel beyond it on either axis
  // is outside.
  TouchScreenVal area({0, 0, 640, 620});
  struct Case {
    Vector2 at;
    bool inside;
  } cases[] = {{{0, 0}, true}, {{640, 620}, true}, {{641, 10}, false}, {{10, 621}, false}};
  for (const Case& c : cases) {
    Touch(0, TouchPhase::Began, c.at);
    EXPECT_EQ(area.OnTouchPress(), c.inside) << c.at.x << "," << c.at.y;
    // Each case lifts its finger again, or a finger left inside would make the next outside case
    // pass as a press.
    Touch(0, TouchPhase::Ended, c.at);
  }
  Touch(1, TouchPhase::Began, {100, 100});
  EXPECT_TRUE(area.OnTouchPress()) << "came down";
  Touch(1, TouchPhase::Moved, {120, 100});
  EXPECT_FALSE(area.OnTouchPress()) << "a moving finger does not press";
  // A frame without a new event turns the moving finger into a resting one, which counts as a
  // press again.
  Frames(1);
  EXPECT_TRUE(area.OnTouchPress()) << "resting";
  Touch(1, TouchPhase::Ended, {120, 100});
  EXPECT_FALSE(area.OnTouchPress());
}

TEST_F(TouchAreaTest, ADragIsTheRecentMotionAndFadesWhileTheFingerRests) {
  TouchScreenVal area({0, 0, 640, 620});
  Touch(0, TouchPhase::Began, {100, 100});
  // This call is needed for more than its result: it records the landing point as the anchor for
  // the drags that follow.
  EXPECT_EQ(area.OnDragDirection(true), Vector2::zero) << "no steering the frame it lands";
  Touch(0, TouchPhase::Moved, {110, 90});  // right and down
  EXPECT_EQ(area.OnDragDirection(true), Vector2(10, 10)) << "top-left origin: down is +y";
  Frames(1);
  // After measuring, the anchor moves half the way to the finger: from (100, 620) to (105, 625)
  // with the finger at (110, 630), which leaves (5, 5). The next call halves that again.
  EXPECT_EQ(area.OnDragDirection(true), Vector2(5, 5)) << "the anchor trails halfway";
  Frames(1);
  EXPECT_EQ(area.OnDragDirection(true), Vector2(2.5f, 2.5f));
  // With false the anchor stays where the finger came down, so after a resting frame the drag is
  // still 340 - 300 = 40. Finger 0 is still down from above, but finger 1 comes after it and
  // decides.
  TouchScreenVal fixedAnchor({0, 0, 640, 620});
  Touch(1, TouchPhase::Began, {300, 300});
  fixedAnchor.OnDragDirection(false);
  Touch(1, TouchPhase::Moved, {340, 300});
  fixedAnchor.OnDragDirection(false);
  Frames(1);
  EXPECT_EQ(fixedAnchor.OnDragDirection(false), Vector2(40, 0)) << "offset from touch-down";
}

TEST_F(TouchAreaTest, WithSeveralFingersTheLastOneThatIsNotNewDecides) {
  TouchScreenVal area({0, 0, 640, 620});
  Touch(0, TouchPhase::Began, {100, 100});
  Touch(1, TouchPhase::Began, {300, 300});
  // Sets the shared anchor to finger 1's landing point, (300, 420) counted from the top, which the
  // sum below starts from.
  area.OnDragDirection(true);
  // The three events are sent without Touch(), which would run a frame after each. They have to
  // meet in one frame for the order of the fingers to matter.
  InputFeed::TouchEvent(0, TouchPhase::Moved, {150, 100});
  InputFeed::TouchEvent(1, TouchPhase::Moved, {300, 310});
  InputFeed::TouchEvent(2, TouchPhase::Began, {200, 200});
  Frames(1);
  // One anchor for all: finger 0 leaves it halfway between finger 1's old spot (300, 420) and
  // its own (150, 620); finger 1, the last that is not new, measures from there; the new
  // finger 2 only moves the anchor.
  EXPECT_EQ(area.OnDragDirection(true), Vector2(300, 410) - Vector2(225, 520));
}

TEST_F(TouchAreaTest, TheSlideValueIsAFractionOfTheFarEdgesAndIsKept) {
  // The strip starts at the origin, so the fractions are plain: 320 of 640 across and 25 of 50 up.
  TouchScreenVal strip({0, 0, 640, 50});
  EXPECT_EQ(strip.slideVal, Vector2::zero) << "starts at the area's corner";
  Touch(0, TouchPhase::Began, {320, 25});
  strip.OnDragDirection(true);
  EXPECT_EQ(strip.slideVal, Vector2(0.5f, 0.5f));
  Touch(0, TouchPhase::Ended, {320, 25});
  Frames(1);
  strip.OnDragDirection(true);
  EXPECT_EQ(strip.slideVal, Vector2(0.5f, 0.5f)) << "remembered without a touch";
  TouchScreenVal right({640, 0, 640, 720});
  Touch(1, TouchPhase::Began, {960, 360});
  right.OnTouchPress();
  // The offset from the area's left edge is 960 - 640 = 320, but the divisor is the right edge at
  // 1280, giving 0.25. Even at its far end this area reaches only 0.5 across, since (1280 - 640) /
  // 1280 = 0.5.
  EXPECT_EQ(right.slideVal, Vector2(320.0f / 1280.0f, 0.5f)) << "divided by the far edge";
}

// Adds a full aircraft with pilot, weapons and view to the touch helper, so tests feed raw input
// and read the result from the flight system.
class PilotTest : public TouchAreaTest {
 protected:
  PilotTest() {
    flight = Aircraft("Player", {0, 500, 0}, Quaternion::identity, false);
    GameObject* go = flight->gameObject();
    // Two launchers: a gun (10 rounds) and missiles.
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    GameObject* round = GameObject::Create("Round", templates->transform());
    round->AddComponent<kits::Projectile>();
    for (const char* name : {"Gun", "Missiles"}) {
      GameObject* l = GameObject::Create(name, go->transform());
      auto* launcher = l->AddComponent<kits::WeaponLauncher>();
      launcher->Missile = round;
      launcher->Ammo = launcher->AmmoMax = 10;
      // Without a fire rate a held trigger fires once per frame, so the tests can count frames
      // from the rounds left.
      launcher->FireRate = 0;
    }
    weapons = go->AddComponent<kits::WeaponController>();
    pilot = go->AddComponent<PlayerController>();
    GameObject* cam = GameObject::Create("FollowCamera");
    cam->AddComponent<engine::Camera>();
    view = cam->AddComponent<FlightView>();
    // The pilot sets up its areas and finds its view as frames run, so one has to pass before a
    // test reads them or sends touches.
    Frames(1);
  }
  int Rounds(int launcher) const { return weapons->WeaponLists[launcher]->Ammo; }

  FlightSystem* flight = nullptr;
  kits::WeaponController* weapons = nullptr;
  PlayerController* pilot = nullptr;
  FlightView* view = nullptr;
};

TEST_F(PilotTest, TheAreasComeFromTheScreenSizeAtStart) {
  // The rectangles follow from a 1280 by 720 screen with y counted upwards: the left half less 100
  // at the top for steering, the right half for firing, the top left 100 for switching. The 50
  // high strip lies inside the steering area, so a finger there serves both.
  EXPECT_EQ(pilot->controllerTouch.AreaTouch, engine::Rect(0, 0, 640, 620));
  EXPECT_EQ(pilot->fireTouch.AreaTouch, engine::Rect(640, 0, 640, 720));
  EXPECT_EQ(pilot->switchTouch.AreaTouch, engine::Rect(0, 620, 640, 100));
  EXPECT_EQ(pilot->sliceTouch.AreaTouch, engine::Rect(0, 0, 640, 50));
  EXPECT_EQ(SkyraidGame::playerController.get(), pilot);
  EXPECT_EQ(pilot->View.get(), view);
  EXPECT_FALSE(pilot->desktopInput()) << "touch until a key is pressed";
}

TEST_F(PilotTest, TheBottomStripBothSteersAndSetsTheThrottle) {
  Touch(0, TouchPhase::Began, {320, 25});
  // The landing only sets the anchor. This move of 10 to the right is the first that can steer.
  Touch(0, TouchPhase::Moved, {330, 25});
  EXPECT_GT(flight->roll, 0) << "dragging right rolls right";
  EXPECT_GT(flight->yaw, 0);
  // The throttle is the slide value across the strip: x = 330 of 640 gives about 0.516.
  EXPECT_NEAR(flight->speedDelta, 330.0f / 640.0f, 1e-5f);
  EXPECT_TRUE(flight->FixedX);
  EXPECT_TRUE(flight->FixedZ);
  Touch(0, TouchPhase::Ended, {330, 25});
  Frames(1);
  EXPECT_NEAR(flight->speedDelta, 330.0f / 640.0f, 1e-5f) << "the throttle stays set";
}

TEST_F(PilotTest, TiltingLevelGivesNoPitchAndHoldsOnlyTheBank) {
  pilot->Acceleration = true;
  // x carries the bank and y the pitch, with -0.3 as the neutral hold, so this input should roll
  // and nothing else.
  InputFeed::Acceleration({0.4f, -0.3f, -0.9f});
  flight->VelocitySpeed = 100;
  Frames(1);
  EXPECT_FLOAT_EQ(flight->pitch, 0) << "y of -0.3 is level";
  EXPECT_GT(flight->roll, 0);
  // Touch steering holds both axes, but tilt leaves X free and holds only Z.
  EXPECT_FALSE(flight->FixedX);
  EXPECT_TRUE(flight->FixedZ);
}

TEST_F(PilotTest, HoldingTheRightHalfFiresAndTheTopLeftSwitchesOncePerTap) {
  Touch(0, TouchPhase::Began, {900, 300});
  Frames(3);  // resting: fires every frame (no fire rate here)
  // The landing frame and three resting frames fire one round each, so 10 - 4 = 6 are left.
  EXPECT_EQ(Rounds(0), 6);
  Touch(0, TouchPhase::Ended, {900, 300});
  Touch(1, TouchPhase::Began, {100, 700});
  // The finger is down for six frames in all. With two launchers, a switch in each of them would
  // end back on launcher 0, so the 1 below means a single switch.
  Frames(5);
  EXPECT_EQ(weapons->CurrentWeapon, 1) << "one switch for one tap, however long it rests";
  EXPECT_TRUE(weapons->WeaponLists[1]->OnActive);
  EXPECT_FALSE(weapons->WeaponLists[0]->OnActive);
}

TEST_F(PilotTest, InactiveInputFreezesSteeringThrottleAndFire) {
  pilot->Active = false;
  // The same touches fire, steer and set the throttle in the tests above, so the zeros here are
  // due to Active alone.
  Touch(0, TouchPhase::Began, {900, 300});
  Touch(1, TouchPhase::Began, {320, 25});
  Touch(1, TouchPhase::Moved, {400, 25});
  EXPECT_EQ(Rounds(0), 10);
  EXPECT_FLOAT_EQ(flight->roll, 0);
  EXPECT_FLOAT_EQ(flight->speedDelta, 0);
}

TEST_F(PilotTest, AKeyPicksTheDesktopSchemeAndAFingerPicksTouchAgain) {
  // The key does two jobs: it selects the desktop scheme, which also locks the cursor, and it
  // drives the Vertical axis.
  InputFeed::Key(engine::KeyCode::W, true);
  Frames(1);
  EXPECT_TRUE(pilot->desktopInput());
  EXPECT_TRUE(MouseLock::MouseLocked());
  EXPECT_TRUE(engine::Cursor::locked());
  EXPECT_GT(flight->speedDelta, 0) << "Vertical is the throttle";
  InputFeed::Key(engine::KeyCode::W, false);
  InputFeed::SetButton("Fire1", true);
  // Two frames with the button held fire two rounds, 10 - 2 = 8.
  Frames(2);
  EXPECT_EQ(Rounds(0), 8);
  InputFeed::SetButton("Fire1", false);
  InputFeed::SetButton("Fire2", true);
  // Held for two frames as well. Switching in both would end back on weapon 0, so this tells a
  // press from a hold.
  Frames(2);
  EXPECT_EQ(weapons->CurrentWeapon, 1) << "on the press, not while held";
  InputFeed::SetButton("Fire2", false);
  InputFeed::Key(engine::KeyCode::C, true);
  Frames(1);
  // With a single view the index stays at 0 either way, so this only shows that the key does no
  // harm here.
  EXPECT_EQ(view->indexCamera, 0) << "the only view";
  InputFeed::Key(engine::KeyCode::C, false);
  InputFeed::SetAxis("Mouse X", 1);
  Frames(1);
  EXPECT_GT(flight->roll, 0);
  InputFeed::ClearAxis("Mouse X");
  // A landing finger ends the desktop scheme and must also free the cursor that the scheme had
  // locked.
  Touch(0, TouchPhase::Began, {100, 300});
  EXPECT_FALSE(pilot->desktopInput());
  EXPECT_FALSE(engine::Cursor::locked());
}

TEST_F(PilotTest, AGameControllerFliesItAsAStickWhileTheBattleLasts) {
  InputFeed::GamepadConnected(true, "pad");
  InputFeed::GamepadAxis(engine::GamepadAxis::LeftX, 1);
  InputFeed::GamepadAxis(engine::GamepadAxis::RightY, 1);
  flight->VelocitySpeed = 100;
  Frames(2);
  EXPECT_TRUE(pilot->desktopInput());
  EXPECT_GT(flight->roll, 0) << "left stick: roll";
  EXPECT_GT(flight->speedDelta, 0) << "right stick: throttle";
  // The fixture's pilot takes the left stick off the Horizontal axis while it exists, so full
  // stick gives roll without yaw. The end of the test checks that the binding returns.
  EXPECT_NEAR(flight->yaw, 0, 0.01f) << "the left stick no longer yaws";
  InputFeed::Key(engine::KeyCode::PadY, true);
  Frames(1);
  EXPECT_EQ(view->indexCamera, 0) << "pressed (one view only)";
  // The input bindings are static and outlive the pilot. If its removal did not put them back, the
  // changed sticks would carry over into the rest of the game.
  engine::Destroy(pilot);
  Frames(1);
  // One matching source among those of the axis is enough, because keys and other inputs may feed
  // Horizontal too.
  bool leftStickYaws = false;
  for (const auto& src : engine::InputMap::Axis("Horizontal"))
    leftStickYaws |=
        src.kind == engine::AxisSource::Kind::Gamepad && src.axis == engine::GamepadAxis::LeftX;
  EXPECT_TRUE(leftStickYaws) << "the game's own bindings are back";
}

}  // namespace
}  // namespace outpost::SkyraidKit::test
