// Animator parameters: defaults, set and get by name and by hash, unknown names, types, and
// triggers that a transition consumes once.
#include "tests/engine/animation/animation_test_support.h"

namespace engine::test {
namespace {

class ParametersTest : public AnimationTest {
 protected:
  // One parameter of each type and two states that lead to each other: Attack takes Idle to Shot,
  // and Shot goes back by itself once it has played through. Its clip lasts 1 s, so that takes 60
  // frames.
  std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>("P");
    c->AddFloat("Speed", 1.5f).AddInt("AnimState", 2).AddBool("Crouch", true).AddTrigger("Attack");
    c->AddLayer("Base Layer");
    c->AddState(0, "Idle", HoldX(0));
    c->AddState(0, "Shot", HoldX(5));
    c->AddTransition(0, "Idle", "Shot").OnTrigger("Attack");
    c->AddTransition(0, "Shot", "Idle").ExitTime(1);
    return c;
  }
};

TEST_F(ParametersTest, StartAtTheirDefaults) {
  Animator* a = MakeAnimated(Controller());
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(a->GetInteger("AnimState"), 2);
  EXPECT_TRUE(a->GetBool("Crouch"));
  // A trigger is read through GetBool: true while it is set.
  EXPECT_FALSE(a->GetBool("Attack"));
  EXPECT_EQ(a->parameterCount(), 4);
}

TEST_F(ParametersTest, SetAndGetByNameAndByHash) {
  Animator* a = MakeAnimated(Controller());
  a->SetFloat("Speed", 3.25f);
  // Name and hash lead to the same value, so a write through one is read through the other.
  a->SetInteger(Animator::StringToHash("AnimState"), 7);
  a->SetBool("Crouch", false);
  EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash("Speed")), 3.25f);
  EXPECT_EQ(a->GetInteger("AnimState"), 7);
  EXPECT_FALSE(a->GetBool(Animator::StringToHash("Crouch")));
  a->SetFloat(Animator::StringToHash("Speed"), -1);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), -1);
  EXPECT_TRUE(a->HasParameter("Attack"));
  EXPECT_TRUE(a->HasParameter(Animator::StringToHash("Attack")));
  EXPECT_FALSE(a->HasParameter("attack")) << "names are case-sensitive";
}

TEST_F(ParametersTest, UnknownNamesAndWrongTypesWarnOnceAndChangeNothing) {
  Animator* a = MakeAnimated(Controller());
  // Drops lines logged earlier, so the counts below cover only the calls of this test.
  Log::Clear();
  a->SetFloat("Missing", 1);
  a->SetFloat("Missing", 2);
  a->SetFloat("AnimState", 9);  // an int parameter
  EXPECT_EQ(a->GetInteger("AnimState"), 2);
  EXPECT_FLOAT_EQ(a->GetFloat("Missing"), 0);
  int missing = 0, mismatch = 0;
  for (const auto& line : Log::Lines()) {
    // Each comparison adds 0 or 1. Three uses of Missing, two writes and one read, must leave a
    // single line.
    missing += line.find("'Missing'") != std::string::npos;
    mismatch += line.find("'AnimState'") != std::string::npos;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(mismatch, 1);
}

TEST_F(ParametersTest, WithoutControllerEverythingReadsZero) {
  GameObject* go = GameObject::Create("Bare");
  Animator* a = go->AddComponent<Animator>();
  // With no controller there is no parameter to hold the value, so the write is dropped and the
  // read gives 0.
  a->SetFloat("Speed", 2);
  a->Play("Idle");
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0);
  EXPECT_FALSE(a->HasParameter("Speed"));
  EXPECT_EQ(a->layerCount(), 0);
  Step(3);  // stepping an empty animator is harmless
}

TEST_F(ParametersTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
  Animator* a = MakeAnimated(Controller());
  Step();
  a->SetTrigger("Attack");
  // Setting the trigger moves nothing by itself: conditions are looked at during a step, so it
  // still reads true here.
  EXPECT_TRUE(a->GetBool("Attack"));
  Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shot"));
  EXPECT_FALSE(a->GetBool("Attack")) << "taking the transition resets the trigger";
  // 70 frames are more than Shot's 60, so the last ones are spent in Idle, where a trigger still
  // set would start a second shot.
  Step(70);  // Shot plays through and returns to Idle
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  Step(30);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "one trigger, one shot";
}

TEST_F(ParametersTest, TriggerWaitsUntilATransitionCanUseIt) {
  Animator* a = MakeAnimated(Controller());
  a->Play("Shot");
  a->SetTrigger("Attack");  // Shot has no transition on it: the trigger stays set
  Step(10);
  EXPECT_TRUE(a->GetBool("Attack"));
  // 10 + 60 frames take Shot past its end at 60. The second Shot is then only a few frames old
  // when it is checked.
  Step(60);  // back in Idle, where the waiting trigger is taken at once
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shot"));
  EXPECT_FALSE(a->GetBool("Attack"));
}

TEST_F(ParametersTest, ResetTriggerCancelsIt) {
  Animator* a = MakeAnimated(Controller());
  a->SetTrigger("Attack");
  // No step comes between the two calls, so no transition sees the trigger.
  a->ResetTrigger("Attack");
  Step(5);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(ParametersTest, NewControllerStartsOverWithItsOwnDefaults) {
  Animator* a = MakeAnimated(Controller());
  a->SetFloat("Speed", 9);
  auto other = std::make_shared<AnimatorController>("Other");
  other->AddFloat("Speed", 0.5f);
  other->AddState(0, "Only", HoldX(1));
  // The swap takes effect without a step: the 9 set before is gone although both controllers have
  // a Speed, and the new default state is current at once.
  a->SetController(other);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
  EXPECT_FALSE(a->HasParameter("Attack"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Only"));
}

}  // namespace
}  // namespace engine::test
