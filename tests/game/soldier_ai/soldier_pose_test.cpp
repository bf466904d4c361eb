// The body in a fight: a soldier copied from an inactive template, as the mission spawns its
// enemies, aims as one built directly does, the rifle at the shoulder and the hands before it.
#include "engine/animation/animator.h"
#include "kits/soldier/humanoid_motion.h"
#include "soldier_fixture.h"

namespace outpost::test {
namespace {

using engine::Transform;
using engine::Vector3;

class SoldierPose : public SoldierWorld {};

TEST_F(SoldierPose, CopiedAndBuiltSoldiersAimAlike) {
  Ground({0, 0, 0});
  rig.player->maximumHitPoints = rig.player->hitPoints = 1e9f;
  AI* built = Soldier("Built", 2, {-3, 0, 15}, 180);
  AI* templ = Soldier("Template", 2, {0, 0, -48}, 0, false);
  engine::GameObject* copy =
      engine::Instantiate(templ->gameObject(), {3, 0, 15}, engine::Quaternion::Euler(0, 180, 0));
  copy->SetActive(true);
  AI* copied = copy->GetComponent<AI>();
  ASSERT_NE(copied, nullptr);
  for (AI* a : {built, copied}) a->huntPlayer = true;
  int aimed[2] = {0, 0};
  for (int frame = 0; frame < 8 * 60; ++frame) {
    Step();
    AI* soldiers[] = {built, copied};
    for (int k = 0; k < 2; ++k) {
      AI* a = soldiers[k];
      // Past the cross-fade into the aim.
      if (a->AnimatorComponent->CurrentStateName(0) != "Aim" ||
          a->AnimatorComponent->IsInTransition(0))
        continue;
      ++aimed[k];
      SCOPED_TRACE(a->gameObject()->name);
      for (const char* part : {kits::HumanoidParts::kLeftArm, kits::HumanoidParts::kRightArm}) {
        const Transform* arm = a->objectWithAnims->Find(part);
        const Transform* hand = arm->Find(kits::HumanoidParts::kHand);
        ASSERT_NE(hand, nullptr);
        ASSERT_NEAR(hand->position().y, arm->position().y, 0.15f) << part << " at frame " << frame;
      }
    }
  }
  EXPECT_GT(aimed[0], 30) << "the built soldier aimed";
  EXPECT_GT(aimed[1], 30) << "the copy aimed";
}

}  // namespace
}  // namespace outpost::test
