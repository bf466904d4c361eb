// Renderers: material slots (shared, own copies, swapping one slot), template copies, mesh
// copies and world bounds.
#include <gtest/gtest.h>

#include "render_test_support.h"

namespace engine::test {
namespace {

// Checks which materials a MeshRenderer hands out, how its bounds follow the object, and when it
// is listed as enabled. The fixture holds three shared materials, and TwoSlotRenderer puts two of
// them on a cube, so the tests can tell a shared material from a copy by comparing pointers.
// Reading through materials() or material() turns the slots into the renderer's own copies, while
// sharedMaterials() shows what the slots hold without copying.
class RendererTest : public RenderWorld {
 protected:
  MeshRenderer* TwoSlotRenderer() {
    GameObject* go = GameObject::Create("Soldier");
    go->AddComponent<MeshFilter>(Primitives::Get(PrimitiveType::Cube));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({uniformA, gearA});
    return r;
  }
  std::shared_ptr<Material> uniformA = Material::Create(Color::green, "uniform A");
  std::shared_ptr<Material> gearA = Material::Create(Color::black, "gear A");
  std::shared_ptr<Material> uniformB = Material::Create(Color::red, "uniform B");
};

TEST_F(RendererTest, SwappingOneSlotKeepsTheOthers) {
  MeshRenderer* r = TwoSlotRenderer();
  // Read the slots, replace one, write them back: what a costume or weapon finish does.
  Renderer::MaterialList mats = r->materials();
  ASSERT_EQ(mats.size(), 2u);
  // materials() has already replaced the slots with own copies, so this is the renderer's copy of
  // gearA. Writing the list back must keep this very pointer.
  const std::shared_ptr<Material> ownGear = mats[1];
  mats[0] = uniformB;
  r->SetMaterials(mats);
  EXPECT_EQ(r->sharedMaterials()[0], uniformB);
  EXPECT_EQ(r->sharedMaterials()[1], ownGear);
  // Setting a slot past the end grows the list: slot 3 of a two-slot renderer gives four slots,
  // and the skipped slot 2 is null. The negative index further down changes nothing.
  r->SetMaterial(3, uniformA);
  EXPECT_EQ(r->materialCount(), 4);
  EXPECT_EQ(r->sharedMaterials()[2], nullptr);
  EXPECT_EQ(r->sharedMaterials()[3], uniformA);
  r->SetMaterial(-1, uniformA);
  EXPECT_EQ(r->materialCount(), 4);
}

TEST_F(RendererTest, OwnMaterialsAreCopiesMadeOnce) {
  MeshRenderer* a = TwoSlotRenderer();
  MeshRenderer* b = TwoSlotRenderer();
  const Renderer::MaterialList own = a->materials();
  EXPECT_NE(own[0], uniformA);
  EXPECT_EQ(own[0]->color, Color::green);
  EXPECT_EQ(own[0]->name, "uniform A");
  // Asking again gives the same copies; tinting them leaves the asset and b alone.
  EXPECT_EQ(a->materials()[0], own[0]);
  a->material()->color = Color::yellow;
  EXPECT_EQ(own[0]->color, Color::yellow);
  EXPECT_EQ(uniformA->color, Color::green);
  EXPECT_EQ(b->sharedMaterial(), uniformA);
  // A slot given a shared material again is copied again on the next request.
  a->SetSharedMaterial(uniformA);
  EXPECT_NE(a->materials()[0], uniformA);
  EXPECT_NE(a->materials()[0], own[0]);
}

TEST_F(RendererTest, TemplateCopiesShareMaterialsButNotOwnership) {
  MeshRenderer* r = TwoSlotRenderer();
  r->castShadows = false;
  // Making the own copies before Instantiate matters: the new renderer then starts with pointers
  // to the source's copies, not to uniformA and gearA.
  const auto own = r->materials();
  GameObject* copy = Instantiate(r->gameObject());
  auto* c = copy->GetComponent<MeshRenderer>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->castShadows);
  EXPECT_EQ(c->sharedMaterials(), own);
  EXPECT_NE(c->materials()[0], own[0]);  // the copy makes its own on request
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, Primitives::Get(PrimitiveType::Cube));
  EXPECT_EQ(Renderer::Enabled().size(), 2u);
}

TEST_F(RendererTest, MeshFilterCopiesTheMeshBeforeEditing) {
  auto shared = Primitives::Box();
  GameObject* one = GameObject::Create("one");
  GameObject* two = GameObject::Create("two");
  auto* f1 = one->AddComponent<MeshFilter>(shared);
  auto* f2 = two->AddComponent<MeshFilter>(shared);
  // The first mesh() call makes f1's copy and later calls return it, so emptying it must leave the
  // shared box with its 24 vertices.
  std::shared_ptr<Mesh> own = f1->mesh();
  EXPECT_NE(own, shared);
  EXPECT_EQ(f1->mesh(), own);
  own->SetVertices({});
  EXPECT_EQ(shared->vertexCount(), 24);
  EXPECT_EQ(f2->sharedMesh, shared);
}

TEST_F(RendererTest, BoundsFollowTheObjectInTheWorld) {
  MeshRenderer* r = MakeShape({10, 0, 0});
  r->transform()->SetLocalScale({2, 4, 6});
  // A quarter turn about y swaps the x and z extents, so the scale 2, 4, 6 becomes a world size of
  // 6, 4, 2.
  r->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  const Bounds b = r->bounds();
  EXPECT_VEC_NEAR(b.center, (Vector3{10, 0, 0}), 1e-5f);
  EXPECT_VEC_NEAR(b.size(), (Vector3{6, 4, 2}), 1e-4f);
  // Without a mesh the bounds shrink to zero size instead of keeping the last box.
  r->GetComponent<MeshFilter>()->sharedMesh = nullptr;
  EXPECT_VEC_NEAR(r->bounds().size(), Vector3::zero, 1e-6f);
}

TEST_F(RendererTest, OnlyEnabledRenderersInTheActiveHierarchyAreListed) {
  MeshRenderer* a = MakeShape({0, 0, 0});
  MeshRenderer* b = MakeShape({0, 0, 0});
  EXPECT_EQ(Renderer::Enabled().size(), 2u);
  a->SetEnabled(false);
  EXPECT_EQ(Renderer::Enabled(), (std::vector<Renderer*>{b}));
  b->gameObject()->SetActive(false);
  EXPECT_TRUE(Renderer::Enabled().empty());
  a->SetEnabled(true);
  b->gameObject()->SetActive(true);
  EXPECT_EQ(Renderer::Enabled().size(), 2u);
  Destroy(a->gameObject());
  // A frame runs between Destroy and the check, so the test asks only that the renderer is gone by
  // then.
  world.Step(1.0 / 60);
  EXPECT_EQ(Renderer::Enabled(), (std::vector<Renderer*>{b}));
}

}  // namespace
}  // namespace engine::test
