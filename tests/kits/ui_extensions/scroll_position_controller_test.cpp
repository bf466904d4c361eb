// The scroll-position controller: drags through the UI's scripted pointer, coasting, ends,
// snaps, eased scrolls to an index and the two events.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/time.h"
#include "engine/input/input_feed.h"
#include "scroll_test_support.h"

namespace kits::test {
namespace {

using engine::Vector2;

// Pointer drags, the mouse wheel and direct calls all move one position, measured in items, and
// the tests step frames and compare it with worked-out values. The controller announces each move
// and each item it settles on; the fixture records both in order, so tests can check how often
// something was reported as well as where it ended. A jump reports too, which is why tests clear
// the records after placing the controller. Items run from 0 to 99 unless a test changes the
// count.
class Controller : public ScrollWorld {
 protected:
  void SetUp() override {
    controller->SetDataCount(100);
    controller->OnItemSelected.AddListener([this](int i) { selected.push_back(i); });
    controller->OnUpdatePosition.AddListener([this](float p) { positions.push_back(p); });
    // One frame with the data in place, so that tests begin with a controller that has started.
    Step();
  }
  // A scripted drag of total travel in steps, one frame after each; the drag stays held.
  void DragHeld(Vector2 travel, int steps = 4) {
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(ui->BeginDragOn(viewport->gameObject(), Centre()));
    Step();
    for (int i = 0; i < steps; ++i) {
      // Equal shares with a frame after each give the controller a steady speed to measure, which
      // the coasting tests depend on.
      ui->DragBy(travel / static_cast<float>(steps));
      Step();
    }
  }
  void Release() { ui->EndDrag(); }
  // With both off, a release can't move the position, so what a drag did can be checked on its
  // own.
  void NoCoasting() {
    controller->inertia = false;
    controller->snap.enable = false;
  }

