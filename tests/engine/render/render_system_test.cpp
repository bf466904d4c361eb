// Frame collection: which cameras draw in which order, what each one sees (layers, view,
// enabled state), a slot per sub-mesh, blended surfaces last, lights and scene settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/light.h"
#include "render_test_support.h"

namespace engine::test {
namespace {

// Places cameras, shapes and lights in the fixture's world, collects a frame and compares its
// plain data with what was placed; the null backend means no pixels are checked. Drawn flattens a
// camera's batches into a list of renderers for comparing order, and Has asks only for membership.
// Tests call Collect directly, except where submission or frame lifetime matters: those go through
// World::Step, which also hands the frame to the backend. Render settings are static, so the
// fixture resets them before and after its tests.
class RenderSystemTest : public RenderWorld {
 protected:
  // Every instance's renderer, batch by batch, opaque then blended.
  static std::vector<const Renderer*> Drawn(const CameraFrame& c) {
    // A renderer is listed once per instance, so one whose sub-meshes are drawn separately, or
    // that has both solid and blended slots, appears more than once.
    std::vector<const Renderer*> out;
    for (const auto* pass : {&c.opaque, &c.transparent})
      for (const DrawBatch& b : *pass)
        for (const DrawInstance& i : b.instances) out.push_back(i.renderer);
    return out;
  }
  static bool Has(const CameraFrame& c, const Renderer* r) {
    const auto d = Drawn(c);
    return std::find(d.begin(), d.end(), r) != d.end();
  }
};

TEST_F(RenderSystemTest, TwoCamerasInDepthOrderEachSeeTheirLayers) {
  Camera* world3d = MakeCamera({0, 0, 0});
  world3d->depth = 5;
  Camera* overlay = MakeCamera({0, 0, 0});
  overlay->depth = -1;
  // Layer 8 alone, where only the marker is placed. With depth -1 against 5 this camera also comes
  // first, although it was created second.
  overlay->cullingMask = 1 << 8;
  overlay->clearFlags = CameraClearFlags::Depth;
  MeshRenderer* ground = MakeShape({0, 0, 10});
  MeshRenderer* marker = MakeShape({1, 0, 6}, PrimitiveType::Cube, 8);
  MeshRenderer* behind = MakeShape({0, 0, -10});
  MeshRenderer* hidden = MakeShape({0, 0, 20}, PrimitiveType::Cube, 3);
  // Every layer but 3, so the marker on layer 8 is seen by both cameras.
  world3d->cullingMask = ~(1 << 3);

  const auto frame = render->Collect();
  ASSERT_EQ(frame->cameras.size(), 2u);
  const CameraFrame& first = frame->cameras[0];
  const CameraFrame& second = frame->cameras[1];
  EXPECT_EQ(first.camera, overlay);
  EXPECT_EQ(first.clearFlags, CameraClearFlags::Depth);
  EXPECT_EQ(Drawn(first), (std::vector<const Renderer*>{marker}));
  EXPECT_EQ(second.camera, world3d);
  // Nearest first: the marker at 6 before the ground at 10; nothing behind or on layer 3.
  EXPECT_EQ(Drawn(second), (std::vector<const Renderer*>{marker, ground}));
  EXPECT_FALSE(Has(second, behind));
  EXPECT_FALSE(Has(second, hidden));
  ASSERT_EQ(second.opaque.size(), 1u) << "one cube mesh, one batch";
  // Both cubes use the shared primitive mesh and so share a batch, despite having separate
  // materials. Instance 1 is the ground, the farther of the two; its matrix field is an index into
  // the frame's matrices, not a matrix.
  EXPECT_MAT_NEAR(frame->matrices[second.opaque[0].instances[1].matrix],
                  ground->transform()->localToWorldMatrix(), 1e-6f);
  EXPECT_MAT_NEAR(second.view, world3d->worldToCameraMatrix(), 1e-6f);
  EXPECT_MAT_NEAR(second.projection, world3d->projectionMatrix(), 1e-6f);
  // One instance for the overlay and two for the main view: the marker counts once per camera that
  // sees it.
  EXPECT_EQ(frame->itemCount(), 3u);

  EXPECT_TRUE(ground->isVisible());
  EXPECT_TRUE(marker->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_EQ(Camera::current(), world3d);  // its picture is on top

  // With the frustum test off, the cube at z = -10 is collected although it lies behind the
  // camera. Visibility follows the latest Collect, so isVisible turns true only after the call
  // below.
  render->frustumCulling = false;
  EXPECT_TRUE(Has(render->Collect()->cameras[1], behind));
  EXPECT_TRUE(behind->isVisible());
}

TEST_F(RenderSystemTest, EqualDepthsKeepTheOrderCamerasWereEnabled) {
  Camera* a = MakeCamera({0, 0, 0});
  Camera* b = MakeCamera({0, 0, 0});
  Camera* c = MakeCamera({0, 0, 0});
  // Created last but drawn first. The other two tie at the default depth, so the sort has to be
  // stable to keep a ahead of b.
  c->depth = -3;
  const auto frame = render->Collect();
  ASSERT_EQ(frame->cameras.size(), 3u);
  EXPECT_EQ(frame->cameras[0].camera, c);
  EXPECT_EQ(frame->cameras[1].camera, a);
  EXPECT_EQ(frame->cameras[2].camera, b);
}

TEST_F(RenderSystemTest, OnlyEnabledThingsWithSomethingToDrawAreCollected) {
  Camera* on = MakeCamera({0, 0, 0});
  Camera* off = MakeCamera({0, 0, 0});
  off->SetEnabled(false);
  // The shapes from here on stand at one spot in plain view, so only the state changed on each can
  // keep it out of the frame.
  MeshRenderer* shown = MakeShape({0, 0, 5});
  MeshRenderer* disabled = MakeShape({0, 0, 5});
  disabled->SetEnabled(false);
  MeshRenderer* inactive = MakeShape({0, 0, 5});
  inactive->gameObject()->SetActive(false);
  MeshRenderer* bare = MakeShape({0, 0, 5});
  // No material slots at all, which leaves nothing to paint the mesh with.
  bare->SetSharedMaterials({});
  MeshRenderer* empty = MakeShape({0, 0, 5});
  empty->GetComponent<MeshFilter>()->sharedMesh = Mesh::Create("nothing");
  GameObject* noFilter = GameObject::Create("no filter");
  noFilter->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(Color::red));

  const auto frame = render->Collect();
  ASSERT_EQ(frame->cameras.size(), 1u);
  EXPECT_EQ(frame->cameras[0].camera, on);
  EXPECT_EQ(Drawn(frame->cameras[0]), (std::vector<const Renderer*>{shown}));
}

TEST_F(RenderSystemTest, EachMaterialSlotPaintsItsSubMesh) {
  MakeCamera({0, 0, -5});
  auto mesh = Primitives::Box();
  // A copy of the full index list, needed because the next line overwrites sub-mesh 0 while the
  // one after still reads from index 18 on.
  const auto all = mesh->GetTriangles(0);
  mesh->SetTriangles({all.begin(), all.begin() + 18}, 0);
  mesh->SetTriangles({all.begin() + 18, all.end()}, 1);
  mesh->SetSubMeshCount(3);  // the third stays empty
  MeshRenderer* r = MakeShape({0, 0, 0});
  r->GetComponent<MeshFilter>()->sharedMesh = mesh;
  auto a = Material::Create(Color::red), b = Material::Create(Color::blue),
       green = Material::Create(Color::green);
  r->SetSharedMaterials({a, b, green, a});  // a fourth slot has no sub-mesh

  auto frame = render->Collect();
  const CameraFrame* c = &frame->cameras[0];
  ASSERT_EQ(c->opaque.size(), 1u) << "untextured slots: the whole mesh in one draw";
  EXPECT_EQ(c->opaque[0].subMesh, DrawBatch::kWholeMesh);
  // An instance stores where its run begins in the camera's slot table; sub-mesh i reads entry
  // first + i. The run is three long here: the empty third sub-mesh still gets an entry, the
  // fourth material gets none.
  const uint32_t first = c->opaque[0].instances[0].slots;
  ASSERT_EQ(c->slots.size(), first + 3u) << "a slot per sub-mesh";
  EXPECT_EQ(c->slots[first].material, a);
  EXPECT_EQ(c->slots[first + 1].material, b);
  EXPECT_FALSE(c->slots[first + 1].hidden);

  r->SetSharedMaterials({nullptr, b});  // an empty slot draws nothing
  // Replacing frame may free the old one that c points into, so c has to be taken again after
  // every Collect.
  frame = render->Collect();
  c = &frame->cameras[0];
  ASSERT_EQ(c->opaque.size(), 1u);
  // A missing material does not split the draw: the mesh still goes out whole, and the hidden flag
  // in its slot leaves that part out.
  EXPECT_TRUE(c->slots[c->opaque[0].instances[0].slots].hidden);
  EXPECT_FALSE(c->slots[c->opaque[0].instances[0].slots + 1].hidden);

  // Slots that sample different textures take a draw each.
  auto ta = std::make_shared<Texture>(), tb = std::make_shared<Texture>();
  a->mainTexture = ta;
  b->mainTexture = tb;
  r->SetSharedMaterials({a, b});
  frame = render->Collect();
  c = &frame->cameras[0];
  // A batch carries a single texture, so two textures force two batches, each limited to its own
  // sub-mesh instead of kWholeMesh.
  ASSERT_EQ(c->opaque.size(), 2u);
  EXPECT_EQ(c->opaque[0].subMesh, 0);
  EXPECT_EQ(c->opaque[0].texture, ta);
  EXPECT_EQ(c->opaque[1].subMesh, 1);
  EXPECT_EQ(c->opaque[1].texture, tb);
}

TEST_F(RenderSystemTest, BlendedSurfacesComeAfterOpaqueOnesFarthestFirst) {
  MakeCamera({0, 0, 0});
  auto glass = Material::Create({0.5f, 0.7f, 1.0f, 0.4f}, "glass");
  glass->transparent = true;
  MeshRenderer* near = MakeShape({0, 0, 4});
  MeshRenderer* far = MakeShape({0, 0, 30});
  MeshRenderer* wall = MakeShape({0, 0, 50});
  near->SetSharedMaterial(glass);
  far->SetSharedMaterial(glass);
  const auto frame = render->Collect();
  const CameraFrame& c = frame->cameras[0];
  // The wall at 50 leads because it is opaque. The glass then goes back to front, 30 before 4,
  // since blending mixes each surface with what is already drawn behind it.
  EXPECT_EQ(Drawn(c), (std::vector<const Renderer*>{wall, far, near}));
  ASSERT_EQ(c.transparent.size(), 2u) << "a blended surface is a draw of its own";

  // One renderer with a solid slot and a glass one lands in both lists.
  auto mesh = Primitives::Box();
  const auto all = mesh->GetTriangles(0);
  // Two triangles stay solid and the rest of the box becomes glass.
  mesh->SetTriangles({all.begin(), all.begin() + 6}, 0);
  mesh->SetTriangles({all.begin() + 6, all.end()}, 1);
  MeshRenderer* canopy = MakeShape({0, 0, 10});
  canopy->GetComponent<MeshFilter>()->sharedMesh = mesh;
  canopy->SetSharedMaterials({Material::Create(Color::gray), glass});
  const auto again = render->Collect();
  const CameraFrame& d = again->cameras[0];
  // The canopy has a mesh of its own and cannot join the wall's batch; at 10 against 50 it is also
  // the nearer and comes first.
  ASSERT_EQ(d.opaque.size(), 2u);
  EXPECT_EQ(d.opaque[0].instances[0].renderer, canopy);
  EXPECT_TRUE(d.slots[d.opaque[0].instances[0].slots + 1].hidden) << "its glass is not opaque";
  ASSERT_EQ(d.transparent.size(), 3u);
  // Farthest first gives 30, 10, 4, which puts the canopy's glass between far and near.
  EXPECT_EQ(d.transparent[1].instances[0].renderer, canopy);
  EXPECT_EQ(d.transparent[1].subMesh, 1);
}

TEST_F(RenderSystemTest, FramesCarryLightsAndTheSceneSettingsOfTheirMoment) {
  MakeCamera({0, 0, 0});
  GameObject* sunObject = GameObject::Create("Sun");
  sunObject->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
  auto* sun = sunObject->AddComponent<Light>();
  sun->color = Color::yellow;
  sun->intensity = 1.2f;
  GameObject* lampObject = GameObject::Create("Lamp");
  lampObject->transform()->SetPosition({3, 1, 4});
  auto* lamp = lampObject->AddComponent<Light>();
  lamp->type = LightType::Point;
  lamp->range = 6;
  GameObject::Create("Off")->AddComponent<Light>()->SetEnabled(false);
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogEndDistance = 120;
  RenderSettings::skyTopColor = Color::blue;

  const auto frame = render->Collect();
  // The disabled third light is left out, and the other two stand in the order they were created.
  ASSERT_EQ(frame->lights.size(), 2u);
  EXPECT_EQ(frame->lights[0].type, LightType::Directional);
  // A directional light shines along its transform's forward axis.
  EXPECT_VEC_NEAR(frame->lights[0].direction, sunObject->transform()->forward(), 1e-6f);
  EXPECT_EQ(frame->lights[0].color, Color::yellow);
  EXPECT_FLOAT_EQ(frame->lights[0].intensity, 1.2f);
  EXPECT_EQ(frame->lights[1].type, LightType::Point);
  EXPECT_VEC_NEAR(frame->lights[1].position, (Vector3{3, 1, 4}), 1e-6f);
  EXPECT_FLOAT_EQ(frame->lights[1].range, 6);
  EXPECT_TRUE(frame->environment.fog);
  EXPECT_EQ(frame->environment.fogMode, FogMode::Linear);
  EXPECT_FLOAT_EQ(frame->environment.fogEndDistance, 120);
  EXPECT_EQ(frame->environment.skyTopColor, Color::blue);
  EXPECT_EQ(frame->screenWidth, 800);
  EXPECT_EQ(frame->screenHeight, 600);

  RenderSettings::fog = false;
  // The environment is captured by value at Collect, so later changes to the static settings reach
  // new frames only.
  EXPECT_TRUE(frame->environment.fog);  // an old frame keeps its settings
  EXPECT_FALSE(render->Collect()->environment.fog);
}

TEST_F(RenderSystemTest, FogFactorFollowsTheMode) {
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 30;
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(5), 0);
  // Linear fog is the share of the way from start to end: (20 - 10) / (30 - 10) = 0.5. Distances
  // before the start clamp to 0 and those past the end to 1.
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(20), 0.5f);
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(40), 1);
  RenderSettings::fogMode = FogMode::Exponential;
  RenderSettings::fogDensity = 0.1f;
  // Density times distance is 0.1 * 10 = 1, hence exp(-1).
  EXPECT_NEAR(RenderSettings::FogFactor(10), 1 - std::exp(-1.0f), 1e-6f);
  RenderSettings::fogMode = FogMode::ExponentialSquared;
  // Here the product is squared: (0.1 * 20)^2 = 4, hence exp(-4).
  EXPECT_NEAR(RenderSettings::FogFactor(20), 1 - std::exp(-4.0f), 1e-6f);
  RenderSettings::fog = false;
  EXPECT_EQ(RenderSettings::FogFactor(1000), 0);
}

