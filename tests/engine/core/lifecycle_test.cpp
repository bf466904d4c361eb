// Lifecycle order, activation, enabling and deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Records lifecycle callbacks as text in one global list and compares that list with the expected
// order. Recorder components write the entries, while the other components add or leave behind
// objects at awkward moments. The tests build objects, step the world or replace its scene, and
// clear the list in between so that a comparison covers just the last action. The list outlives a
// single test, so the fixture empties it before each one.
std::vector<std::string> gCalls;

// The id is read when a callback runs, not when the component is added. A Recorder that wakes
// inside AddComponent therefore logs its Awake and OnEnable as "r", because the caller can set the
// id only afterwards.
class Recorder : public Component {
  OUTPOST_COMPONENT(Recorder, Component)
 public:
  std::string id = "r";
  void Awake() override { gCalls.push_back(id + ".Awake"); }
  void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
  void Start() override { gCalls.push_back(id + ".Start"); }
  void FixedUpdate() override { gCalls.push_back(id + ".FixedUpdate"); }
  void Update() override { gCalls.push_back(id + ".Update"); }
  void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
  void OnGUI() override { gCalls.push_back(id + ".OnGUI"); }
  void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
};

// Overrides no callback, which makes it a plain filler component and the counterexample for the
// type flags tested at the end.
class Idle : public Component {
  OUTPOST_COMPONENT(Idle, Component)
};

// Adds a Recorder from inside its first Update.
class Spawner : public Component {
  OUTPOST_COMPONENT(Spawner, Component)
 public:
  void Update() override {
    if (!done) {
      done = true;
      GameObject::Create("late")->AddComponent<Recorder>()->id = "late";
    }
  }
  bool done = false;
};

// Leaves something behind as it is destroyed (while gLitter holds): an object, or a component
// on its own object.
bool gLitter = false;
class Litterer : public Component {
  OUTPOST_COMPONENT(Litterer, Component)
 public:
  bool addComponent = false;
  void OnDestroy() override {
    // Keeps ordinary teardowns, such as the one at the end of a test, from leaving anything
    // behind.
    if (!gLitter) return;
    if (addComponent)
      gameObject()->AddComponent<Idle>();
    else
      GameObject::Create("litter");
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    gCalls.clear();
  }
  // The id is set after AddComponent returns. While a scene is being built, or under an inactive
  // parent, waking is put off and Awake is logged under the given id; otherwise it is logged as
  // "r".
  Recorder* Make(const std::string& id, GameObject* parent = nullptr) {
    auto* go = GameObject::Create(id, parent ? parent->transform() : nullptr);
    auto* r = go->AddComponent<Recorder>();
    r->id = id;
    return r;
  }
  World world;
};

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyStartThenRunsFramePhasesInOrder) {
  world.BeginScene("S", 0);
  Make("a");
  Make("b");
  EXPECT_TRUE(gCalls.empty()) << "nothing wakes while the scene is being built";
  world.EndScene();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  gCalls.clear();
  // A step of 0.02 s holds exactly one fixed step, so FixedUpdate appears once for each object.
  world.Step(0.02);
  EXPECT_EQ(gCalls, (std::vector<std::string>{
                        "a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                        "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnGUI", "b.OnGUI"}));
}

// A fixed step is 0.02 s of scaled time, and what is left over carries into the next frame. At
// scale 0.5 a frame of 0.04 s gives one step, at scale 0 none. The 10 s hitch is cut to a third of
// a second, which holds 16 whole steps.
TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndAreCapped) {
  Make("a");
  // Clears the list as it counts, so each result covers just the steps since the last call.
  auto count = [&] {
    int n = 0;
    for (auto& c : gCalls) n += c == "a.FixedUpdate";
    gCalls.clear();
    return n;
  };
  world.Step(0.05);  // 2 steps, 0.01 left over
  EXPECT_EQ(count(), 2);
  world.Step(0.01);  // the leftover completes a step
  EXPECT_EQ(count(), 1);
  world.time().timeScale = 0.5f;
  world.Step(0.04);
  EXPECT_EQ(count(), 1);
  world.time().timeScale = 0;
  world.Step(1.0);
  EXPECT_EQ(count(), 0);
  world.time().timeScale = 1;
  world.Step(10.0);  // a hitch: the frame is capped at a third of a second
  EXPECT_EQ(count(), 16);
}

TEST_F(LifecycleTest, ActivationCascadesAndAwakeWaitsForFirstActivation) {
  Recorder* parent = Make("p");
  parent->gameObject()->SetActive(false);
  gCalls.clear();
  Recorder* child = Make("c", parent->gameObject());
  EXPECT_TRUE(gCalls.empty()) << "a component under an inactive parent does not wake yet";
  EXPECT_TRUE(child->gameObject()->activeSelf());
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  parent->gameObject()->SetActive(true);
  // The parent woke when it was made and is merely enabled again, while the child gets its first
  // Awake here. Parents come before children both in enabling and in disabling.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.OnEnable", "c.Awake", "c.OnEnable"}));
  gCalls.clear();
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  EXPECT_FALSE(child->isActiveAndEnabled());
}

// SetEnabled calls OnEnable at once, but Start waits for the next step. The disabled step before
// it must not use up the pending Start.
TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartsWhenFirstEnabled) {
  Recorder* r = Make("a");
  r->SetEnabled(false);
  gCalls.clear();
  world.Step(0.016);
  EXPECT_TRUE(gCalls.empty());
  r->SetEnabled(true);
  world.Step(0.016);
  // An assertion rather than an expectation, because the lines below index into the list.
  ASSERT_GE(gCalls.size(), 3u);
  EXPECT_EQ(gCalls[0], "a.OnEnable");
  EXPECT_EQ(gCalls[1], "a.Start");
}

TEST_F(LifecycleTest, DestroyWaitsForEndOfFrameAndRefsReadAbsent) {
  Recorder* r = Make("a");
  Ref<GameObject> obj(r->gameObject());
  Ref<Recorder> comp(r);
  Destroy(r->gameObject());
  EXPECT_TRUE(obj) << "still there until the frame ends";
  EXPECT_TRUE(obj->destroyPending());
  world.Step(0.016);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_EQ(gCalls.back(), "a.OnDestroy");
  EXPECT_TRUE(world.activeScene()->roots().empty());
}

// Destroying a component removes it alone and leaves its object in place. The delayed form counts
// time: 0.5 s is 30 frames of a sixtieth, so the object must still exist after 29.
TEST_F(LifecycleTest, DelayedDestroyAndComponentDestroy) {
  Recorder* r = Make("a");
  GameObject* go = r->gameObject();
  auto* idle = go->AddComponent<Idle>();
  Ref<Idle> idleRef(idle);
  Destroy(idle);
  world.Step(0.016);
  EXPECT_FALSE(idleRef);
  EXPECT_EQ(go->GetComponent<Idle>(), nullptr);
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);
  for (int i = 0; i < 29; ++i) world.Step(1.0 / 60);
  EXPECT_TRUE(ref);
  world.Step(1.0 / 60);
  // A second step gives slack for rounding in the summed time, so the exact frame is not pinned.
  world.Step(1.0 / 60);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SceneReplacementKeepsObjectsKeptAlive) {
  world.BeginScene("One", 0);
  Recorder* kept = Make("kept");
  Make("gone");
  world.EndScene();
  DontDestroyOnLoad(kept->gameObject());
  Ref<Recorder> keptRef(kept);
  gCalls.clear();
  world.BeginScene("Two", 1);
  world.EndScene();
  EXPECT_TRUE(keptRef);
  // The kept object must be absent from this list: surviving a scene change means it is neither
  // disabled nor destroyed on the way.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"gone.OnDisable", "gone.OnDestroy"}));
  EXPECT_EQ(world.activeScene()->name(), "Two");
  EXPECT_EQ(GameObject::Find("kept"), kept->gameObject());
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
  GameObject::Create("s")->AddComponent<Spawner>();
  world.Step(0.016);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}))
      << "Awake and OnEnable come at once, under the default id";
  gCalls.clear();
  world.Step(0.016);
  // By the second frame the id has been set, so Start is logged as "late", ahead of any Update.
  EXPECT_EQ(gCalls.front(), "late.Start");
}

