// Transitions: each kind of condition, exit times, any-state transitions, and cross-fades that
// blend the two states' poses.
#include <functional>

#include "tests/engine/animation/animation_test_support.h"

namespace engine::test {
namespace {

class TransitionsTest : public AnimationTest {
 protected:
  // "From" holds x = 0, "To" holds x = 10; parameters of every kind.
  std::shared_ptr<AnimatorController> TwoStates() {
    auto c = std::make_shared<AnimatorController>("T");
    c->AddFloat("F").AddInt("I").AddBool("B").AddTrigger("T");
    // Added first, so From is the state playback starts in; tests that need another one call
    // SetDefaultState.
    c->AddState(0, "From", HoldX(0));
    c->AddState(0, "To", HoldX(10));
    return c;
  }
  // During a fade this is still the state being left; it becomes the target when the fade ends.
  static bool In(const Animator* a, const char* state) {
    return a->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
};

// The condition is put on the transition before the animator exists. Failing and passing then run
// in turn on one animator, so passing starts from the values failing left.
struct ConditionCase {
  const char* label;
  std::function<void(AnimatorTransition&)> condition;
  std::function<void(Animator*)> failing;  // must not take the transition
  std::function<void(Animator*)> passing;  // must take it
};

class ConditionTest : public TransitionsTest,
                      public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, TakesTheTransitionOnlyWhenTheConditionHolds) {
  const ConditionCase& cc = GetParam();
  auto c = TwoStates();
  cc.condition(c->AddTransition(0, "From", "To"));
  Animator* a = MakeAnimated(c);
  // Set before the first step, since a default may already meet the condition: B starts false,
  // which would satisfy the "bool false" case.
  cc.failing(a);
  Step(3);
  EXPECT_TRUE(In(a, "From")) << cc.label;
  EXPECT_FLOAT_EQ(X(a), 0);
  cc.passing(a);
  // One step must be enough to check the condition, take the transition and write the new pose.
  Step();
  EXPECT_TRUE(In(a, "To")) << cc.label;
  EXPECT_FLOAT_EQ(X(a), 10) << "no fade: the new pose at once";
}

// Greater and less are strict, so their failing values sit right on the limit: 0.5 is not greater
// than 0.5, and -1 is not less than -1. In the last case passing sets only I; B is still true from
// failing, and both conditions must hold together.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionTest,
    ::testing::Values(ConditionCase{"float greater", [](auto& t) { t.Greater("F", 0.5f); },
                                    [](Animator* a) { a->SetFloat("F", 0.5f); },
                                    [](Animator* a) { a->SetFloat("F", 0.6f); }},
                      ConditionCase{"float less", [](auto& t) { t.Less("F", -1); },
                                    [](Animator* a) { a->SetFloat("F", -1); },
                                    [](Animator* a) { a->SetFloat("F", -1.5f); }},
                      ConditionCase{"int equals", [](auto& t) { t.Equals("I", 3); },
                                    [](Animator* a) { a->SetInteger("I", 2); },
                                    [](Animator* a) { a->SetInteger("I", 3); }},
                      ConditionCase{"int not equal", [](auto& t) { t.NotEqual("I", 0); },
                                    [](Animator* a) { a->SetInteger("I", 0); },
                                    [](Animator* a) { a->SetInteger("I", -4); }},
                      ConditionCase{"int greater", [](auto& t) { t.Greater("I", 2); },
                                    [](Animator* a) { a->SetInteger("I", 2); },
                                    [](Animator* a) { a->SetInteger("I", 3); }},
                      ConditionCase{"int less", [](auto& t) { t.Less("I", 2); },
                                    [](Animator* a) { a->SetInteger("I", 2); },
                                    [](Animator* a) { a->SetInteger("I", 1); }},
                      ConditionCase{"bool true", [](auto& t) { t.IfTrue("B"); },
                                    [](Animator* a) { a->SetBool("B", false); },
                                    [](Animator* a) { a->SetBool("B", true); }},
                      ConditionCase{"bool false", [](auto& t) { t.IfFalse("B"); },
                                    [](Animator* a) { a->SetBool("B", true); },
                                    [](Animator* a) { a->SetBool("B", false); }},
                      ConditionCase{"trigger", [](auto& t) { t.OnTrigger("T"); },
                                    [](Animator* a) { a->ResetTrigger("T"); },
                                    [](Animator* a) { a->SetTrigger("T"); }},
                      ConditionCase{"all of several", [](auto& t) { t.IfTrue("B").Equals("I", 1); },
                                    [](Animator* a) { a->SetBool("B", true); },
                                    [](Animator* a) { a->SetInteger("I", 1); }}),
    [](const ::testing::TestParamInfo<ConditionCase>& i) {
      return "Case" + std::to_string(i.index);
    });

TEST_F(TransitionsTest, ExitTimeAloneLeavesWhenTheStateHasPlayedThatFar) {
  auto c = TwoStates();
  c->AddState(0, "Once", MoveX(0.5f, false));
  c->SetDefaultState(0, "Once");
  c->AddTransition(0, "Once", "To").ExitTime(1);
  Animator* a = MakeAnimated(c);
  // The clip is 30 frames long, so this stops at 0.967; two more steps pass 1 with a frame to
  // spare for rounding.
  Step(29);  // 29/30 of the clip
  EXPECT_TRUE(In(a, "Once"));
  Step(2);
  EXPECT_TRUE(In(a, "To"));
}

TEST_F(TransitionsTest, ExitTimeBelowOneOnALoopWaitsForThatPointOfTheLoop) {
  auto c = TwoStates();
  c->AddTransition(0, "From", "To").ExitTime(0.75f).IfTrue("B");
  Animator* a = MakeAnimated(c);  // From: 1 s loop
  Step(30);                       // half way through the first loop
  a->SetBool("B", true);
  // B is already true from 0.5 on, so only the exit time holds the transition back: 40 frames are
  // 0.667, 46 are 0.767.
  Step(10);
  EXPECT_TRUE(In(a, "From")) << "0.67 of the loop: not yet";
  Step(6);
  EXPECT_TRUE(In(a, "To")) << "past 0.75";
}

TEST_F(TransitionsTest, ExitTimeWithConditionWaitsForBoth) {
  auto c = TwoStates();
  c->AddState(0, "Once", MoveX(0.5f, false));
  c->SetDefaultState(0, "Once");
  c->AddTransition(0, "Once", "To").ExitTime(1).IfTrue("B");
  Animator* a = MakeAnimated(c);
  // Twice the clip's length. On a state that does not loop the exit time, once passed, stays
  // passed, so B alone completes the transition one step later.
  Step(60);
  EXPECT_TRUE(In(a, "Once")) << "played through, condition false";
  a->SetBool("B", true);
  Step();
  EXPECT_TRUE(In(a, "To"));
}

TEST_F(TransitionsTest, TransitionWithoutConditionOrExitTimeIsNeverTaken) {
  auto c = TwoStates();
  c->AddTransition(0, "From", "To");
  Animator* a = MakeAnimated(c);
  // An empty list of conditions does not count as met, even after one and a half loops of From.
  Step(90);
  EXPECT_TRUE(In(a, "From"));
}

TEST_F(TransitionsTest, AnyStateTransitionsComeFirstAndNotBackIntoTheSameState) {
  auto c = TwoStates();
  c->AddState(0, "Dead", HoldX(-5));
  c->AddTransition(0, "From", "To").IfTrue("B");
  c->AddAnyStateTransition(0, "Dead").Equals("I", 9);
  Animator* a = MakeAnimated(c);
  a->SetBool("B", true);
  a->SetInteger("I", 9);
  // Both transitions are ready in this step; the any-state one wins although it was added last.
  Step();
  EXPECT_TRUE(In(a, "Dead"));
  Step(30);
  EXPECT_TRUE(In(a, "Dead"));
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.45f) << "not restarted every frame";
}