TEST_F(RenderSystemTest, ViewportsAreClippedAndEmptyOnesDrawNothing) {
  Camera* half = MakeCamera({0, 0, 0});
  // Spans x from 0.5 to 1.5 and y from -0.25 to 0.5. Cut to the unit square, that leaves 0.5 to 1
  // and 0 to 0.5, so both sides end up 0.5 long.
  half->rect = {0.5f, -0.25f, 1.0f, 0.75f};
  Camera* none = MakeCamera({0, 0, 0});
  // Zero width: the camera keeps its entry in the frame but collects no batches, even though the
  // cube is in front of it.
  none->rect = {0.2f, 0.2f, 0.0f, 0.5f};
  MakeShape({0, 0, 5});
  const auto frame = render->Collect();
  ASSERT_EQ(frame->cameras.size(), 2u);
  const Rect v = frame->cameras[0].viewport;
  EXPECT_FLOAT_EQ(v.x, 0.5f);
  EXPECT_FLOAT_EQ(v.y, 0.0f);
  EXPECT_FLOAT_EQ(v.width, 0.5f);
  EXPECT_FLOAT_EQ(v.height, 0.5f);
  EXPECT_EQ(frame->cameras[0].opaque.size(), 1u);
  EXPECT_TRUE(frame->cameras[1].opaque.empty());
}

