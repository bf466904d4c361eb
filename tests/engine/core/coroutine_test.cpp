// Timed routines: start-up to the first wait, scaled and unscaled waits, nesting, stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Drives timed routines through a world stepped by hand and checks on which frame each part of
// them runs. The routines on this component append a label and the current frame number to a
// trace, or count ticks. The fixture advances the world in steps of a sixtieth of a second, and
// the tests compare the trace with the expected list. Because the trace keeps order as well as
// frame, it also shows whether a parent resumed before or after its child.
class Host : public Component {
  OUTPOST_COMPONENT(Host, Component)
 public:
  std::vector<std::string> trace;
  void Mark(const std::string& s) { trace.push_back(s + "@" + std::to_string(Time::frameCount())); }

  Coroutine Sequence(float a, float b) {
    Mark("begin");
    co_await WaitForSeconds{a};
    Mark("a");
    co_await WaitForSeconds{b};
    Mark("b");
  }
  Coroutine Child() {
    Mark("child");
    co_await NextFrame{};
    Mark("child-end");
  }
  Coroutine Parent() {
    // Awaiting the child directly and awaiting the handle of a started one look alike from here:
    // each child runs to its first wait at once, and the parent goes on in the same frame the
    // child ends.
    co_await Child();
    Mark("after-inline");
    co_await StartCoroutine(Child());
    Mark("after-started");
  }
  Coroutine Realtime() {
    co_await WaitForSecondsRealtime{0.5f};
    Mark("real");
  }
  Coroutine Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  Coroutine StopsItself() {
    Mark("self");
    // The routine stops itself while it is running, so the code carries on to the next wait and is
    // not resumed from there.
    StopAllCoroutines();
    co_await NextFrame{};
    Mark("never");
  }
  int ticks = 0;
};

class CoroutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
  }
  World world;
  // Must stay below world: members are built in declaration order, and Create needs a world to put
  // the object in.
  Host* host = GameObject::Create("h")->AddComponent<Host>();
};

TEST_F(CoroutineTest, RunsToFirstWaitInsideStartCoroutine) {
  host->StartCoroutine(host->Sequence(0.5f, 1.0f));
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin@0"}));
}

// Frame k ends at time k/60: a wait of 0.5 s begun at frame 0 ends on frame 30, 1.0 s more on 90.
struct ScaleCase {
  float scale;
  int framesToA;  // -1: never within the run
};
class TimeScaleTest : public CoroutineTest, public ::testing::WithParamInterface<ScaleCase> {};

// The frame count is the wait divided by the scale, times 60: at 0.001 the half second takes 500
// real seconds, or 30000 frames. At scale 0 the wait cannot end, so 2000 frames stand in for
// never.
TEST_P(TimeScaleTest, WaitsFollowScaledTime) {
  world.time().timeScale = GetParam().scale;
  host->StartCoroutine(host->Sequence(0.5f, 1.0f));
  const int limit = GetParam().framesToA < 0 ? 2000 : GetParam().framesToA;
  Frames(limit - 1);
  EXPECT_EQ(host->trace.size(), 1u) << "not yet one frame before";
  Frames(1);
  if (GetParam().framesToA < 0) {
    EXPECT_EQ(host->trace.size(), 1u);
  } else {
    ASSERT_EQ(host->trace.size(), 2u);
    EXPECT_EQ(host->trace[1], "a@" + std::to_string(GetParam().framesToA));
  }
}
INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 30}, ScaleCase{0.5f, 60},
                                           ScaleCase{0.001f, 30000}, ScaleCase{0.0f, -1}));

TEST_F(CoroutineTest, SecondWaitCountsFromFirstResume) {
  host->StartCoroutine(host->Sequence(0.5f, 1.0f));
  Frames(90);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin@0", "a@30", "b@90"}));
}

TEST_F(CoroutineTest, RealtimeWaitIgnoresTimeScale) {
  world.time().timeScale = 0;
  host->StartCoroutine(host->Realtime());
  Frames(30);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"real@30"}));
}

// Each zero wait still costs one frame, so two in a row end on frames 1 and 2.
TEST_F(CoroutineTest, ZeroWaitResumesNextFrameNotSameFrame) {
  host->StartCoroutine(host->Sequence(0.0f, 0.0f));
  Frames(1);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin@0", "a@1"}));
  Frames(1);
  EXPECT_EQ(host->trace.back(), "b@2");
}

TEST_F(CoroutineTest, InlineAndStartedChildrenAreAwaited) {
  host->StartCoroutine(host->Parent());
  Frames(3);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"child@0", "child-end@1", "after-inline@1",
                                                   "child@1", "child-end@2", "after-started@2"}));
}

TEST_F(CoroutineTest, StoppingAndDestroyingEndRoutines) {
  auto h = host->StartCoroutine(host->Forever());
  Frames(3);
  // One tick comes from StartCoroutine itself and three from the frames after it.
  EXPECT_EQ(host->ticks, 4);
  host->StopCoroutine(h);
  EXPECT_FALSE(h.running());
  Frames(3);
  EXPECT_EQ(host->ticks, 4);

  host->StartCoroutine(host->StopsItself());
  Frames(2);
  // Six frames have passed by now, three before the stop and three after, hence the 6.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"self@6"}));

  host->StartCoroutine(host->Forever());
  Destroy(host->gameObject());
  Frames(3);  // frees its frame: ASan would flag a resume after free
  EXPECT_EQ(world.scheduler().Count(), 0u);
}

TEST_F(CoroutineTest, DeactivatingTheObjectStopsItsRoutines) {
  host->StartCoroutine(host->Forever());
  host->gameObject()->SetActive(false);
  Frames(2);
  // The single tick is the one made inside StartCoroutine, before the object was deactivated.
  EXPECT_EQ(host->ticks, 1);
  EXPECT_FALSE(host->StartCoroutine(host->Forever())) << "an inactive object cannot start one";
}

TEST_F(CoroutineTest, InvokeAndCancelInvoke) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.5f);
  EXPECT_TRUE(host->IsInvoking());
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  host->InvokeRepeating([&] { ++calls; }, 0.1f, 0.1f);
  Frames(30);
  // Thirty frames are 0.5 s, which holds calls at 0.1, 0.2, 0.3, 0.4 and 0.5: five more on top of
  // the one from Invoke.
  EXPECT_EQ(calls, 6);
  host->CancelInvoke();
  Frames(30);
  EXPECT_EQ(calls, 6);
}

}  // namespace
}  // namespace engine
