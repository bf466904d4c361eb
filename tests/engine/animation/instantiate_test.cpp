// Template copies: the copy shares the controller, copies the playback, binds its own parts.
#include "tests/engine/animation/animation_test_support.h"

namespace engine::test {
namespace {

class InstantiateTest : public AnimationTest {};

TEST_F(InstantiateTest, CopyAnimatesItsOwnPartsIndependently) {
  GameObject* body = GameObject::Create("Soldier");
  Transform* arm = GameObject::Create("Arm", body->transform())->transform();
  auto c = std::make_shared<AnimatorController>();
  c->AddFloat("Rate", 1);
  // Rate multiplies the state's speed, so each animator can run the shared state at its own pace
  // through its own parameter value.
  c->AddState(0, "Swing", MoveX(1, true, 0, 10, "Arm")).SpeedParameter("Rate");
  Animator* original = body->AddComponent<Animator>(c);
  Step(15);  // original a quarter through, its arm moved: the copy starts from there

  GameObject* copy = Instantiate(body);
  Animator* copied = copy->GetComponent<Animator>();
  Transform* copiedArm = copy->transform()->Find("Arm");
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copiedArm, nullptr);
  EXPECT_EQ(copied->controller(), original->controller()) << "the controller is shared";
  // Copying takes no frame: both stand at 15/60 = 0.25.
  EXPECT_FLOAT_EQ(copied->GetCurrentAnimatorStateInfo(0).normalizedTime,
                  original->GetCurrentAnimatorStateInfo(0).normalizedTime);

  copied->SetFloat("Rate", 2);
  Step(15);
  EXPECT_FLOAT_EQ(original->GetFloat("Rate"), 1);
  EXPECT_NEAR(original->GetCurrentAnimatorStateInfo(0).normalizedTime, Elapsed(30), 1e-5);
  // The copy plays its first quarter at rate 1 and the next 15 frames at rate 2: 0.25 + 0.5 =
  // 0.75, against 0.5 for the original. The arms follow at x = 7.5 and 5, so neither animator
  // writes the other's arm.
  EXPECT_NEAR(copied->GetCurrentAnimatorStateInfo(0).normalizedTime, Elapsed(15) + 2 * Elapsed(15),
              1e-5);
  EXPECT_NEAR(arm->localPosition().x, 10 * Elapsed(30), 1e-3);
  EXPECT_NEAR(copiedArm->localPosition().x, 10 * 3 * Elapsed(15), 1e-3);

  // Each keeps animating when the other is gone.
  Destroy(body);
  // Six more frames at double rate bring the copy to 0.95, still short of the wrap at 1, so x can
  // be checked as a plain 9.5.
  Step(6);
  EXPECT_NEAR(copiedArm->localPosition().x, 10 * (3 * Elapsed(15) + 2 * Elapsed(6)), 1e-3);
}

TEST_F(InstantiateTest, CopyKeepsTheOriginalsRestPose) {
  GameObject* body = GameObject::Create("Soldier");
  Transform* arm = GameObject::Create("Arm", body->transform())->transform();
  arm->SetLocalPosition(Vector3(0, 3, 0));
  auto clip = std::make_shared<AnimationClip>("Up", 1, true);
  clip->SetCurve("Arm", TransformChannel::PositionY, AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetRelative("Arm");
  auto c = OneState(clip);
  c->AddState(0, "Still");
  body->AddComponent<Animator>(c);
  Step(30);  // arm at 3.5 while animated
  GameObject* copy = Instantiate(body);
  Animator* copied = copy->GetComponent<Animator>();
  // Still has no clip, so nothing animates the arm and it goes back to rest. A rest pose taken
  // from the parts as they stood when copied would give 3.5.
  copied->Play("Still");
  Step();
  EXPECT_FLOAT_EQ(copy->transform()->Find("Arm")->localPosition().y, 3)
      << "handed back to the rest pose bound by the original, not to where the copy was made";
}

}  // namespace
}  // namespace engine::test
