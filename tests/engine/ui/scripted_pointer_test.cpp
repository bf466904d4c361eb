// The scripted pointer: a drag delivered straight to an object, with the pointer also reported
// to Input, and never delivered twice.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/selectable.h"
#include "ui_test_support.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

// Aims scripted drags and clicks at a control with a child label, and reads from the Recorder on
// the control what arrived. The scripted calls on ui deliver their events at once, so most results
// are checked before any Step. Input reports the same pointer only after a Step, and the UI must
// then skip that copy. Real touches and mouse input afterwards must work as before.
class ScriptedPointer : public test::UiWorld {
 protected:
  void SetUp() override {
    Screen::SetSize(1920, 1080);
    canvas = MakeCanvas();
    // The canvas centre is 960,540, so the offset puts the control's centre at 560,340, the point
    // the tests press.
    control = MakeImage("control", canvas, {100, 100}, {-400, -200});
    label = MakeImage("label", control->transform(), {50, 20});
    recorder = control->gameObject()->AddComponent<test::Recorder>();
    Step();
  }
  RectTransform* canvas = nullptr;
  Image* control = nullptr;
  Image* label = nullptr;
  test::Recorder* recorder = nullptr;
};

TEST_F(ScriptedPointer, ADragSequenceCarriesPositionsAndDeltas) {
  EXPECT_TRUE(ui->BeginDragOn(label->gameObject(), {560, 340}));
  EXPECT_TRUE(ui->scriptedDragActive());
  ui->DragBy({30, 0});
  ui->DragBy({-5, 12});
  ui->EndDrag();
  EXPECT_FALSE(ui->scriptedDragActive());
  // Click is in the filter only to show that none came. Positions add up from the press: 560 + 30
  // = 590, then 590 - 5 = 585 and 340 + 12 = 352. EndDrag repeats the last position with no delta.
  EXPECT_EQ(recorder->Only({"Down", "BeginDrag", "Drag", "Up", "EndDrag", "Click"}),
            (Strings{"Down", "BeginDrag@560,340 d=0,0", "Drag@590,340 d=30,0",
                     "Drag@585,352 d=-5,12", "Up", "EndDrag@585,352 d=0,0"}))
      << "found from the label up to its parent; a drag never clicks";
  const auto at = std::find_if(recorder->events.begin(), recorder->events.end(),
                               [](const std::string& e) { return e.rfind("BeginDrag", 0) == 0; });
  ASSERT_NE(at, recorder->events.end());
  // The recorder's events and data run in parallel, so the index found in one is valid in the
  // other.
  const PointerEventData& begin =
      recorder->data[static_cast<size_t>(at - recorder->events.begin())];
  EXPECT_EQ(begin.pointerDrag, control->gameObject());
  EXPECT_EQ(begin.pressPosition, Vector2(560, 340));
}

TEST_F(ScriptedPointer, InputSeesThePointerFromTheNextFrame) {
  ui->BeginDragOn(control->gameObject(), {560, 340});
  ui->DragBy({40, 0});
  Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(600, 340, 0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  ui->DragBy({0, 10});
  Step();
  // The delta covers one frame: the 10 since the last Step, without the 40 before it.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 10));
  ui->EndDrag();
  Step();
  // The release takes two steps: the first reports the button going up, the second has no touch
  // left.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedPointer, NothingIsDeliveredTwice) {
  ui->BeginDragOn(control->gameObject(), {560, 340});
  ui->DragBy({40, 0});
  ui->EndDrag();
  const size_t count = recorder->events.size();
  Step(4);
  EXPECT_EQ(recorder->events.size(), count)
      << "Input's copy of the scripted pointer is ignored by the UI";
  // A real press afterwards is delivered again.
  Touch(3, TouchPhase::Began, {560, 340});
  Step();
  EXPECT_EQ(recorder->events.size(), count + 2) << "enter and down";
}

TEST_F(ScriptedPointer, BackToBackClicksAreEachDeliveredOnce) {
  Button* b = control->gameObject()->AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(ui->ClickOn(control->gameObject()));
  EXPECT_TRUE(ui->ClickOn(label->gameObject())) << "the label's ancestor takes the click";
  // Both clicks count before any Step, so a later rise could only come from Input's copy.
  EXPECT_EQ(clicks, 2);
  Step(6);
  EXPECT_EQ(clicks, 2);
  InputFeed::MouseMove(UiSystem::ScreenCenterOf(control->gameObject()));
  InputFeed::MouseButton(0, true);
  Step();
  InputFeed::MouseButton(0, false);
  Step();
  EXPECT_EQ(clicks, 3) << "the mouse works again afterwards";
}

TEST_F(ScriptedPointer, ClickOnAnObjectWithoutClickHandlerSaysSo) {
  Image* plain = MakeImage("plain", canvas, {10, 10}, {300, 300});
  EXPECT_FALSE(ui->ClickOn(plain->gameObject()));
  EXPECT_FALSE(ui->ClickOn(nullptr));
}

TEST_F(ScriptedPointer, BeginDragOnWithoutDragHandlerIsRefused) {
  Image* plain = MakeImage("plain", canvas, {10, 10}, {300, 300});
  EXPECT_FALSE(ui->BeginDragOn(plain->gameObject(), {1260, 840}));
  // After a refused begin there is no drag to move or end, and both calls must cope with that.
  ui->DragBy({5, 5});
  ui->EndDrag();
  EXPECT_FALSE(ui->BeginDragOn(nullptr, {0, 0}));
}

}  // namespace
}  // namespace engine
