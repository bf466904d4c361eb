// Keys, mouse buttons and named buttons: edges last exactly one frame, quick taps are not lost.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "input_test_support.h"

namespace engine {
namespace {

using KeyEdges = test::InputWorld;

// Covers how fed keys and mouse buttons become held states and one-frame edges, and how named
// buttons follow from them. Events queue in InputFeed and are applied by the next Step, with a
// key's second change held over to a later frame so that no edge is lost. Named buttons combine
// their keys with values set by a script. The parameterised tests run one body over a table, so a
// new button or spelling needs only a new row.
TEST_F(KeyEdges, DownAndUpEdgesLastOneFrameAndWaitForTheFrame) {
  InputFeed::Key(KeyCode::Space, true);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "events apply at the start of the next frame";
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  InputFeed::Key(KeyCode::Space, false);
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::anyKey());
}

// The three Escape events take three frames: down, up, down. Applying them all at once would leave
// the key held and hide the release in between. The queue waits per key, so A is not delayed by
// Escape.
TEST_F(KeyEdges, ATapWithinOneFrameIsSeenDownThenUp) {
  InputFeed::Key(KeyCode::Escape, true);
  InputFeed::Key(KeyCode::Escape, false);
  InputFeed::Key(KeyCode::Escape, true);  // waits behind the release of its own key
  InputFeed::Key(KeyCode::A, true);       // another key does not wait
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

// Windows send repeated downs for a held key. The edge comes from a change of state, not from the
// event, so a menu does not react again on each repeat.
TEST_F(KeyEdges, RepeatedDownWhileHeldIsNoNewEdge) {
  InputFeed::Key(KeyCode::W, true);
  Step();
  InputFeed::Key(KeyCode::W, true);  // key repeat from a window
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
}

TEST_F(KeyEdges, MouseButtonsAreKeysToo) {
  InputFeed::MouseButton(1, true);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  InputFeed::MouseButton(1, false);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  // An index that no press was fed for simply reads as not held.
  EXPECT_FALSE(Input::GetMouseButton(7));
}

// Two things have to be forgotten: D, which is already held, and F, which is still in the queue.
// If only the state were cleared, F would go down in the next Step.
TEST_F(KeyEdges, ResetForgetsHeldKeysAndTheQueue) {
  InputFeed::Key(KeyCode::D, true);
  Step();
  InputFeed::Key(KeyCode::F, true);
  InputFeed::Reset();
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::D));
  EXPECT_FALSE(Input::GetKey(KeyCode::F));
}

// One named button and one of the keys that should press it. A button with several keys has a row
// for each.
struct ButtonCase {
  const char* button;
  KeyCode key;
};

// WithParamInterface adds the parameter to the InputWorld fixture, which the test needs for its
// Step and for the clean input state.
class NamedButtons : public test::InputWorld, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(NamedButtons, FollowTheirKeyWithEdges) {
  const ButtonCase c = GetParam();
  InputFeed::Key(c.key, true);
  Step();
  EXPECT_TRUE(Input::GetButtonDown(c.button));
  EXPECT_TRUE(Input::GetButton(c.button));
  // A second frame without new events separates the two: the edge has gone while the button is
  // still held.
  Step();
  EXPECT_FALSE(Input::GetButtonDown(c.button));
  EXPECT_TRUE(Input::GetButton(c.button));
  InputFeed::Key(c.key, false);
  Step();
  EXPECT_TRUE(Input::GetButtonUp(c.button));
  EXPECT_FALSE(Input::GetButton(c.button));
  Step();
  EXPECT_FALSE(Input::GetButtonUp(c.button));
}

// The mouse rows are fed as plain keys, not through InputFeed::MouseButton. That way Mouse0
// presses Fire1 here, although a left click acting as a finger would not.
INSTANTIATE_TEST_SUITE_P(
    Keys, NamedButtons,
    ::testing::Values(ButtonCase{"Jump", KeyCode::Space}, ButtonCase{"Fire1", KeyCode::LeftControl},
                      ButtonCase{"Fire1", KeyCode::Mouse0}, ButtonCase{"Fire2", KeyCode::LeftAlt},
                      ButtonCase{"Fire2", KeyCode::Mouse1}, ButtonCase{"Fire3", KeyCode::LeftShift},
                      ButtonCase{"Fire3", KeyCode::Mouse2}, ButtonCase{"Submit", KeyCode::Return},
                      ButtonCase{"Cancel", KeyCode::Escape}));

