// The journal of InputFeed calls a recording is made from: outermost calls only, none while
// muted, and the window's focus news through the feed.
#include "engine/input/input_journal.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "input_test_support.h"

namespace engine {
namespace {

using Kind = FeedCall::Kind;

class InputJournalTest : public test::InputWorld {
 protected:
  InputJournalTest() {
    InputJournal::SetListener([this](const FeedCall& c) { heard.push_back(c); });
  }
  ~InputJournalTest() override { InputJournal::SetListener(nullptr); }
  std::vector<Kind> Kinds() const {
    std::vector<Kind> k;
    for (const FeedCall& c : heard) k.push_back(c.kind);
    return k;
  }
  std::vector<FeedCall> heard;
};

TEST_F(InputJournalTest, ReportsOnlyTheOutermostCallsWithTheirArguments) {
  InputFeed::MouseMove({10, 20});
  InputFeed::MouseMove({10, 20});   // the pointer did not move: no call to replay
  InputFeed::MouseButton(0, true);  // also finger 0 and the Mouse0 key, both follow from it
  InputFeed::GamepadAxis(GamepadAxis::RightTrigger, 0.9f);   // also presses its key
  InputFeed::TouchEvent(3, TouchPhase::Stationary, {1, 1});  // stillness is no call
  InputFeed::TouchEvent(3, TouchPhase::Canceled, {5, 6});
  InputFeed::ReleaseAll();
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::MouseMove, Kind::MouseButton, Kind::GamepadAxis,
                                        Kind::Touch, Kind::ReleaseAll}));
  EXPECT_EQ(heard[0].v, Vector2(10, 20));
  EXPECT_EQ(heard[1].index, 0);
  EXPECT_TRUE(heard[1].on);
  EXPECT_EQ(heard[2].axis, GamepadAxis::RightTrigger);
  EXPECT_FLOAT_EQ(heard[2].value, 0.9f);
  EXPECT_EQ(heard[3].phase, TouchPhase::Canceled);
  EXPECT_EQ(heard[3].index, 3);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadRightTrigger)) << "the calls still do their work";
}

TEST_F(InputJournalTest, NothingIsReportedWhileMutedOrWithoutAListener) {
  {
    InputJournal::Mute frame;
    InputFeed::SetAxis("Horizontal", 1);
    InputFeed::Key(KeyCode::A, true);
  }
  InputFeed::ClearAxis("Horizontal");
  InputJournal::SetListener(nullptr);
  EXPECT_FALSE(InputJournal::listening());
  InputFeed::Key(KeyCode::B, true);
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::ClearAxis}));
  EXPECT_EQ(heard[0].name, "Horizontal");
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

struct FocusEar : Component {
  OUTPOST_COMPONENT(FocusEar, Component)
  void OnApplicationFocus(bool has) override { focus.push_back(has); }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  std::vector<bool> focus, pauses;
};

// Losing the focus lets go of what was held and frees the cursor in the same call, so a
// recorded focus loss replays all of it.
TEST_F(InputJournalTest, FocusAndMinimisingGoThroughTheFeed) {
  auto* ear = GameObject::Create("Ear")->AddComponent<FocusEar>();
  InputFeed::Key(KeyCode::W, true);
  Cursor::SetLocked(true);
  Step();
  heard.clear();
  InputFeed::ApplicationFocus(false);
  InputFeed::ApplicationPause(true);
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Focus, Kind::Pause}));
  EXPECT_EQ(ear->focus, std::vector<bool>{false}) << "components hear of it at once";
  EXPECT_EQ(ear->pauses, std::vector<bool>{true});
  EXPECT_FALSE(Cursor::locked());
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

}  // namespace
}  // namespace engine