  std::vector<int> selected;
  std::vector<float> positions;
};

// [SECTION] Drags

struct DragCase {
  const char* name;
  ScrollDirection direction;
  float sensitivity;
  bool halfSizeScreen;  // the canvas drawn at half scale: screen pixels are two canvas units
  Vector2 travel;       // screen pixels
  // Signed: positive is towards later items.
  float expected;       // items moved
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragAmount : public Controller, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragAmount, MovesThePositionByTheTravelAlongTheAxis) {
  const DragCase& c = GetParam();
  NoCoasting();
  controller->directionOfRecognize = c.direction;
  controller->scrollSensitivity = c.sensitivity;
  if (c.halfSizeScreen) {
    // The canvas has to be laid out again for the new size before the drag, so that screen pixels
    // are turned into canvas units at the new scale: 60 pixels are 120 units, and 120 / 600 * 5 =
    // 1 item.
    engine::Screen::SetSize(960, 540);
    ui->LayOut();
  }
  controller->JumpTo(50);
  DragHeld(c.travel);
  // Travel over viewport length times sensitivity. Dragging left by 200 of 400 units at
  // sensitivity 2 gives 1 item; dragging down by 300 of 600 at sensitivity 1 gives half an item
  // back.
  EXPECT_NEAR(controller->currentPosition(), 50 + c.expected, 1e-4);
  EXPECT_TRUE(controller->dragging());
  Release();
  // Half a second for any unwanted coasting or snapping to show itself.
  Step(30);
  EXPECT_NEAR(controller->currentPosition(), 50 + c.expected, 1e-4)
      << "no inertia, no snap: it stays";
  EXPECT_FALSE(controller->dragging());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragAmount,
    ::testing::Values(
        // 600 units tall, 400 wide: a fifth of the height at sensitivity 5 is one item.
        DragCase{"UpShowsLaterItems", ScrollDirection::Vertical, 5, false, {0, 120}, 1.0f},
        DragCase{"DownShowsEarlierItems", ScrollDirection::Vertical, 1, false, {0, -300}, -0.5f},
        DragCase{"LeftShowsLaterItems", ScrollDirection::Horizontal, 2, false, {-200, 0}, 1.0f},
        DragCase{"RightShowsEarlierItems", ScrollDirection::Horizontal, 4, false, {100, 0}, -1.0f},
        DragCase{"CrossAxisMotionIsIgnored", ScrollDirection::Vertical, 5, false, {300, 0}, 0.0f},
        DragCase{"MeasuredInCanvasUnits", ScrollDirection::Vertical, 5, true, {0, 60}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, ClampedEndsHoldDuringDragsAndCoasting) {
  EXPECT_EQ(controller->movementType, MovementType::Clamped) << "clamped unless asked otherwise";
  controller->snap.enable = false;
  controller->scrollSensitivity = 5;
  controller->JumpTo(1);
  DragHeld({0, -600}, 6);  // five items back from item 1
  // Unclamped, the drag would reach 1 - 5 = -4. The comparison is exact because clamping sets the
  // end itself.
  EXPECT_EQ(controller->currentPosition(), 0.0f);
  Release();
  Step(60);
  EXPECT_EQ(controller->currentPosition(), 0.0f);

  controller->JumpTo(97);
  positions.clear();
  // 900 / 600 * 5 = 7.5 items from 97 would be 104.5, so the drag alone passes the end while still
  // carrying speed.
  DragHeld({0, 900}, 10);  // a fling past the last item
  Release();
  Step(120);
  EXPECT_EQ(controller->currentPosition(), 99.0f);
  // Looks at each position announced, not just the last, so a brief overshoot that was corrected
  // later would still fail.
  for (float p : positions) EXPECT_LE(p, 99.0f);
  // The speed has to be dropped at the end, or the controller would go on coasting against it.
  EXPECT_EQ(controller->velocity(), 0.0f);
  EXPECT_FALSE(controller->coasting());
}

TEST_F(Controller, ElasticEndsStretchLessThanTheDragAndSpringBack) {
  controller->movementType = MovementType::Elastic;
  controller->snap.enable = false;
  controller->scrollSensitivity = 5;
  controller->JumpTo(0);
  DragHeld({0, -300});  // 2.5 items before the first
  const float stretched = controller->currentPosition();
  EXPECT_LT(stretched, 0.0f);
  // The full drag is 300 / 600 * 5 = 2.5 items, so the stretch has to be some part of that.
  EXPECT_GT(stretched, -2.5f);
  Release();
  Step(60);
  // Exact, so the spring has to finish on the item and not just come close to it.
  EXPECT_EQ(controller->currentPosition(), 0.0f) << "sprung back onto the first item";
  EXPECT_FALSE(controller->coasting());
}

// [SECTION] Coasting

TEST_F(Controller, InertiaDecaysAtTheDecelerationRateAndStops) {
  controller->snap.enable = false;
  controller->scrollSensitivity = 5;
  controller->JumpTo(10);
  selected.clear();
  DragHeld({0, 600}, 20);  // 0.25 items a frame: 15 items a second
  const float v0 = controller->velocity();
  // The speed is measured over frames, so it may lag the true 15 a little; later checks start from
  // the measured value.
  EXPECT_NEAR(v0, 15.0f, 1.0f);
  const float released = controller->currentPosition();
  Release();

  float lastV = v0, lastP = released;
  for (int frame = 1; frame <= 60; ++frame) {
    Step();
    // Checked frame by frame: speed only falls and the position only rises, with no jolt when the
    // drag hands over to coasting.
    EXPECT_LT(controller->velocity(), lastV) << "frame " << frame;
    EXPECT_GT(controller->currentPosition(), lastP) << "frame " << frame;
    lastV = controller->velocity();
    lastP = controller->currentPosition();
  }
  // Sixty frames are one second, after which the speed is the starting speed times the rate.
  EXPECT_NEAR(controller->velocity(), v0 * controller->decelerationRate, v0 * 0.01f)
      << "after one second";

  Step(600);
  // Exponential decay never reaches zero by itself, so an exact zero means that the controller
  // cuts off a tiny speed.
  EXPECT_EQ(controller->velocity(), 0.0f);
  EXPECT_FALSE(controller->coasting());
  const float rest = controller->currentPosition();
  // Coasting from v0 with speed falling as r^t covers v0 / ln(1/r).
  EXPECT_NEAR(rest - released, v0 / std::log(1 / controller->decelerationRate),
              0.05f * (rest - released));
  positions.clear();
  Step(30);
  EXPECT_TRUE(positions.empty()) << "at rest nothing moves";
  EXPECT_TRUE(selected.empty()) << "coasting to rest without a snap selects nothing";
}

TEST_F(Controller, WithoutInertiaAReleaseStopsAtOnce) {
  NoCoasting();
  controller->scrollSensitivity = 5;
  controller->JumpTo(10);
  DragHeld({0, 600}, 20);
  const float released = controller->currentPosition();
  Release();
  Step(60);
  // Exact equality: not even one frame of leftover speed may be applied.
  EXPECT_EQ(controller->currentPosition(), released);
}

TEST_F(Controller, ASlowReleaseSnapsToTheNearestItemAndSelectsIt) {
  controller->inertia = false;
  controller->scrollSensitivity = 5;
  controller->JumpTo(10);
  selected.clear();
  // 36 / 600 * 5 = 0.3, so the position is 10.3 and the nearest item is 10, back the way it came.
  DragHeld({0, 36});  // 0.3 items on
  Step(10);           // held still: the measured speed dies away
  Release();
  // The snap begins in the frame after the release, so that frame comes on top of the 18 that 0.3
  // s takes.
  Step();
  EXPECT_TRUE(controller->autoScrolling());
  EXPECT_EQ(controller->autoScrollTarget(), 10);
  Step(18);  // the snap's 0.3 s
  EXPECT_EQ(controller->currentPosition(), 10.0f);
  EXPECT_EQ(selected, std::vector<int>{10});
  Step(30);
  EXPECT_EQ(selected, std::vector<int>{10}) << "reported once";
}

TEST_F(Controller, AFlingCoastsThenSnapsOntoAWholeItem) {
  controller->scrollSensitivity = 5;
  controller->JumpTo(10);
  selected.clear();
  // 300 / 600 * 5 = 2.5 items in ten frames: let go at 12.5 with about 15 items a second.
  DragHeld({0, 300}, 10);
  Release();
  Step(300);
  const float rest = controller->currentPosition();
  // Rounding 12.5 gives 13 at most, so anything beyond it can only come from coasting.
  EXPECT_GT(rest, 13.0f) << "coasted past the release point";
  EXPECT_EQ(rest, std::round(rest));
  // One entry in the record: passing items on the way reports nothing, only the one it rests on.
  EXPECT_EQ(selected, std::vector<int>{static_cast<int>(rest)});
}

// [SECTION] Scrolls to an index

struct ClockCase {
  const char* name;
  float timeScale;
  bool unscaled;
  // 0.4 * 60 = 24 on the unscaled clock; at half time scale each frame counts half, so 48.
  int frames;  // frames of 1/60 s the 0.4 s scroll takes
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ScrollToClock : public Controller, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ScrollToClock, ReachesTheIndexExactlyAtTheDurationOnAnEasedCurve) {
  const ClockCase& c = GetParam();
  controller->useUnscaledTime = c.unscaled;
  engine::Time::SetTimeScale(c.timeScale);
  positions.clear();
  controller->ScrollTo(10, 0.4f);
  // Stops one frame short, because the last frame is checked apart with exact values.
  for (int frame = 1; frame < c.frames; ++frame) {
    Step();
    const float t = static_cast<float>(frame) / static_cast<float>(c.frames);
    // Cubic ease-out: halfway through, 1 - 0.5 * 0.5 * 0.5 = 0.875, so the position is already
    // 8.75 of 10.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    ASSERT_NEAR(controller->currentPosition(), 10 * eased, 2e-4) << "frame " << frame;
    ASSERT_LT(controller->currentPosition(), 10.0f);
    ASSERT_TRUE(selected.empty()) << "frame " << frame;
  }
  Step();
  EXPECT_EQ(controller->currentPosition(), 10.0f);
  EXPECT_EQ(selected, std::vector<int>{10});
  EXPECT_FALSE(controller->autoScrolling());
  EXPECT_EQ(positions.size(), static_cast<size_t>(c.frames))
      << "one position event per moving frame";
  // A further second proves that a finished scroll goes quiet, with no repeated event of either
  // kind.
  Step(60);
  EXPECT_EQ(selected, std::vector<int>{10});
  EXPECT_EQ(positions.size(), static_cast<size_t>(c.frames));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollToClock,
                         ::testing::Values(ClockCase{"Unscaled", 1, true, 24},
                                           ClockCase{"UnscaledIgnoresPause", 0.001f, true, 24},
                                           ClockCase{"ScaledFollowsTimeScale", 0.5f, false, 48}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TargetCase {
  const char* name;
  MovementType movement;
  float start;
  int index;
  // In a loop the position isn't wrapped, so it may lie below 0 or above 99, while the reported
  // index always stays within the entries.
  float landsOn;
  int reported;
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class ScrollToTarget : public Controller, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ScrollToTarget, LandsWhereTheMovementAllows) {
  const TargetCase& c = GetParam();
  controller->JumpTo(static_cast<int>(c.start));  // clamped, so it lands on start
  // Changed after the jump, so the start is the same whichever movement is under test.
  controller->movementType = c.movement;
  selected.clear();
  // A loop takes the nearer way round: from 60 to 1 is 59 back but 41 on, so it lands on 101; from
  // 0 to 98 it goes 2 back, to -2. Index 203 first wraps to 3.
  controller->ScrollTo(c.index, 0.2f);
  // 0.2 s is 12 frames.
  Step(12);
  EXPECT_EQ(controller->currentPosition(), c.landsOn);
  EXPECT_EQ(selected, std::vector<int>{c.reported});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollToTarget,
    ::testing::Values(TargetCase{"ClampedPastTheEnd", MovementType::Clamped, 0, 500, 99, 99},
                      TargetCase{"ClampedBeforeTheStart", MovementType::Clamped, 40, -3, 0, 0},
                      TargetCase{"LoopGoesForwardRound", MovementType::Unrestricted, 60, 1, 101, 1},
                      TargetCase{"LoopTakesTheShortWay", MovementType::Unrestricted, 0, 98, -2, 98},
                      TargetCase{"LoopGoesBackRound", MovementType::Unrestricted, 0, 99, -1, 99},
                      TargetCase{"LoopWrapsTheIndex", MovementType::Unrestricted, 0, 203, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, AZeroDurationJumpsAndSelectsAtOnce) {
  selected.clear();
  controller->ScrollTo(42, 0);
  // No frame is stepped in this test: position and selection both change inside the call.
  EXPECT_EQ(controller->currentPosition(), 42.0f);
  EXPECT_EQ(selected, std::vector<int>{42});
  controller->JumpTo(7);
  EXPECT_EQ(controller->currentPosition(), 7.0f);
  EXPECT_EQ(selected, (std::vector<int>{42, 7}));
}

TEST_F(Controller, ADragCancelsAScrollAndAScrollTakesOverADrag) {
  NoCoasting();
  controller->scrollSensitivity = 5;
  controller->ScrollTo(50, 1.0f);
  Step(10);
  const float caught = controller->currentPosition();
  DragHeld({0, 120});
  EXPECT_FALSE(controller->autoScrolling());
  // The drag counts from where the scroll was caught, and 120 / 600 * 5 adds one item, so the
  // scroll may not move on during the drag's own frames.
  EXPECT_NEAR(controller->currentPosition(), caught + 1, 1e-3);
  Release();
  // Longer than the whole one-second scroll, so a scroll that was merely paused would have ended
  // by now.
  Step(90);
  EXPECT_TRUE(selected.empty()) << "the interrupted scroll never ends";

  DragHeld({0, 120});
  controller->ScrollTo(5, 0.2f);
  // The pointer is still held and this travel would be two items; the scroll that began during the
  // drag has to win.
  ui->DragBy({0, 240});
  Step(12);
  EXPECT_EQ(controller->currentPosition(), 5.0f) << "the rest of the drag is ignored";
  EXPECT_EQ(selected, std::vector<int>{5});
  Release();
}

TEST_F(Controller, FewerEntriesPullAClampedPositionBack) {
  controller->JumpTo(90);
  positions.clear();
  // The last item is now 49, so the position moves back at once, with a single event and no frame
  // in between.
  controller->SetDataCount(50);
  EXPECT_EQ(controller->currentPosition(), 49.0f);
  EXPECT_EQ(positions, std::vector<float>{49.0f});
  controller->SetDataCount(0);
  // An empty list has no last item, so the position rests at 0 and not at -1.
  EXPECT_EQ(controller->currentPosition(), 0.0f);
  selected.clear();
  controller->ScrollTo(3, 0);
  EXPECT_TRUE(selected.empty()) << "nothing to select in an empty list";
}

TEST_F(Controller, AWheelNotchStepsOneItem) {
  controller->JumpTo(4);
  selected.clear();
  // The wheel acts on what lies under the pointer, so the pointer is put over the viewport first.
  engine::InputFeed::MouseMove(Centre());
  engine::InputFeed::MouseWheel({0, -1});
  Step();
  EXPECT_EQ(controller->autoScrollTarget(), 5) << "wheel down: the next item";
  Step(20);
  EXPECT_EQ(controller->currentPosition(), 5.0f);
  // Two notches arrive together and make one scroll of two items, from 5 to 3; item 4 is passed
  // without being reported.
  engine::InputFeed::MouseWheel({0, 2});
  Step(21);
  EXPECT_EQ(controller->currentPosition(), 3.0f);
  EXPECT_EQ(selected, (std::vector<int>{5, 3}));
}

}  // namespace
}  // namespace kits::test