using ButtonOverrides = test::InputWorld;

// A script may set a known button such as Fire1 or a name of its own such as Crouch. Both get
// ordinary edges and stay held until set to false, which is why Fire1 is still down at the end.
TEST_F(ButtonOverrides, ANamedButtonSetByAScriptHasEdges) {
  InputFeed::SetButton("Fire1", true);
  InputFeed::SetButton("Crouch", true);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_TRUE(Input::GetButtonDown("Crouch"));
  Step();
  EXPECT_TRUE(Input::GetButton("Crouch"));
  EXPECT_FALSE(Input::GetButtonDown("Crouch"));
  InputFeed::SetButton("Crouch", false);
  Step();
  EXPECT_TRUE(Input::GetButtonUp("Crouch"));
  EXPECT_TRUE(Input::GetButton("Fire1"));
}

// The button is down while either source holds it. Dropping the override leaves the key, so the
// state does not change and there must be no up edge.
TEST_F(ButtonOverrides, HeldKeyAndOverrideCombine) {
  InputFeed::Key(KeyCode::Space, true);
  InputFeed::SetButton("Jump", true);
  Step();
  InputFeed::SetButton("Jump", false);
  Step();
  EXPECT_TRUE(Input::GetButton("Jump")) << "the key still holds it";
  EXPECT_FALSE(Input::GetButtonUp("Jump"));
}

// A misspelt name gives no error. It just reads as never pressed.
TEST_F(ButtonOverrides, UnknownButtonsReadReleased) {
  Step();
  EXPECT_FALSE(Input::GetButton("NoSuchButton"));
  EXPECT_FALSE(Input::GetButtonDown("NoSuchButton"));
}

// One spelling and the key it should give. Several spellings may lead to the same key.
struct NameCase {
  const char* name;
  KeyCode key;
};

// Looking up names needs no world, so this uses the plain parameterised fixture and not
// InputWorld.
class KeyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNames, ReadBothWays) {
  const NameCase c = GetParam();
  EXPECT_EQ(KeyFromName(c.name), c.key);
}

// The rows cover mixed case, the short forms esc and enter, and names with a space in them.
// Unknown and empty names both give None instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Spellings, KeyNames,
    ::testing::Values(NameCase{"space", KeyCode::Space}, NameCase{"Space", KeyCode::Space},
                      NameCase{"a", KeyCode::A}, NameCase{"Z", KeyCode::Z},
                      NameCase{"7", KeyCode::Alpha7}, NameCase{"left shift", KeyCode::LeftShift},
                      NameCase{"escape", KeyCode::Escape}, NameCase{"esc", KeyCode::Escape},
                      NameCase{"return", KeyCode::Return}, NameCase{"enter", KeyCode::Return},
                      NameCase{"up", KeyCode::UpArrow}, NameCase{"right", KeyCode::RightArrow},
                      NameCase{"f12", KeyCode::F12}, NameCase{"mouse 0", KeyCode::Mouse0},
                      NameCase{"mouse 2", KeyCode::Mouse2}, NameCase{"nonsense", KeyCode::None},
                      NameCase{"", KeyCode::None}));

// Complements the table by walking the keys from A up to Count, so a key added in that range
// without a name is caught. An empty name stops the test at once, as it could only read back as
// None.
TEST(KeyNameRoundTrip, EveryKeyHasANameThatReadsBack) {
  for (int i = static_cast<int>(KeyCode::A); i < static_cast<int>(KeyCode::Count); ++i) {
    const auto k = static_cast<KeyCode>(i);
    ASSERT_FALSE(KeyName(k).empty()) << i;
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
  }
}

}  // namespace
}  // namespace engine