// A scene's teardown walks the tree calling OnDisable and OnDestroy; changing the tree from
// there is a fault that is caught (an assertion in debug builds, an error line in every build)
// and, in a build that goes on, neither crashes nor skips an object's teardown.
TEST_F(LifecycleTest, ChangingTheTreeWhileASceneIsTornDownIsCaught) {
  for (bool addComponent : {false, true}) {
    SCOPED_TRACE(addComponent ? "component added" : "object created");
    // Without this, the error line from the first pass would satisfy the check in the second.
    Log::Clear();
    world.BeginScene("One", 0);
    for (int i = 0; i < 3; ++i) {
      GameObject* go = GameObject::Create("tidy" + std::to_string(i));
      go->AddComponent<Litterer>()->addComponent = addComponent;
      go->AddComponent<Recorder>()->id = "r" + std::to_string(i);
    }
    world.EndScene();
    gCalls.clear();
    // Switched on just for the scene change, so that building the scene and the later teardown
    // stay ordinary.
    gLitter = true;
    // With NDEBUG set this simply runs the block in this process. Otherwise the block must die in
    // a child process, whose log and call list never reach this one, which is why the checks on
    // them below are compiled for NDEBUG builds alone.
    EXPECT_DEBUG_DEATH(
        {
          world.BeginScene("Two", 1);
          world.EndScene();
        },
        "changed while the world tore it down");
    gLitter = false;  // a debug build ran the teardown in a child; here the scene still stands
#ifdef NDEBUG
    EXPECT_TRUE(Log::Contains("the object tree changed while the world tore it down"));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r0.OnDisable", "r0.OnDestroy", "r1.OnDisable",
                                                "r1.OnDestroy", "r2.OnDisable", "r2.OnDestroy"}));
#endif
  }
  // Outside a teardown the same changes are plain work.
  Log::Clear();
  GameObject::Create("free")->AddComponent<Idle>();
  world.Step(0.016);
  EXPECT_FALSE(Log::Contains("tore it down"));
}

// The flags belong to the type, so they can be read without a world or an instance.
TEST(IdleComponents, HaveNoFramePhaseWork) {
  EXPECT_FALSE(Idle::StaticType().hasUpdate);
  EXPECT_TRUE(Recorder::StaticType().hasUpdate);
  EXPECT_TRUE(Recorder::StaticType().hasOnGUI);
}

}  // namespace
}  // namespace engine
