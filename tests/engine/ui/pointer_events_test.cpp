// Pointer events from touches: handlers found from the hit object upwards, click versus drag
// by the 10-pixel threshold, drag deltas, enter and exit, selection, scroll.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/selectable.h"
#include "ui_test_support.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

// Drives touches at a target nested in a panel and reads back what the recorder on the target was
// sent. The scale is 1: the target covers x 860 to 1060 and the panel 660 to 1260, so a point can
// be on both, on the panel only, or on neither. SetUp ends with a step so that everything is laid
// out before the first press.
class PointerEvents : public test::UiWorld {
 protected:
  void SetUp() override {
    Screen::SetSize(1920, 1080);
    canvas = MakeCanvas();
    panel = MakeImage("panel", canvas, {600, 600});
    target = MakeImage("target", panel->transform(), {200, 200});
    recorder = target->gameObject()->AddComponent<test::Recorder>();
    Step();
  }
  // A finger pressed at from, moved through the steps (one frame each), then lifted.
  void Gesture(Vector2 from, const std::vector<Vector2>& steps) {
    // Press, moves and lift each get a frame of their own, so events appear in the recorder frame
    // by frame. The steps are offsets from the previous position, not from the press.
    Touch(1, TouchPhase::Began, from);
    Step();
    Vector2 at = from;
    for (Vector2 d : steps) {
      at += d;
      Touch(1, TouchPhase::Moved, at);
      Step();
    }
    Touch(1, TouchPhase::Ended, at);
    Step();
  }
  const Vector2 centre{960, 540};
  RectTransform* canvas = nullptr;
  Image* panel = nullptr;
  Image* target = nullptr;
  test::Recorder* recorder = nullptr;
};

TEST_F(PointerEvents, ATapClicks) {
  Gesture(centre, {});
  EXPECT_EQ(recorder->Only({"Down", "Up", "Click", "BeginDrag"}), (Strings{"Down", "Up", "Click"}));
}

TEST_F(PointerEvents, MovingLessThanTheThresholdStillClicks) {
  Gesture(centre, {{4, 0}, {0, 5}});  // 6.4 px from the press
  EXPECT_EQ(recorder->Only({"Down", "Up", "Click", "BeginDrag", "Drag"}),
            (Strings{"Down", "Up", "Click"}));
}

// After 4 pixels the finger is still within the threshold; at 12 it is past it. BeginDrag and the
// first Drag come in that same frame, both with that frame's move of 8 rather than the 12 since
// the press. On release Up comes before EndDrag, and no Click follows.
TEST_F(PointerEvents, MovingPastTheThresholdDragsAndDoesNotClick) {
  Gesture(centre, {{4, 0}, {8, 0}, {5, -3}});
  EXPECT_EQ(recorder->Only({"Down", "Up", "Click", "BeginDrag", "Drag", "EndDrag"}),
            (Strings{"Down", "BeginDrag@972,540 d=8,0", "Drag@972,540 d=8,0", "Drag@977,537 d=5,-3",
                     "Up", "EndDrag@977,537 d=0,0"}));
}

TEST_F(PointerEvents, ReleasingElsewhereDoesNotClick) {
  Touch(1, TouchPhase::Began, centre);
  Step();
  Touch(1, TouchPhase::Ended, {1500, 100});  // jumped off in one move: ends a drag instead
  Step();
  EXPECT_EQ(recorder->Only({"Click"}), Strings{});
  // Up still goes to the object that was pressed, although the finger is now outside both target
  // and panel.
  EXPECT_EQ(recorder->Only({"Up"}), Strings{"Up"});
}

// The search starts at the hit object and climbs until it finds an enabled handler. With the
// target's recorder disabled the panel gets the events; once it is enabled again the search stops
// there and the panel gets none.
TEST_F(PointerEvents, TheHandlerIsFoundOnAnAncestor) {
  auto* parentRecorder = panel->gameObject()->AddComponent<test::Recorder>();
  recorder->SetEnabled(false);  // the hit object has a handler, but a disabled one
  Gesture(centre, {});
  EXPECT_EQ(parentRecorder->Only({"Down", "Click"}), (Strings{"Down", "Click"}));
  EXPECT_TRUE(recorder->Only({"Down"}).empty());
  recorder->SetEnabled(true);
  // Drops the events of the first gesture, which would otherwise fail the emptiness check below.
  parentRecorder->events.clear();
  Gesture(centre, {});
  EXPECT_EQ(recorder->Only({"Down", "Click"}), (Strings{"Down", "Click"}))
      << "the nearest one wins";
  EXPECT_TRUE(parentRecorder->Only({"Down", "Click"}).empty());
}

// The target is skipped by the hit test, so the panel is what gets hit. Handlers are looked for
// upwards from there, so the recorder on the child is not reached.
TEST_F(PointerEvents, ANonTargetChildPassesThePressToWhatIsBelow) {
  target->raycastTarget = false;
  auto* parentRecorder = panel->gameObject()->AddComponent<test::Recorder>();
  Gesture(centre, {});
  EXPECT_EQ(parentRecorder->Only({"Click"}), Strings{"Click"});
  EXPECT_TRUE(recorder->Only({"Click"}).empty());
}

