// Animators that cull: the state, its time and its events go on every frame, the pose is
// written only for a model some camera drew in the last frame, every frame when drawn in full
// and every third frame at a coarser level of detail; animators that do not cull pose every
// frame, drawn or not.
#include "engine/render/camera.h"
#include "engine/render/lod_group.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "tests/engine/animation/animation_test_support.h"

namespace engine::test {
namespace {

class CullingTest : public AnimationTest {
 protected:
  CullingTest() { RenderSystem::Ensure(world); }
  // An animated body with a box drawn under it, a camera looking at it from `distance`.
  Animator* Body(float distance) {
    auto clip = MoveX(1.0f, true, 0, 10, "Part");
    clip->AddEvent(0.5f, "Footstep");
    Animator* a = MakeAnimated(OneState(clip));
    a->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    a->gameObject()->AddComponent<EventLog>();
    GameObject* part = GameObject::Create("Part", a->transform());
    part->AddComponent<MeshFilter>(Primitives::Get(PrimitiveType::Cube));
    part->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(Color::white));
    camera = GameObject::Create("Camera");
    camera->transform()->SetPosition({0, 0, -distance});
    camera->AddComponent<Camera>();
    return a;
  }
  static float PartX(const Animator* a) { return a->transform()->Find("Part")->localPosition().x; }
  GameObject* camera = nullptr;
};

TEST_F(CullingTest, UnseenModelsKeepTheirStateButWriteNoPose) {
  Animator* a = Body(10);
  camera->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // looking away
  Step(45);
  EXPECT_EQ(a->posesWritten(), 0u);
  EXPECT_EQ(PartX(a), 0) << "at rest";
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, Elapsed(45), 1e-3);
  Step(30);
  EXPECT_EQ(a->gameObject()->GetComponent<EventLog>()->Count("Footstep"), 1) << "events fire";
  // Seen again: the next pose is the one of this moment.
  camera->transform()->SetRotation(Quaternion::identity);
  Step(2);  // drawn in the first, posed in the second
  EXPECT_GT(a->posesWritten(), 0u);
  EXPECT_NEAR(PartX(a), 10 * (Elapsed(77) - 1.0), 0.05);
}

TEST_F(CullingTest, SeenModelsPoseEveryFrameAndCoarseOnesEveryThird) {
  Animator* a = Body(10);
  Step(2);
  const uint64_t start = a->posesWritten();
  Step(30);
  EXPECT_EQ(a->posesWritten() - start, 30u);

  // A level of detail group that draws the part at its coarse level from here.
  auto* group = a->gameObject()->AddComponent<LODGroup>();
  group->SetLODs({{0.9f, {}}, {0.01f, {a->transform()->Find("Part")->GetComponent<Renderer>()}}});
  Step(2);
  ASSERT_EQ(group->currentLOD(), 1);
  const uint64_t coarse = a->posesWritten();
  Step(30);
  EXPECT_EQ(a->posesWritten() - coarse, 10u);
}

TEST_F(CullingTest, AnimatorsThatDoNotCullPoseEveryFrame) {
  Animator* a = Body(10);
  a->cullingMode = AnimatorCullingMode::AlwaysAnimate;
  camera->SetActive(false);
  Step(30);
  EXPECT_EQ(a->posesWritten(), 30u);
  EXPECT_NEAR(PartX(a), 10 * Elapsed(30), 0.05);
}

}  // namespace
}  // namespace engine::test
