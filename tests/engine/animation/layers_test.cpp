// Layers: later layers lay over earlier ones by weight, only on the channels they animate.
#include "tests/engine/animation/animation_test_support.h"

namespace engine::test {
namespace {

class LayersTest : public AnimationTest {
 protected:
  // Base: root x = 2 and Arm x = 1. Upper: Arm x = 9 (its empty default animates nothing).
  Animator* Make() {
    GameObject* go = GameObject::Create("Body");
    arm = GameObject::Create("Arm", go->transform())->transform();
    auto base = std::make_shared<AnimationClip>("Base", 1, true);
    base->SetCurve("", TransformChannel::PositionX, AnimationCurve::Constant(0, 1, 2));
    base->SetCurve("Arm", TransformChannel::PositionX, AnimationCurve::Constant(0, 1, 1));
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer");
    c->AddState(0, "Base", base);
    c->AddLayer("Upper", 0.5f);
    // Added first on its layer, so it is the state the layer starts in.
    c->AddState(1, "Empty");
    c->AddState(1, "Raise", HoldX(9, "Arm"));
    return go->AddComponent<Animator>(c);
  }
  Transform* arm = nullptr;
};

TEST_F(LayersTest, OverrideLayerBlendsByItsWeightOnlyWhereItAnimates) {
  Animator* a = Make();
  // No layer is given, so Play finds Raise on layer 1. At weight 0.5 the arm goes to 1 + 0.5 * (9
  // - 1) = 5.
  a->Play("Raise");
  Step();
  EXPECT_FLOAT_EQ(arm->localPosition().x, 5) << "half of the way from 1 to 9";
  EXPECT_FLOAT_EQ(X(a), 2) << "the upper layer leaves the root alone";
  a->SetLayerWeight(a->GetLayerIndex("Upper"), 1);
  Step();
  EXPECT_FLOAT_EQ(arm->localPosition().x, 9);
  a->SetLayerWeight(1, 0);
  Step();
  EXPECT_FLOAT_EQ(arm->localPosition().x, 1);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0);
}

TEST_F(LayersTest, EmptyStateOnTheUpperLayerLetsTheBaseShow) {
  Animator* a = Make();
  a->SetLayerWeight(1, 1);
  Step();
  EXPECT_FLOAT_EQ(arm->localPosition().x, 1);
  // 15 frames are 0.25 s, half of the fade, and the layer is at full weight: 1 + 0.5 * 8 = 5.
  // Fading from the arm's rest x of 0 would give 4.5, outside the tolerance.
  a->CrossFadeInFixedTime("Raise", 0.5f);
  Step(15);
  EXPECT_NEAR(arm->localPosition().x, 5, 0.05f)
      << "fading in over the base, not over the rest pose";
}

TEST_F(LayersTest, FirstLayerAlwaysPlaysAtFullWeight) {
  Animator* a = Make();
  // A weight of 0 has no effect on layer 0; if it counted, the root would stay at its rest x of 0.
  a->SetLayerWeight(0, 0);
  Step();
  EXPECT_FLOAT_EQ(X(a), 2);
}

}  // namespace
}  // namespace engine::test