// Entering goes to the hit object and its ancestors. Moving to x 1160 leaves the target but not
// the panel, so only the target gets an Exit; the panel gets its own when the finger lifts.
TEST_F(PointerEvents, EnterAndExitFollowTheFinger) {
  auto* parentRecorder = panel->gameObject()->AddComponent<test::Recorder>();
  Touch(1, TouchPhase::Began, centre);
  Step();
  EXPECT_EQ(recorder->Only({"Enter"}), Strings{"Enter"});
  EXPECT_EQ(parentRecorder->Only({"Enter"}), Strings{"Enter"});
  Touch(1, TouchPhase::Moved, {960 + 200, 540});  // onto the panel only
  Step();
  EXPECT_EQ(recorder->Only({"Exit"}), Strings{"Exit"});
  EXPECT_TRUE(parentRecorder->Only({"Exit"}).empty()) << "still inside the panel";
  Touch(1, TouchPhase::Ended, {960 + 200, 540});
  Step();
  EXPECT_EQ(parentRecorder->Only({"Exit"}), Strings{"Exit"}) << "a lifted finger leaves";
}

TEST_F(PointerEvents, TheMouseIsAFingerToo) {
  InputFeed::MouseMove(centre);
  InputFeed::MouseButton(0, true);
  Step();
  InputFeed::MouseButton(0, false);
  Step();
  EXPECT_EQ(recorder->Only({"Down", "Up", "Click"}), (Strings{"Down", "Up", "Click"}));
}

TEST_F(PointerEvents, ASecondQuickClickCountsTwo) {
  Gesture(centre, {});
  Gesture(centre, {});
  ASSERT_GE(recorder->data.size(), 2u);
  int lastCount = 0;
  // The recorder keeps events and data in step, so the same index gives the pointer data of that
  // event. The loop ends with the count from the last Click.
  for (size_t i = 0; i < recorder->events.size(); ++i)
    if (recorder->events[i] == "Click") lastCount = recorder->data[i].clickCount;
  EXPECT_EQ(lastCount, 2);
}

// Each finger keeps its own press: lifting finger 2 clicks what it pressed and must not finish the
// press of finger 1. The other image covers x 1610 to 1710, clear of the panel.
TEST_F(PointerEvents, TwoFingersPressTwoThings) {
  Image* other = MakeImage("other", canvas, {100, 100}, {700, 0});
  auto* otherRecorder = other->gameObject()->AddComponent<test::Recorder>();
  Step();
  Touch(1, TouchPhase::Began, centre);
  Touch(2, TouchPhase::Began, {960 + 700, 540});
  Step();
  Touch(2, TouchPhase::Ended, {960 + 700, 540});
  Step();
  EXPECT_EQ(otherRecorder->Only({"Click"}), Strings{"Click"});
  EXPECT_EQ(recorder->Only({"Down", "Click"}), Strings{"Down"}) << "finger 1 still holds";
}

// No button is pressed here: the wheel goes to whatever lies under the current mouse position.
TEST_F(PointerEvents, ScrollGoesToWhatIsUnderTheMouse) {
  InputFeed::MouseMove(centre);
  InputFeed::MouseWheel({0, 1});
  Step();
  EXPECT_EQ(recorder->Only({"Scroll"}), Strings{"Scroll"});
  EXPECT_EQ(recorder->data.back().scrollDelta, Vector2(0, 1));
}

TEST_F(PointerEvents, PressingASelectableSelectsItAndPressingElsewhereDeselects) {
  Button* button = target->gameObject()->AddComponent<Button>();
  Step();
  Gesture(centre, {});
  EXPECT_EQ(ui->selectedGameObject(), target->gameObject());
  EXPECT_TRUE(button->hasSelection());
  EXPECT_EQ(recorder->Only({"Select"}), Strings{"Select"});
  // This point is outside the panel, so the press hits nothing, and that clears the selection.
  Gesture({100, 100}, {});  // empty screen
  EXPECT_EQ(ui->selectedGameObject(), nullptr);
  EXPECT_EQ(recorder->Only({"Deselect"}), Strings{"Deselect"});
  EXPECT_FALSE(button->hasSelection());
}

TEST_F(PointerEvents, ATintFollowsPressAndInteractable) {
  Button* button = target->gameObject()->AddComponent<Button>();
  Step();
  Touch(1, TouchPhase::Began, centre);
  Step();
  // The tint is stored apart from the graphic's colour, so releasing or disabling can change it
  // without losing the colour that was set.
  EXPECT_EQ(target->tint(), button->colors.pressedColor);
  EXPECT_EQ(target->color, Color::white) << "the graphic's own colour is untouched";
  Touch(1, TouchPhase::Ended, centre);
  Step();
  button->interactable = false;
  Step();
  EXPECT_EQ(target->tint(), button->colors.disabledColor);
  // What is drawn is the product of the two, so a white graphic shows exactly the tint.
  EXPECT_EQ(target->drawColor(), Color::white * button->colors.disabledColor);
}

}  // namespace
}  // namespace engine
