/*
 * Checks how colliders and bodies join and leave the simulation as scenes load and worlds end, and
 * how child colliders belong to the body above them. BuildRestingScene gives both loads the same
 * object names, so the crate has to be looked up again after the second. Counts of Bullet objects
 * and of callbacks then show whether anything of the old scene still takes part.
 */
#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace engine::testing {
namespace {

using LifecycleTest = PhysicsTest;

// A scene with a slab and a crate resting on it, built the way scene loads build.
void BuildRestingScene(World& w, const char* name) {
  w.BeginScene(name, -1);
  GameObject* ground = GameObject::Create("ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
  GameObject* crate = GameObject::Create("crate");
  crate->transform()->SetPosition({0, 0.5f, 0});
  crate->AddComponent<BoxCollider>();
  crate->AddComponent<Rigidbody>();
  crate->AddComponent<CallbackLog>();
  w.EndScene();
}

TEST_F(LifecycleTest, ASceneLoadTakesTheOldCollidersOutMidContact) {
  BuildRestingScene(world, "first");
  Steps(5);
  PhysicsSystem* physics = PhysicsSystem::Find();
  ASSERT_NE(physics, nullptr);
  EXPECT_EQ(physics->bulletObjectCount(), 2);
  auto* firstLog = GameObject::Find("crate")->GetComponent<CallbackLog>();
  EXPECT_EQ(firstLog->Count("collision enter"), 1);

  // firstLog belongs to the first scene and must not be read after this load; the new crate is
  // looked up by name.
  BuildRestingScene(world, "second");
  Steps(5);
  EXPECT_EQ(physics->bulletObjectCount(), 2);  // only the new scene's
  auto* secondLog = GameObject::Find("crate")->GetComponent<CallbackLog>();
  EXPECT_EQ(secondLog->Count("collision enter"), 1);
  EXPECT_EQ(secondLog->Count("collision exit"), 0);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down, hit));
  EXPECT_EQ(hit.collider->gameObject(), GameObject::Find("crate"));
}

TEST_F(LifecycleTest, WakeOrderDoesNotMatterInsideAScene) {
  // Children and the body woken in any order end up as one body.
  world.BeginScene("order", -1);
  GameObject* root = GameObject::Create("root");
  root->transform()->SetPosition({0, 5, 0});
  GameObject* child = GameObject::Create("child", root->transform());
  child->AddComponent<SphereCollider>();
  root->AddComponent<Rigidbody>();
  world.EndScene();
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, Vector3::down, hit));
  // Only the child has a collider, so getting the root's body back shows that the two were joined
  // although the sphere was added before the body.
  EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>());
  EXPECT_LT(root->transform()->position().y, 5);  // falling, child and all
  EXPECT_NEAR(child->transform()->position().y, root->transform()->position().y, 1e-5f);
}

TEST_F(LifecycleTest, OneChildOfABodyCanIgnoreWhatItsSiblingStillTouches) {
  GameObject* ground = Place("ground", {0, -0.5f, 0});
  auto* slab = ground->AddComponent<BoxCollider>();
  slab->SetSize({20, 1, 20});
  GameObject* root = Place("root", {0, 1.2f, 0});
  // The one box that bears weight sits 2 to the side, so without this the body would tip over.
  root->AddComponent<Rigidbody>()->SetFreezeRotation(true);
  GameObject* left = GameObject::Create("left", root->transform());
  left->transform()->SetLocalPosition({-2, -0.5f, 0});  // hangs lower: it would hold the body up
  auto* leftBox = left->AddComponent<BoxCollider>();
  auto* leftLog = left->AddComponent<CallbackLog>();
  GameObject* right = GameObject::Create("right", root->transform());
  right->transform()->SetLocalPosition({2, 0, 0});
  right->AddComponent<BoxCollider>();
  auto* rightLog = right->AddComponent<CallbackLog>();
  Physics::IgnoreCollision(leftBox, slab);
  Steps(40);
  EXPECT_EQ(leftLog->Count("collision enter"), 0);
  EXPECT_EQ(rightLog->Count("collision enter"), 1);
  // Were the left box solid, its bottom at root - 1 would stop the root at 1.0; the right one,
  // with its bottom at root - 0.5, stops it at 0.5.
  EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.02f);  // held up by the right box alone
}

TEST_F(LifecycleTest, CollidersOutliveNoWorld) {
  // A world torn down with live pairs, then a fresh one, leave nothing behind.
  {
    World local;
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    GameObject* crate = GameObject::Create("crate");
    // The slab stays centred at the origin with its top at 0.5, so the crate touches it from the
    // start and the pair is live when the block ends.
    crate->transform()->SetPosition({0, 1, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    for (int i = 0; i < 10; ++i) local.Step(0.02f);
  }
  World fresh;
  // Nothing in this world has needed physics yet, so no system exists, and the query must answer
  // false without one.
  EXPECT_EQ(PhysicsSystem::Find(), nullptr);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down));
}

}  // namespace
}  // namespace engine::testing
