// Recording a run as a scenario: every InputFeed call comes back from its line as the same call,
// numbers read back exactly, and a recorded run replayed in a fresh world ends in the same state.
#include "engine/scenario/scenario_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/scenario/world_state.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

using Kind = FeedCall::Kind;

// Fields that a kind does not use are compared too, so a replayed call must leave them as Call()
// does. Floats are compared exactly, because a rounded number would let a replay drift from its
// recording.
bool Same(const FeedCall& a, const FeedCall& b) {
  return a.kind == b.kind && a.key == b.key && a.index == b.index && a.on == b.on && a.v == b.v &&
         a.v3 == b.v3 && a.phase == b.phase && a.axis == b.axis && a.value == b.value &&
         a.name == b.name;
}

// Sets nothing but the kind, so the remaining fields hold their defaults and match in Same().
FeedCall Call(Kind kind) {
  FeedCall c;
  c.kind = kind;
  return c;
}

// The calls of every kind, with awkward numbers and names.
std::vector<FeedCall> EveryKindOfCall() {
  std::vector<FeedCall> calls;
  FeedCall c = Call(Kind::Key);
  c.key = KeyCode::LeftShift;
  c.on = true;
  calls.push_back(c);
  c = Call(Kind::MouseMove);
  c.v = {0.1f, 719.999f};
  calls.push_back(c);
  c = Call(Kind::MouseButton);
  c.index = 2;
  c.on = true;
  calls.push_back(c);
  c = Call(Kind::MouseWheel);
  c.v = {-1.5f, 3e-7f};
  calls.push_back(c);
  c = Call(Kind::MouseMotion);
  // One third has no exact decimal form, and the second number is whole but too large for 32 bits,
  // so it must not be read back as an int.
  c.v = {1.0f / 3.0f, -4294967296.0f};
  calls.push_back(c);
  for (TouchPhase p :
       {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Canceled}) {
    c = Call(Kind::Touch);
    c.index = 4;
    c.phase = p;
    c.v = {12.25f, 1e-30f};
    calls.push_back(c);
  }
  c = Call(Kind::Acceleration);
  c.v3 = {0.0001f, -0.99f, 123456.7f};
  calls.push_back(c);
  c = Call(Kind::GamepadConnected);
  c.on = true;
  // The quotes, the # and the backslash each mean something in a scenario line, so the name
  // survives only if it is quoted and escaped.
  c.name = "Pad \"Pro\" #2 \\ x";
  calls.push_back(c);
  calls.push_back(Call(Kind::GamepadConnected));
  c = Call(Kind::GamepadAxis);
  c.axis = GamepadAxis::LeftTrigger;
  c.value = 0.7f;
  calls.push_back(c);
  calls.push_back(Call(Kind::ReleaseAll));
  c = Call(Kind::SetAxis);
  c.name = "Mouse X";
  c.value = -0.25f;
  calls.push_back(c);
  c = Call(Kind::ClearAxis);
  // This axis has the same name as the word that clears an axis, so the parser must tell the two
  // apart by position.
  c.name = "clear";
  calls.push_back(c);
  c = Call(Kind::SetButton);
  c.name = "Fire1";
  c.on = true;
  calls.push_back(c);
  for (Kind k : {Kind::Focus, Kind::Pause}) {
    c = Call(k);
    c.on = true;
    calls.push_back(c);
  }
  return calls;
}

class RecorderTest : public ::testing::Test {
 protected:
  RecorderTest() {
    Log::SetEcho(false);
    InputFeed::Reset();
  }
  ~RecorderTest() override {
    // The listener of a finished test may hold a reference to a local vector that is already gone,
    // so it is removed before Reset touches the feed. Listener, feed and prefs are shared by the
    // whole process and would otherwise reach the next test.
    InputJournal::SetListener(nullptr);
    InputFeed::Reset();
    Prefs::Use(nullptr);
  }
  std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) / "recorder_test";
};

