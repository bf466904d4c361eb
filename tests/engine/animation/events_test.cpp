// Animation events: sent once per crossing of their time, loops included, with their argument.
#include "tests/engine/animation/animation_test_support.h"

namespace engine::test {
namespace {

class EventsTest : public AnimationTest {
 protected:
  std::pair<Animator*, EventLog*> Make(std::shared_ptr<AnimationClip> clip) {
    Animator* a = MakeAnimated(OneState(std::move(clip)));
    return {a, a->gameObject()->AddComponent<EventLog>()};
  }
};

TEST_F(EventsTest, LoopingEventFiresOncePerLoop) {
  auto clip = MoveX(0.5f, true);
  clip->AddEvent(0.2f, "Footstep");
  auto [a, log] = Make(clip);
  Step(29);  // 0.483 s: the first loop's 0.2 only
  EXPECT_EQ(log->Count("Footstep"), 1);
  Step(30);  // to 0.983 s: 0.7 as well
  EXPECT_EQ(log->Count("Footstep"), 2);
  Step(60);  // to 1.983 s: 1.2, 1.7
  EXPECT_EQ(log->Count("Footstep"), 4);
}

TEST_F(EventsTest, EventAtTheLoopPointFiresOnEveryWrap) {
  auto clip = MoveX(0.25f, true);
  clip->AddEvent(0.25f, "Footstep");  // the very end: the same as the next loop's start
  auto [a, log] = Make(clip);
  Step(61);  // a little over 1 s: the ends at 0.25, 0.5, 0.75 and 1.0, not the first start
  EXPECT_EQ(log->Count("Footstep"), 4);
}

TEST_F(EventsTest, BigStepsFireEveryCrossing) {
  auto clip = MoveX(0.1f, true);
  clip->AddEvent(0.05f, "Footstep");
  auto [a, log] = Make(clip);
  a->SetEnabled(false);
  a->Update(0.37f);  // 0.05, 0.15, 0.25, 0.35
  EXPECT_EQ(log->Count("Footstep"), 4);
}

TEST_F(EventsTest, NonLoopingEventsFireOnceAndCarryTheirArguments) {
  auto clip = MoveX(0.5f, false);
  clip->AddEvent(0.1f, "Hit", OpArg(7));
  clip->AddEvent(0.5f, "Volume", OpArg(0.25f));  // at the very end
  auto [a, log] = Make(clip);
  Step(120);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"Hit:7", "Volume:" + std::to_string(0.25f)}));
}

TEST_F(EventsTest, EventAtTheStartFiresWhenTheStateIsEntered) {
  auto clip = MoveX(1, false);
  clip->AddEvent(0, "Footstep");
  auto [a, log] = Make(clip);
  Step();
  EXPECT_EQ(log->Count("Footstep"), 1);
  Step(10);
  EXPECT_EQ(log->Count("Footstep"), 1);
  a->Play("Move", 0, 0);  // entered again
  Step();
  EXPECT_EQ(log->Count("Footstep"), 2);
}

TEST_F(EventsTest, HeldStateFiresNothingMore) {
  auto clip = MoveX(1, true);
  clip->AddEvent(0.5f, "Footstep");
  auto [a, log] = Make(clip);
  a->speed = 0;
  a->Play("Move", 0, 0.4f);
  Step(100);
  EXPECT_EQ(log->Count("Footstep"), 0);
  a->Play("Move", 0, 0.5f);  // placed right on it: fires once
  Step(100);
  EXPECT_EQ(log->Count("Footstep"), 1);
}

TEST_F(EventsTest, BothStatesOfACrossFadeSendTheirEvents) {
  auto from = MoveX(0.2f, true);
  from->AddEvent(0.1f, "Footstep");
  auto to = MoveX(0.2f, true);
  to->AddEvent(0.1f, "Hit", OpArg(1));
  auto c = OneState(from, "From");
  c->AddState(0, "To", to);
  Animator* a = MakeAnimated(c);
  EventLog* log = a->gameObject()->AddComponent<EventLog>();
  Step(3);
  a->CrossFadeInFixedTime("To", 1.0f);
  Step(18);  // 0.3 s of both: From from 0.05 s to 0.35 s, To from 0 to 0.3 s
  EXPECT_EQ(log->Count("Footstep"), 2);
  EXPECT_EQ(log->Count("Hit:1"), 2);
}

TEST_F(EventsTest, UnknownOperationIsSilentlyIgnored) {
  auto clip = MoveX(0.1f, true);
  clip->AddEvent(0.05f, "NobodyHasThis");
  auto [a, log] = Make(clip);
  Step(20);
  EXPECT_TRUE(log->calls.empty());
}

}  // namespace
}  // namespace engine::test