TEST_F(TransitionsTest, CrossFadeBlendsTheTwoStates) {
  auto c = TwoStates();
  c->AddTransition(0, "From", "To").IfTrue("B").Fade(0.5f);
  Animator* a = MakeAnimated(c);
  a->SetBool("B", true);
  Step();  // transition starts
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("To"));
  EXPECT_TRUE(In(a, "From")) << "current until the fade ends";
  // The step that started the fade added no fade time. 15 frames are 0.25 s of 0.5 s, so x = 5; 21
  // frames give 0.7 of the fade and x = 7; 31 pass its end.
  Step(15);  // a quarter second into the fade
  EXPECT_NEAR(X(a), 5.0f, 0.05f);
  Step(6);
  EXPECT_NEAR(X(a), 7.0f, 0.05f);
  Step(10);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(In(a, "To"));
  EXPECT_FLOAT_EQ(X(a), 10);
}

TEST_F(TransitionsTest, FadeFromAStateThatAnimatesAPartTheOtherDoesNotHandsItBackToRest) {
  GameObject* go = GameObject::Create("Body");
  GameObject* arm = GameObject::Create("Arm", go->transform());
  arm->transform()->SetLocalPosition(Vector3(2, 0, 0));
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Go");
  c->AddState(0, "Raise", HoldX(6, "Arm"));
  c->AddState(0, "Still");
  c->AddTransition(0, "Raise", "Still").IfTrue("Go").Fade(0.5f);
  Animator* a = go->AddComponent<Animator>(c);
  Step();
  EXPECT_FLOAT_EQ(arm->transform()->localPosition().x, 6);
  a->SetBool("Go", true);
  // One step to start the fade and 15 to get half way. Still has no clip, so the arm blends from 6
  // towards its own rest x of 2, which makes 4.
  Step(16);
  EXPECT_NEAR(arm->transform()->localPosition().x, 4, 0.05f) << "half way back to rest";
  Step(20);
  EXPECT_FLOAT_EQ(arm->transform()->localPosition().x, 2);
}