// A line that makes each call, run by the runner, makes the same call again.
TEST_F(RecorderTest, EveryCallComesBackFromItsLine) {
  World world;
  world.AddSystem(std::make_unique<InputSystem>());
  std::vector<FeedCall> heard;
  InputJournal::SetListener([&](const FeedCall& c) { heard.push_back(c); });
  for (const FeedCall& want : EveryKindOfCall()) {
    const std::string line = ScenarioRecorder::LineFor(want);
    ScenarioParseError err;
    auto parsed = ParseScenario(line + "\n", err);
    ASSERT_TRUE(parsed) << line << ": " << err.message;
    std::ostringstream out;
    // The frame function does nothing, because an input line makes its call when the runner
    // reaches it and needs no world step.
    ScenarioRunner runner(
        std::move(*parsed), [] { return true; }, nullptr, out);
    // Drops the previous line's call, so the size check below counts only what this line causes.
    heard.clear();
    ASSERT_EQ(runner.Run(), 0) << out.str();
    ASSERT_EQ(heard.size(), 1u) << line;
    EXPECT_TRUE(Same(heard[0], want))
        << line << " came back as " << ScenarioRecorder::LineFor(heard[0]);
  }
  FeedCall bad = Call(Kind::MouseMove);
  // Infinity cannot be parsed back, so LineFor returns an empty string instead of a line that a
  // replay would refuse.
  bad.v.x = std::numeric_limits<float>::infinity();
  EXPECT_EQ(ScenarioRecorder::LineFor(bad), "") << "no line can say it";
}

TEST_F(RecorderTest, NumbersAndWordsReadBackExactly) {
  // The list covers the edges of float: 1e-45 rounds to the smallest value above zero,
  // 3.4028235e38 is the largest, and 2147483648 and 4294967296 are whole numbers beyond int.
  for (float f : {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 16777217.0f, 2147483648.0f, 4294967296.0f, 1e-45f,
                  1.17549435e-38f, 3.4028235e38f, -123.456f, 640.0f}) {
    const std::string s = ScenarioRecorder::Number(f);
    NumberOrRange n;
    ASSERT_TRUE(ParseNumberOrRange(s, n)) << s;
    // The parsed value is narrowed to float before comparing, so the text needs just enough digits
    // to land on the same float.
    EXPECT_EQ(static_cast<float>(n.lo), f) << s;
    ScenarioParseError err;
    EXPECT_TRUE(ParseScenario("input axis X " + s + "\n", err)) << s << ": " << err.message;
  }
  for (std::string w : {"space", "left shift", "a\"b", "#1", "back\\slash", ""}) {
    std::vector<std::string> words;
    std::vector<bool> quoted;
    std::string error;
    // The x is a filler in front, so the word under test is at index 1. The empty string has to be
    // written as a quoted empty word, or the split would give one word instead of two.
    ASSERT_TRUE(SplitScenarioLine("x " + ScenarioRecorder::Word(w), words, quoted, error));
    ASSERT_EQ(words.size(), 2u) << ScenarioRecorder::Word(w);
    EXPECT_EQ(words[1], w);
  }
}

// [SECTION] A whole run

struct Counter : Component {
  OUTPOST_COMPONENT(Counter, Component)
  int presses = 0;
  int bumps = 0;
  float drift = 0;
  void Update() override {
    // The random draw happens on each update, even when the axis is 0, so drift ends the same only
    // if the seed, the number of frames and the frame of each axis change all match.
    drift += Input::GetAxisRaw("Horizontal") * Random::Range(0.5f, 1.5f);
    // GetKeyDown is true only in the frame the key goes down, so holding Space for two frames
    // counts as one press.
    if (Input::GetKeyDown(KeyCode::Space)) Prefs::SetInt("presses", ++presses);
  }
  // A copied command that feeds input itself: its line replays it, so its call is left out.
  void Bump() {
    ++bumps;
    InputFeed::Key(KeyCode::Z, true);
  }
  // These names are what scenario lines use: Counter.presses in an expectation and Counter Bump in
  // a call.
  static void Reflect(Reflector<Counter>& r) {
    r.Field("presses", &Counter::presses).Field("bumps", &Counter::bumps);
    r.Field("drift", &Counter::drift).Op("Bump", &Counter::Bump);
  }
};

void BuildTiny() { GameObject::Create("Counter")->AddComponent<Counter>(); }

