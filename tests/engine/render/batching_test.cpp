// Batches: repeated models in one draw, static scenery merged at scene load or once switched on
// later (and what happens to a merged part that is switched off, destroyed or changed), levels of
// detail by size on screen, and cull distances per layer.
#include <gtest/gtest.h>

#include "engine/render/culling.h"
#include "engine/render/lod_group.h"
#include "engine/render/model_parts.h"
#include "engine/render/models.h"
#include "engine/render/static_batches.h"
#include "engine/render/terrain.h"
#include "render_test_support.h"

namespace engine::test {
namespace {

class Batching : public RenderWorld {
 protected:
  // A model of two sub-meshes on its own mesh, each slot its own colour.
  MeshRenderer* TwoSlots(Vector3 at, std::shared_ptr<Mesh> mesh) {
    MeshRenderer* r = MakeShape(at);
    r->GetComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    r->SetSharedMaterials({Material::Create(Color::red), Material::Create(Color::blue)});
    return r;
  }
  static std::shared_ptr<Mesh> TwoSlotMesh() {
    PartBuilder p(2);
    p.Box(0, {0, 0, 0}, {1, 1, 1});
    p.Box(1, {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    return p.Build("two");
  }
  // Scenery made as a scene loads, then the render system told it has.
  void LoadScenery() { render->SceneChanged(); }
  const CameraFrame& View() {
    frame = render->Collect();
    return frame->cameras[0];
  }
  // The batch of merged scenery (its instance stands for no one renderer).
  static const DrawBatch* Merged(const CameraFrame& c) {
    for (const DrawBatch& b : c.opaque)
      if (b.instances[0].renderer == nullptr) return &b;
    return nullptr;
  }
  std::shared_ptr<const RenderFrame> frame;
};

TEST_F(Batching, RepeatedModelsAreOneDrawEach) {
  MakeCamera({0, 0, -10});
  const auto soldier = TwoSlotMesh(), crate = TwoSlotMesh();
  for (int i = 0; i < 20; ++i) TwoSlots({static_cast<float>(i % 5) - 2, 0, 5.0f + i}, soldier);
  for (int i = 0; i < 5; ++i) TwoSlots({static_cast<float>(i) - 2, -1, 3}, crate);
  const CameraFrame& c = View();
  ASSERT_EQ(c.opaque.size(), 2u);
  EXPECT_EQ(c.opaque[0].mesh, crate) << "the nearest first";
  EXPECT_EQ(c.opaque[0].instances.size(), 5u);
  EXPECT_EQ(c.opaque[1].instances.size(), 20u);
  for (size_t i = 1; i < c.opaque[1].instances.size(); ++i)
    EXPECT_LE(c.opaque[1].instances[i - 1].distance, c.opaque[1].instances[i].distance);
  EXPECT_EQ(frame->drawCalls(), 3u) << "two batches and the sky";
  EXPECT_EQ(frame->itemCount(), 25u);
}

TEST_F(Batching, StaticSceneryIsMergedAtSceneLoadAndLooksAsItWould) {
  MakeCamera({0, 0, -10});
  std::vector<MeshRenderer*> parts;
  for (int i = 0; i < 6; ++i) {
    parts.push_back(TwoSlots({static_cast<float>(i) * 2 - 5, 0, 10}, TwoSlotMesh()));
    parts.back()->gameObject()->isStatic = true;
  }
  MeshRenderer* loose = MakeShape({0, 2, 8});
  LoadScenery();
  EXPECT_EQ(render->staticBatches().batchCount(), 1u);
  EXPECT_EQ(render->staticBatches().partCount(), 6u);
  EXPECT_TRUE(parts[0]->isStaticBatched());
  EXPECT_FALSE(loose->isStaticBatched());
  const CameraFrame& c = View();
  ASSERT_EQ(c.opaque.size(), 2u) << "the scenery in one draw, the loose box in another";
  const DrawBatch* merged = Merged(c);
  ASSERT_NE(merged, nullptr);
  ASSERT_EQ(merged->mesh->subMeshCount(), 12);
  // Each part keeps its own matrix and materials.
  const DrawInstance& all = merged->instances[0];
  for (int p = 0; p < 6; ++p) {
    const DrawSlot& s = c.slots[all.slots + static_cast<uint32_t>(p) * 2 + 1];
    EXPECT_EQ(s.part, static_cast<uint32_t>(p));
    EXPECT_EQ(s.material, parts[static_cast<size_t>(p)]->sharedMaterials()[1]);
    EXPECT_MAT_NEAR(frame->matrices[all.matrix + s.part],
                    parts[static_cast<size_t>(p)]->transform()->localToWorldMatrix(), 1e-6f);
  }
  EXPECT_TRUE(parts[3]->isVisible());
}

TEST_F(Batching, MergedPartsHideWhenOffAndLeaveWhenTheyNoLongerFit) {
  MakeCamera({0, 0, -10});
  std::vector<MeshRenderer*> parts;
  for (int i = 0; i < 3; ++i) {
    parts.push_back(TwoSlots({static_cast<float>(i) * 2 - 2, 0, 10}, TwoSlotMesh()));
    parts.back()->gameObject()->isStatic = true;
  }
  LoadScenery();
  auto slotOf = [&](const CameraFrame& c, int part) {
    const DrawBatch* merged = Merged(c);
    EXPECT_NE(merged, nullptr);
    return merged ? c.slots[merged->instances[0].slots + static_cast<uint32_t>(part) * 2]
                  : DrawSlot{};
  };
  parts[0]->gameObject()->SetActive(false);
  EXPECT_TRUE(slotOf(View(), 0).hidden);
  EXPECT_FALSE(slotOf(View(), 1).hidden);
  parts[0]->gameObject()->SetActive(true);
  EXPECT_FALSE(slotOf(View(), 0).hidden);

  // A texture on one part: it no longer fits the untextured batch and is drawn on its own.
  parts[1]->sharedMaterials()[0]->mainTexture = std::make_shared<Texture>();
  const CameraFrame& c = View();
  EXPECT_FALSE(parts[1]->isStaticBatched());
  ASSERT_EQ(c.opaque.size(), 2u);
  EXPECT_TRUE(slotOf(c, 1).hidden);

  Destroy(parts[2]->gameObject());
  world.Step(1.0 / 60);
  EXPECT_TRUE(slotOf(View(), 2).hidden);
  // With every merged part off or gone, the merged batch is left out.
  parts[0]->gameObject()->SetActive(false);
  const CameraFrame& d = View();
  ASSERT_EQ(d.opaque.size(), 1u) << "only the textured part, alone";
  EXPECT_EQ(d.opaque[0].instances[0].renderer, parts[1]);
}

TEST_F(Batching, StaticScenerySwitchedOnAfterTheLoadIsMergedOnce) {
  MakeCamera({0, 0, -10});
  GameObject* field = GameObject::Create("Field");
  std::vector<MeshRenderer*> parts;
  for (int i = 0; i < 3; ++i) {
    parts.push_back(TwoSlots({static_cast<float>(i) * 2 - 2, 0, 10}, TwoSlotMesh()));
    parts.back()->gameObject()->isStatic = true;
    parts.back()->transform()->SetParent(field->transform(), true);
  }
  field->SetActive(false);  // a battlefield the scene shows only once it has started
  LoadScenery();
  EXPECT_EQ(render->staticBatches().partCount(), 0u);
  field->SetActive(true);
  const CameraFrame& c = View();
  EXPECT_EQ(render->staticBatches().partCount(), 3u);
  EXPECT_TRUE(parts[2]->isStaticBatched());
  ASSERT_EQ(c.opaque.size(), 1u) << "the field in one draw";
  // Static scenery that cannot be merged is looked at once, not merged again every frame.
  MeshRenderer* glass = TwoSlots({0, 3, 10}, TwoSlotMesh());
  glass->sharedMaterials()[1]->transparent = true;
  glass->gameObject()->isStatic = true;
  glass->gameObject()->SetActive(false);
  glass->gameObject()->SetActive(true);
  const auto merged = Merged(View())->mesh;
  EXPECT_FALSE(glass->isStaticBatched());
  EXPECT_EQ(Merged(View())->mesh, merged);
  // A merged part switched off and on again stays merged.
  parts[0]->gameObject()->SetActive(false);
  parts[0]->gameObject()->SetActive(true);
  EXPECT_EQ(Merged(View())->mesh, merged);
  EXPECT_EQ(render->staticBatches().partCount(), 3u);
}

// Merged scenery sends only the pieces a view can show: a large terrain is cut into cells of
// its ground. Every triangle that reaches into the view is drawn.
TEST_F(Batching, MergedSceneryDrawsOnlyThePiecesAViewCanShow) {
  TerrainShape shape = TerrainShape::For(TerrainStyle::Desert);
  shape.size = 240;
  shape.resolution = 97;
  Models::Terrain(Terrain::Generate(shape, 3), TerrainStyle::Desert)->isStatic = true;
  for (int i = 0; i < 4; ++i) {
    MeshRenderer* ball = MakeShape({i * 6.0f - 9, 3, 20}, PrimitiveType::Sphere);
    ball->transform()->SetLocalScale({4, 4, 4});
    ball->gameObject()->isStatic = true;
  }
  Camera* cam = MakeCamera({0, 0, 0});
  LoadScenery();
  struct Case {
    Vector3 at, euler;
    float ground;  // the most of it drawn, as a share of its triangles
  };
  const Case cases[] = {
      {{0, 6, -20}, {10, 0, 0}, 0.5f},         // over the ground, facing the balls
      {{-110, 30, -110}, {20, 45, 0}, 0.95f},  // from a corner across the whole field
      {{0, 3, 20}, {0, 90, 0}, 0.5f},          // between two balls, close by
      {{0, 60, 0}, {90, 0, 0}, 0.5f},          // looking straight down
      {{0, 8, 60}, {-5, 180, 0}, 0.7f},        // from behind the balls
  };
  for (const Case& c : cases) {
    cam->transform()->SetPositionAndRotation(c.at, Quaternion::Euler(c.euler.x, c.euler.y, 0));
    const CameraFrame& view = View();
    const CameraCull cull(*cam, view.projection * view.view, view.position);
    for (const DrawBatch& b : view.opaque) {
      if (b.instances[0].renderer != nullptr) continue;
      const Mesh& mesh = *b.mesh;
      const auto& idx = mesh.triangles();
      std::vector<bool> sent(idx.size() / 3, false);
      for (const DrawRange& r : b.ranges)
        for (uint32_t t = r.start / 3; t < (r.start + r.count) / 3; ++t) sent[t] = true;
      size_t drawn = 0, missing = 0;
      for (int k = 0; k < mesh.subMeshCount(); ++k) {
        const Mesh::SubMesh& sm = mesh.subMeshes()[static_cast<size_t>(k)];
        const DrawSlot& slot = view.slots[b.instances[0].slots + static_cast<uint32_t>(k)];
        const Matrix4x4& m = frame->matrices[b.instances[0].matrix + slot.part];
        for (uint32_t t = sm.indexStart / 3; t < (sm.indexStart + sm.indexCount) / 3; ++t) {
          const Vector3 a = m.MultiplyPoint3x4(mesh.vertices()[idx[t * 3]]);
          const Vector3 p = m.MultiplyPoint3x4(mesh.vertices()[idx[t * 3 + 1]]);
          const Vector3 q = m.MultiplyPoint3x4(mesh.vertices()[idx[t * 3 + 2]]);
          Bounds box(a, Vector3{});
          box.Encapsulate(p);
          box.Encapsulate(q);
          drawn += sent[t];
          missing += cull.Touches(box) && !sent[t];
        }
      }
      const char* what = b.texture ? "ground" : "balls";
      const float share = static_cast<float>(drawn) / static_cast<float>(idx.size() / 3);
      EXPECT_EQ(missing, 0u) << what << " from " << c.at.x << "," << c.at.y << "," << c.at.z;
      if (b.texture) {
        EXPECT_LE(share, c.ground) << "from " << c.at.x << "," << c.at.y << "," << c.at.z;
      }
    }
  }
}

TEST_F(Batching, LevelsOfDetailGoBySizeOnScreen) {
  Camera* cam = MakeCamera({0, 0, 0});
  GameObject* model = GameObject::Create("Model");
  MeshRenderer* detailed = MakeShape({0, 0, 0});
  MeshRenderer* coarse = MakeShape({0, 0, 0}, PrimitiveType::Sphere);
  detailed->transform()->SetParent(model->transform(), false);
  coarse->transform()->SetParent(model->transform(), false);
  auto* group = model->AddComponent<LODGroup>();
  group->SetLODs({{0.3f, {detailed}}, {0.05f, {coarse}}});
  EXPECT_NEAR(group->size, 1.0f, 1e-4f) << "measured from the renderers";
  // A 1 m box at d metres takes 1 / (2 d tan 30°) of the view's height.
  auto drawnAt = [&](float d) {
    model->transform()->SetPosition({0, 0, d});
    return Batching::View().instanceCount() == 0
               ? nullptr
               : frame->cameras[0].opaque[0].instances[0].renderer;
  };
  EXPECT_EQ(drawnAt(2), detailed);
  EXPECT_EQ(group->currentLOD(), 0);
  EXPECT_EQ(drawnAt(5), coarse);  // 0.17 of the view
  EXPECT_EQ(group->currentLOD(), 1);
  EXPECT_TRUE(coarse->isVisible());
  EXPECT_FALSE(detailed->isVisible());
  EXPECT_EQ(drawnAt(20), nullptr) << "0.04: too small to draw";
  EXPECT_EQ(group->currentLOD(), -1);
  cam->fieldOfView = 10;  // a narrow view makes it big again
  EXPECT_EQ(drawnAt(20), coarse);
  model->transform()->SetPosition({0, 0, -20});
  View();
  EXPECT_EQ(group->currentLOD(), -1) << "behind the camera: not drawn at any level";
}

TEST_F(Batching, LayersHaveCullDistances) {
  Camera* cam = MakeCamera({0, 0, 0});
  cam->layerCullDistances[4] = 30;
  MeshRenderer* nearProp = MakeShape({0, 0, 20}, PrimitiveType::Cube, 4);
  MakeShape({0, 0, 40}, PrimitiveType::Cube, 4);
  MeshRenderer* farWall = MakeShape({0, 0, 40});
  const CameraFrame& c = View();
  ASSERT_EQ(c.opaque.size(), 1u);
  ASSERT_EQ(c.opaque[0].instances.size(), 2u);
  EXPECT_EQ(c.opaque[0].instances[0].renderer, nearProp);
  EXPECT_EQ(c.opaque[0].instances[1].renderer, farWall) << "other layers to the far plane";
}

}  // namespace
}  // namespace engine::test