TEST_F(TransitionsTest, CrossFadeCallsByNormalisedAndFixedDuration) {
  auto c = TwoStates();
  Animator* a = MakeAnimated(c);  // From: 1 s long
  a->CrossFade("To", 0.5f);       // half of From's length
  // The fade was asked for outside a step, so all 15 frames count towards it: 0.25 s of 0.5 s.
  Step(15);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_NEAR(X(a), 5, 0.05f);
  // A restarted fade would be only 16/60 = 0.267 s old after the next steps and still running; the
  // first one reaches 31/60 = 0.517 s and ends.
  a->CrossFade("To", 0.5f);  // already heading there: the fade goes on
  Step(16);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(In(a, "To"));

  // The duration is in seconds here, not in lengths of the current state: 8 frames are 0.133 s of
  // 0.25 s, so x is about 4.67.
  a->CrossFadeInFixedTime("From", 0.25f);
  Step(8);
  EXPECT_NEAR(X(a), 10 - 10 * Elapsed(8) / 0.25, 0.05f);
  // The fade is gone as soon as Play returns; the pose follows with the next step.
  a->Play("To");  // cancels the fade
  EXPECT_FALSE(a->IsInTransition(0));
  Step();
  EXPECT_FLOAT_EQ(X(a), 10);
}

TEST_F(TransitionsTest, TransitionOffsetStartsTheTargetPartWay) {
  auto c = TwoStates();
  c->AddState(0, "Moving", MoveX(1, true));
  // StartAt takes a fraction of the target's length. The step that takes the transition does not
  // advance the target, so its time reads exactly 0.5 and x is 5.
  c->AddTransition(0, "From", "Moving").OnTrigger("T").StartAt(0.5f);
  Animator* a = MakeAnimated(c);
  a->SetTrigger("T");
  Step();
  EXPECT_TRUE(In(a, "Moving"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(X(a), 5);
}

}  // namespace
}  // namespace engine::test