// Builds the runner's frame function, for recording or, with a null recorder, for replay. The mute
// covers only the world step, so input fed by game code during a frame is not taken for outside
// input. The world and the recorder are not owned and must outlive the runner.
std::function<bool()> FrameOf(World& world, ScenarioRecorder* recorder) {
  return [&world, recorder] {
    if (recorder) recorder->BeforeFrame();
    {
      InputJournal::Mute inFrame;
      world.Step(1.0 / 60);
    }
    if (recorder) recorder->AfterFrame();
    return true;
  };
}

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(RecorderTest, ARecordedRunReplaysToTheSameState) {
  std::filesystem::create_directories(dir_);
  const auto file = dir_ / "run.scenario";
  SceneManager::SetBuildList({{"Tiny", BuildTiny}});
  std::string recordedState;
  {
    World world;
    world.AddSystem(std::make_unique<InputSystem>());
    Random::InitState(5);
    Prefs::Use(std::make_unique<MemoryPrefs>());
    Prefs::SetInt("start", 3);
    Screen::SetSize(640, 360);
    ScenarioRecorder recorder;
    std::string message;
    ASSERT_TRUE(recorder.Open(file.string(), 5, {"a test run"}, message)) << message;
    // Start comes after the prefs and the screen size are set, because it writes them as the
    // opening lines, and before the scene is loaded and driven.
    recorder.Start("Tiny");
    ASSERT_TRUE(SceneManager::LoadNow(0));
    ScenarioParseError err;
    auto drive = ParseScenario(
        "input key space down\nframes 2\ninput key space up\ninput axis Horizontal 0.5\n"
        "frames 1\ncall Counter Bump\nframes 3\nexpect field Counter.presses 1\n",
        err);
    ASSERT_TRUE(drive) << err.message;
    std::ostringstream out;
    ScenarioRunner runner(std::move(*drive), FrameOf(world, &recorder), nullptr, out);
    runner.SetObserver(&recorder);
    ASSERT_EQ(runner.Run(), 0) << out.str();
    // Finish writes the closing expectations from the live world, so it and the state description
    // must come before this block destroys the world.
    recorder.Finish();
    recordedState = DescribeWorldState();
  }
  const std::string text = Read(file);
  // The text is compared up to the digest line, whose value is checked by the replay instead. Key
  // Z does not appear, since the line "call Counter Bump" presses it again.
  EXPECT_EQ(text.substr(0, text.rfind("expect state ")),
            "# a test run\nseed 5\nprefs start 3\ninput screen 640 360\nscene Tiny\n"
            "input key space down\nframes 2\ninput key space up\ninput axis Horizontal 0.5\n"
            "frames 1\ncall Counter Bump\nframes 3\nexpect field Counter.presses 1\n"
            "# the state the run ended in\nexpect scene Tiny\nexpect prefs presses 1\n"
            "expect prefs start 3\n");

  // A fresh world, store, input and screen: the file alone brings the run back.
  InputFeed::Reset();
  World world;
  world.AddSystem(std::make_unique<InputSystem>());
  Random::InitState(5);
  Prefs::Use(std::make_unique<MemoryPrefs>());
  // The size differs from the recorded 640 by 360 on purpose, so the replay has to set it from its
  // own input screen line.
  Screen::SetSize(100, 100);
  ScenarioParseError err;
  auto replay = ParseScenario(text, err);
  ASSERT_TRUE(replay) << err.line << ": " << err.message;
  EXPECT_EQ(replay->scene, "Tiny");
  std::ostringstream out;
  ScenarioRunner runner(std::move(*replay), FrameOf(world, nullptr), nullptr, out);
  // The file ends with its own expectations, so an exit code of 0 already means that the digest
  // matched; the next line compares the full descriptions.
  EXPECT_EQ(runner.Run(), 0) << out.str();
  EXPECT_EQ(DescribeWorldState(), recordedState);
  EXPECT_EQ(GameObject::Find("Counter")->GetComponent<Counter>()->bumps, 1);

  // A replay that went elsewhere says so.
  GameObject::Find("Counter")->GetComponent<Counter>()->drift += 1;
  ScenarioParseError err2;
  // Only the digest line runs, against the world changed just above, so the exit code 1 can come
  // from nothing but the state.
  auto last = ParseScenario(text.substr(text.rfind("expect state ")), err2);
  ASSERT_TRUE(last) << err2.message;
  std::ostringstream out2;
  ScenarioRunner check(std::move(*last), FrameOf(world, nullptr), nullptr, out2);
  EXPECT_EQ(check.Run(), 1);
  EXPECT_NE(out2.str().find("the state's digest is"), std::string::npos) << out2.str();
}

}  // namespace
}  // namespace engine
