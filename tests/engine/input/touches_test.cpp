// Touches: phases frame by frame, deltas, the mouse as finger 0, several fingers, taps.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "input_test_support.h"

namespace engine {
namespace {

using Touches = test::InputWorld;

// Follows touches from the fed event to the list that Input reports, where a finger goes through
// Began, Moved or Stationary, then Ended or Canceled, and disappears one frame later. Events wait
// for the next Step, and a finger that changes twice within a frame shows one phase per frame. The
// lookup here finds a touch by finger id and gives null when it is not down, so tests need not
// depend on its place in the list. The later tests cover the mouse as finger 0 and the tilt
// reading.
const Touch* Finger(int id) {
  for (const Touch& t : Input::touches())
    if (t.fingerId == id) return &t;
  return nullptr;
}

TEST_F(Touches, PhasesFollowTheFingerFrameByFrame) {
  // One frame of the finger's path: what is fed before it and what must be read after it. With
  // neither flag set nothing is fed, and the position has to repeat the row before.
  struct FrameCase {
    bool move;  // feed a Moved event before the frame
    bool lift;  // feed an Ended event before the frame
    Vector2 to;
    TouchPhase phase;
    Vector2 delta;
  };
  InputFeed::TouchEvent(3, TouchPhase::Began, {100, 200});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero);

  // The rows build on one another, so their order matters. The first move from (100, 200) to (130,
  // 190) gives a delta of (30, -10), and the next is measured from there. Lifting at a new place
  // still reports its movement, (10, 5), along with Ended.
  const std::vector<FrameCase> frames = {
      {false, false, {100, 200}, TouchPhase::Stationary, {0, 0}},
      {true, false, {130, 190}, TouchPhase::Moved, {30, -10}},
      {true, false, {140, 190}, TouchPhase::Moved, {10, 0}},
      {false, false, {140, 190}, TouchPhase::Stationary, {0, 0}},
      {false, true, {150, 195}, TouchPhase::Ended, {10, 5}},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    const FrameCase& f = frames[i];
    if (f.move) InputFeed::TouchEvent(3, TouchPhase::Moved, f.to);
    if (f.lift) InputFeed::TouchEvent(3, TouchPhase::Ended, f.to);
    Step();
    // Stops the test if the touch is missing, since the checks below would only compare a default
    // touch.
    ASSERT_EQ(Input::touchCount(), 1) << "frame " << i;
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, f.phase) << "frame " << i;
    EXPECT_EQ(t.position, f.to) << "frame " << i;
    EXPECT_EQ(t.deltaPosition, f.delta) << "frame " << i;
  }
  Step();
  EXPECT_EQ(Input::touchCount(), 0) << "an ended touch is gone one frame later";
}

// The release is held back a frame, so code that looks once per frame still sees both the start
// and the end of a quick tap.
TEST_F(Touches, ATapWithinOneFrameBeginsThenEnds) {
  InputFeed::TouchEvent(0, TouchPhase::Began, {10, 10});
  InputFeed::TouchEvent(0, TouchPhase::Ended, {10, 10});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

// Unlike a tap, the finger was already down in an earlier frame, so the cancel takes effect in the
// very next one.
TEST_F(Touches, CanceledLastsOneFrame) {
  InputFeed::TouchEvent(1, TouchPhase::Began, {10, 10});
  Step();
  InputFeed::TouchEvent(1, TouchPhase::Canceled, {10, 10});
  Step();
  ASSERT_NE(Finger(1), nullptr);
  EXPECT_EQ(Finger(1)->phase, TouchPhase::Canceled);
  Step();
  EXPECT_EQ(Finger(1), nullptr);
}

// GetTouch takes a place in the list, not a finger id: finger 5 came first and stays at place 0
// although 2 is the lower id.
TEST_F(Touches, FingersKeepTheOrderTheyCameDown) {
  InputFeed::TouchEvent(5, TouchPhase::Began, {1, 1});
  Step();
  InputFeed::TouchEvent(2, TouchPhase::Began, {2, 2});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  // The default touch has id 0, which is also the mouse's finger, so the id alone cannot tell a
  // missing touch from a real one. The count has to be checked first.
  EXPECT_EQ(Input::GetTouch(2).fingerId, 0) << "past the end: a default touch";
}

// Both events are fed before the same frame, but the new Began waits until Ended has been seen.
// Otherwise the lift would vanish and the two taps would look like one long touch. The second
// lands 2 units away, near enough to be counted with the first.
TEST_F(Touches, ALiftedFingerCanComeBackTheNextFrame) {
  InputFeed::TouchEvent(0, TouchPhase::Began, {10, 10});
  Step();
  InputFeed::TouchEvent(0, TouchPhase::Ended, {10, 10});
  InputFeed::TouchEvent(0, TouchPhase::Began, {12, 10});
  Step();
  EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
  Step();
  ASSERT_NE(Finger(0), nullptr);
  EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
  EXPECT_EQ(Finger(0)->tapCount, 2) << "a quick second tap nearby counts as a double tap";
}

TEST_F(Touches, TheMouseActsAsFingerZero) {
  InputFeed::MouseMove({300, 400});
  InputFeed::MouseButton(0, true);
  Step();
  ASSERT_NE(Finger(0), nullptr);
  EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
  EXPECT_EQ(Finger(0)->position, Vector2(300, 400));
  EXPECT_EQ(Input::mousePosition(), Vector3(300, 400, 0));
  InputFeed::MouseMove({320, 380});
  Step();
  EXPECT_EQ(Finger(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(Finger(0)->deltaPosition, Vector2(20, -20));
  InputFeed::MouseButton(0, false);
  Step();
  EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
  // The last finger was lifted in the frame before, so this move must neither keep it alive nor
  // start another.
  InputFeed::MouseMove({0, 0});
  Step();
  EXPECT_EQ(Input::touchCount(), 0) << "moving without the button is no touch";
}

// Switching the finger off affects only the touches. The button itself is still reported.
TEST_F(Touches, TheMouseIsNoFingerWhenSwitchedOff) {
  InputFeed::SetMouseActsAsTouch(false);
  InputFeed::MouseMove({300, 400});
  InputFeed::MouseButton(0, true);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(Touches, OtherMouseButtonsAreNoFinger) {
  InputFeed::MouseButton(1, true);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

// Tilt is a lasting state, not a movement per frame. Two frames pass after the single reading to
// show that it neither fades nor returns to the resting value.
TEST_F(Touches, TiltKeepsItsLastReading) {
  Step();
  EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1)) << "lying flat, face up";
  InputFeed::Acceleration({0.2f, -0.3f, -0.9f});
  Step(2);
  EXPECT_EQ(Input::acceleration(), Vector3(0.2f, -0.3f, -0.9f));
}

}  // namespace
}  // namespace engine