TEST_F(RenderSystemTest, EveryStepHandsOneFrameToTheBackendThatOutlivesItsObjects) {
  MakeCamera({0, 0, 0});
  MeshRenderer* r = MakeShape({0, 0, 5});
  auto mesh = Primitives::Box();
  r->GetComponent<MeshFilter>()->sharedMesh = mesh;
  // Watches the mesh without owning it. Once the local handle is dropped, only the filter and the
  // frames that drew the mesh are left to keep it alive.
  std::weak_ptr<Mesh> watch = mesh;
  mesh.reset();
  world.Step(1.0 / 60);
  world.Step(1.0 / 60);
  EXPECT_EQ(backend->submitted(), 2);
  // Holding on to the second frame is what keeps its mesh alive through the destroy and the two
  // later steps.
  const auto kept = render->lastFrame();
  EXPECT_EQ(kept->number, 2u);
  Destroy(r->gameObject());
  world.Step(1.0 / 60);  // still drawn this frame: destroys land at its end
  world.Step(1.0 / 60);
  // The old frame still holds the mesh; the new one has nothing to draw.
  EXPECT_FALSE(watch.expired());
  ASSERT_EQ(kept->cameras[0].opaque.size(), 1u);
  EXPECT_EQ(kept->cameras[0].opaque[0].mesh.get(), watch.lock().get());
  EXPECT_EQ(kept->drawCalls(), 2u) << "the box and the sky";
  EXPECT_TRUE(render->lastFrame()->cameras[0].opaque.empty());
  EXPECT_EQ(RenderSystem::Current(), render);
  // Ensure finds the system the fixture already added to this world instead of adding another.
  EXPECT_EQ(&RenderSystem::Ensure(world), render);
}

// Uses a bare World and not the fixture, which would already have added a render system.
TEST(RenderSystemEnsure, AddsTheNullBackendOnce) {
  World w;
  // Also requires that systems from worlds of earlier tests no longer count as current.
  EXPECT_EQ(RenderSystem::Current(), nullptr);
  RenderSystem& s = RenderSystem::Ensure(w);
  EXPECT_EQ(&RenderSystem::Ensure(w), &s);
  EXPECT_NE(dynamic_cast<NullRenderBackend*>(&s.backend()), nullptr);
  w.Step(1.0 / 60);
  EXPECT_EQ(static_cast<NullRenderBackend&>(s.backend()).submitted(), 1);
  // A world without cameras still produces a frame and submits it; the frame is merely empty.
  EXPECT_TRUE(s.lastFrame()->cameras.empty());
}

}  // namespace
}  // namespace engine::test
