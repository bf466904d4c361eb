// State playback: normalised time as frames pass, held poses at speed 0, Play on the layer that
// has the state, state info, and the system that steps animators.
#include <cmath>

#include "engine/animation/animation_system.h"
#include "tests/engine/animation/animation_test_support.h"

namespace engine::test {
namespace {

class PlaybackTest : public AnimationTest {};

TEST_F(PlaybackTest, PlayAtNormalisedTimeWithSpeedZeroHoldsThatPose) {
  Animator* a = MakeAnimated(OneState(MoveX(2, false, 0, 10), "scroll"));
  // Layer -1 leaves the choice of layer to Play. The clip runs x from 0 to 10, so time 0.3 is x =
  // 3 whatever its length in seconds.
  a->Play("scroll", -1, 0.3f);
  // Speed 0 stops time but not the pose asked for by Play, which the next step still writes.
  a->speed = 0;
  Step();
  EXPECT_FLOAT_EQ(X(a), 3.0f);
  Step(30);
  EXPECT_FLOAT_EQ(X(a), 3.0f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f);
  a->Play(Animator::StringToHash("scroll"), -1, 0.85f);
  Step();
  EXPECT_FLOAT_EQ(X(a), 8.5f);
}

TEST_F(PlaybackTest, HeldPoseIsWrittenOnceNotEveryFrame) {
  Animator* a = MakeAnimated(OneState(MoveX(1, false), "scroll"));
  a->speed = 0;
  a->Play("scroll", 0, 0.5f);
  Step();
  ASSERT_FLOAT_EQ(X(a), 5.0f);
  a->transform()->SetLocalPosition(Vector3(-1, 0, 0));  // someone else moves it
  Step(5);
  EXPECT_FLOAT_EQ(X(a), -1.0f) << "nothing changed for the animator, so it writes nothing";
  // Same state and same time as before: the call itself, not a change of time, is what makes the
  // next step write.
  a->Play("scroll", 0, 0.5f);
  Step();
  EXPECT_FLOAT_EQ(X(a), 5.0f) << "a new Play applies the pose again";
}

// One run of a single state. The three speeds multiply, and frames counts steps of 1/60 s: state
// speed 2 over 20 frames of a 1 s loop gives 20/60 * 2 = 0.667.
struct TimeCase {
  const char* label;
  float length;
  bool loop;
  float stateSpeed;
  float animatorSpeed;
  float multiplier;  // value of the state's speed parameter
  int frames;
};

class NormalisedTimeTest : public AnimationTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(NormalisedTimeTest, GrowsByElapsedOverLength) {
  const TimeCase& tc = GetParam();
  auto c = std::make_shared<AnimatorController>("T");
  c->AddFloat("Mult", 1);
  c->AddState(0, "Move", MoveX(tc.length, tc.loop)).Speed(tc.stateSpeed).SpeedParameter("Mult");
  Animator* a = MakeAnimated(c);
  a->speed = tc.animatorSpeed;
  a->SetFloat("Mult", tc.multiplier);
  Step(tc.frames);
  const double expected =
      Elapsed(tc.frames) * tc.stateSpeed * tc.animatorSpeed * tc.multiplier / tc.length;
  // Normalised time is neither wrapped nor capped: 90 frames of a 1 s loop read 1.5, and 100
  // frames of a 1 s clip that does not loop read 1.667 though its pose stopped at 1.
  const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_NEAR(info.normalizedTime, expected, 1e-5) << tc.label;
  EXPECT_FLOAT_EQ(info.length, tc.length);
  EXPECT_EQ(info.loop, tc.loop);
  // The info gives the state's own speed and the parameter's value apart; the animator's speed is
  // in neither.
  EXPECT_FLOAT_EQ(info.speed, tc.stateSpeed);
  EXPECT_FLOAT_EQ(info.speedMultiplier, tc.multiplier);
  // The pose: wrapped into the loop, or held on the last frame.
  const double fraction = tc.loop ? expected - std::floor(expected) : std::min(expected, 1.0);
  // A time of 1.5 on a loop leaves the fraction 0.5 and x = 5; 1.667 without a loop is capped at 1
  // and x = 10.
  EXPECT_NEAR(X(a), 10 * fraction, 1e-3) << tc.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormalisedTimeTest,
    ::testing::Values(TimeCase{"part way", 2, true, 1, 1, 1, 30},
                      TimeCase{"past one loop", 1, true, 1, 1, 1, 90},
                      TimeCase{"several loops", 0.5f, true, 1, 1, 1, 100},
                      TimeCase{"state speed", 1, true, 2, 1, 1, 20},
                      TimeCase{"animator speed", 1, true, 1, 0.5f, 1, 40},
                      TimeCase{"speed parameter", 1, true, 1, 1, 1.5f, 30},
                      TimeCase{"not looping, inside", 2, false, 1, 1, 1, 60},
                      TimeCase{"not looping, past the end", 1, false, 1, 1, 1, 100}),
    [](const ::testing::TestParamInfo<TimeCase>& i) { return "Case" + std::to_string(i.index); });

TEST_F(PlaybackTest, PlayKeepsTheTimeOfAStateAlreadyPlayingAndRestartsAnother) {
  auto c = OneState(MoveX(1, true), "A");
  c->AddState(0, "B", MoveX(1, true));
  Animator* a = MakeAnimated(c);
  Step(30);
  const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  // Without a time, Play on the current state lets it run on, so repeated calls do not restart it;
  // another state starts at 0. Both show before any step.
  a->Play("A");
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
  a->Play("B");
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(PlaybackTest, PlayFindsTheLayerThatHasTheState) {
  // OneState brings layer 0, so Cells becomes layer 1.
  auto c = OneState(HoldX(1), "Base");
  c->AddLayer("Cells");
  c->AddState(1, "Idle");
  c->AddState(1, "scroll", MoveX(1, false, 0, 4, "Cell"));
  Animator* a = MakeAnimated(c);
  GameObject::Create("Cell", a->transform());
  // Only layer 1 has scroll, so -1 resolves to it and layer 0 keeps its state. A quarter of the
  // way from 0 to 4 puts the cell at x = 1.
  a->Play("scroll", -1, 0.25f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("scroll"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base"));
  a->speed = 0;
  Step();
  EXPECT_FLOAT_EQ(a->transform()->Find("Cell")->localPosition().x, 1.0f);

  Log::Clear();
  // Naming a layer rules out the search: the name that worked with -1 is now refused with a log
  // line.
  a->Play("scroll", 0);  // not on layer 0: nothing happens
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base"));
  EXPECT_TRUE(Log::Contains("no state 'scroll'"));
}

TEST_F(PlaybackTest, StateInfoNamesTagsAndHashes) {
  auto c = std::make_shared<AnimatorController>();
  // The layer's name is the first part of the full path, so the state answers to Fire and to
  // Upper.Fire, but not to a path under another layer name.
  c->AddLayer("Upper");
  c->AddState(0, "Fire", MoveX(0.5f, false)).Tag("Attack");
  Animator* a = MakeAnimated(c);
  const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Fire"));
  EXPECT_TRUE(info.IsName("Upper.Fire"));
  EXPECT_FALSE(info.IsName("Base Layer.Fire"));
  EXPECT_TRUE(info.IsTag("Attack"));
  EXPECT_FALSE(info.IsTag("Fire"));
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Fire"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Upper.Fire"));
  EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Fire")));
  EXPECT_EQ(a->GetLayerIndex("Upper"), 0);
  EXPECT_EQ(a->GetLayerIndex("Nope"), -1);
  EXPECT_EQ(a->GetLayerName(0), "Upper");
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(3).shortNameHash, 0) << "no such layer: empty info";
}

TEST_F(PlaybackTest, HashIsCrc32) {
  EXPECT_EQ(AnimationHash(""), 0);
  // The well-known CRC-32 check value for these nine digits. Its top bit is set, so the cast
  // compares the bits as unsigned.
  EXPECT_EQ(static_cast<uint32_t>(AnimationHash("123456789")), 0xCBF43926u);
}

TEST_F(PlaybackTest, ScaledTimeStopsAtTimeScaleZeroUnlessUnscaled) {
  Animator* scaled = MakeAnimated(OneState(MoveX(1, true)), "Scaled");
  Animator* unscaled = MakeAnimated(OneState(MoveX(1, true)), "Unscaled");
  unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
  // Frames go on, but scaled time gains 0 in each; the unscaled animator still plays its 30
  // frames, to 0.5.
  world.time().timeScale = 0;
  Step(30);
  EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, Elapsed(30), 1e-5);
}

TEST_F(PlaybackTest, SystemStepsOnlyEnabledAnimatorsInActiveObjects) {
  EXPECT_EQ(world.GetSystem<AnimationSystem>(), nullptr) << "made on demand";
  Animator* on = MakeAnimated(OneState(MoveX(1, true)), "On");
  Animator* off = MakeAnimated(OneState(MoveX(1, true)), "Off");
  Animator* hidden = MakeAnimated(OneState(MoveX(1, true)), "Hidden");
  ASSERT_NE(world.GetSystem<AnimationSystem>(), nullptr);
  off->SetEnabled(false);
  hidden->gameObject()->SetActive(false);
  Step(12);
  EXPECT_GT(on->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.19f);
  EXPECT_EQ(off->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  EXPECT_EQ(hidden->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  // Time spent disabled or hidden is not caught up: 6 frames after coming back both are at 0.1,
  // not at 18/60 = 0.3.
  off->SetEnabled(true);
  hidden->gameObject()->SetActive(true);
  Step(6);
  EXPECT_NEAR(off->GetCurrentAnimatorStateInfo(0).normalizedTime, Elapsed(6), 1e-5);
  EXPECT_NEAR(hidden->GetCurrentAnimatorStateInfo(0).normalizedTime, Elapsed(6), 1e-5);
  Destroy(on->gameObject());
  Step(2);
  // Of the three animators only the destroyed one has left the count.
  EXPECT_EQ(world.GetSystem<AnimationSystem>()->animatorCount(), 2u);
}

TEST_F(PlaybackTest, ManualUpdateStepsByTheGivenTime) {
  Animator* a = MakeAnimated(OneState(MoveX(2, false)));
  // Disabled, so that only the explicit Update moves it. Half a second of a 2 s clip is 0.25, and
  // Update writes the pose itself, without a step: x = 2.5.
  a->SetEnabled(false);
  a->Update(0.5f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(X(a), 2.5f);
}

TEST_F(PlaybackTest, KeyedChannelsRelativeAndPartialKeepTheRestOfThePose) {
  GameObject* go = GameObject::Create("Body");
  go->transform()->SetLocalPosition(Vector3(1, 2, 3));
  go->transform()->SetLocalScale(Vector3(2, 2, 2));
  auto clip = std::make_shared<AnimationClip>("Rel", 1, false);
  clip->SetCurve("", TransformChannel::PositionY, AnimationCurve::Linear(0, 0, 1, 4));
  clip->SetCurve("", TransformChannel::ScaleX, AnimationCurve::Constant(0, 1, 3));
  clip->SetCurve("", TransformChannel::EulerY, AnimationCurve::Linear(0, 0, 1, 90));
  // The empty path is the animator's own object. Relative curves build on the rest pose: at 0.5, y
  // is 2 + 2 = 4 and the x scale is 2 * 3 = 6, while channels without a curve keep their rest
  // values.
  clip->SetRelative("");
  Animator* a = go->AddComponent<Animator>(OneState(clip));
  a->Play("Move", 0, 0.5f);
  a->speed = 0;
  Step();
  EXPECT_TRUE(Vector3::Approximately(go->transform()->localPosition(), Vector3(1, 4, 3)));
  EXPECT_TRUE(Vector3::Approximately(go->transform()->localScale(), Vector3(6, 2, 2)));
  EXPECT_TRUE(Quaternion::Approximately(go->transform()->localRotation(),
                                        Quaternion::Euler(0, 45, 0), 0.01f));
}

TEST_F(PlaybackTest, QuaternionKeysAndMissingPartsAreHandled) {
  GameObject* go = GameObject::Create("Body");
  GameObject* arm = GameObject::Create("Arm", go->transform());
  GameObject::Create("Hand", arm->transform());
  auto clip = std::make_shared<AnimationClip>("Q", 1, false);
  clip->SetRotationCurve(
      "Arm/Hand", RotationCurve({{0, Quaternion::identity}, {1, Quaternion::Euler(0, 0, 90)}}));
  // No such part exists yet, so this curve has nothing to write; it must not keep the hand from
  // turning.
  clip->SetCurve("Arm/Missing", TransformChannel::PositionX, AnimationCurve::Constant(0, 1, 5));
  Animator* a = go->AddComponent<Animator>(OneState(clip));
  a->Play("Move", 0, 0.5f);
  a->speed = 0;
  Step();
  EXPECT_TRUE(Quaternion::Approximately(go->transform()->Find("Arm/Hand")->localRotation(),
                                        Quaternion::Euler(0, 0, 45), 0.01f));
  // The missing part turns up later and is bound then.
  GameObject* late = GameObject::Create("Missing", arm->transform());
  // At speed 0 no new pose is due by itself, so Play asks for one; by now Arm/Missing leads to a
  // part, which gets x = 5.
  a->Play("Move", 0, 0.5f);
  Step();
  EXPECT_FLOAT_EQ(late->transform()->localPosition().x, 5);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(PlaybackTest, RebindPutsPartsBackAndBindsTheCurrentHierarchy) {
  GameObject* go = GameObject::Create("Body");
  GameObject* first = GameObject::Create("Arm", go->transform());
  Animator* a = go->AddComponent<Animator>(OneState(HoldX(4, "Arm")));
  Step();
  ASSERT_FLOAT_EQ(first->transform()->localPosition().x, 4);
  // The model is rebuilt: the old arm goes, a new one takes its name.
  first->name = "OldArm";
  GameObject* second = GameObject::Create("Arm", go->transform());
  // Puts the bound part back to rest at once, before any step. The old arm was renamed, so the
  // path Arm now leads to the new one, and later steps leave the old one at 0.
  a->Rebind();
  EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 0) << "back at rest";
  Step();
  EXPECT_FLOAT_EQ(second->transform()->localPosition().x, 4);
  EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 0);
}

}  // namespace
}  // namespace engine::test
