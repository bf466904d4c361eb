// Hierarchy, transforms, finding, messages, fields by name and template copies.
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Exercises the object model through two small components, one that records the calls it gets and
// one that holds references to other objects. Both publish members by name in Reflect, and
// messages, events, field lookup and template copies are then checked against those names. Each
// test builds its own hierarchy inside the World owned by the fixture and reads back poses, paths,
// counters or references.
class Target : public Component {
  OUTPOST_COMPONENT(Target, Component)
 public:
  int hits = 0;
  float last = 0;
  static int instances;
  void Hit() { ++hits; }
  void Damage(float d) { last = d; }
  // The published name is what callers use, and it may differ from the C++ one: "ApplyDamage" runs
  // Damage. Renaming a string here breaks the lookups below, with no compile error.
  static void Reflect(Reflector<Target>& r) {
    r.Field("hits", &Target::hits).Static("instances", &Target::instances);
    r.Op("Hit", &Target::Hit).Op("ApplyDamage", &Target::Damage);
  }
};
int Target::instances = 3;

// Holds the reference shapes a copy has to deal with: a game object, a component, a list, an event
// target, and one object outside the copied tree.
class Linker : public Component {
  OUTPOST_COMPONENT(Linker, Component)
 public:
  Ref<GameObject> inside;
  Ref<Target> insideTarget;
  Ref<GameObject> outside;
  std::vector<Ref<Target>> list;
  std::string label = "x";
  Event<> onFire;
  static void Reflect(Reflector<Linker>& r) {
    r.Field("inside", &Linker::inside).Field("insideTarget", &Linker::insideTarget);
    r.Field("outside", &Linker::outside)
        .Field("list", &Linker::list)
        .Field("label", &Linker::label);
    r.Field("onFire", &Linker::onFire);
  }
};

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  // GoogleTest builds a new fixture for each test, so root counts start afresh. Create is given no
  // world, yet its objects turn up in this one's active scene.
  World world;
};

TEST_F(ObjectTest, WorldTransformsComposeThroughParents) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent->transform());
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetLocalPosition({0, 0, 1});
  const Vector3 p = child->transform()->position();
  // Local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved by 10 to x
  // = 12.
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  EXPECT_NEAR(child->transform()->forward().x, 1, 1e-4);
  child->transform()->SetPosition({0, 0, 0});
  EXPECT_NEAR(child->transform()->localPosition().x, 0, 1e-4);
  // Going back, the world origin is -10 in x from the parent; undoing the yaw makes that -10 in z,
  // and undoing the scale of 2 makes it -5.
  EXPECT_NEAR(child->transform()->localPosition().z, -5, 1e-4);
  // Reparenting keeps the world pose.
  child->transform()->SetParent(nullptr);
  EXPECT_NEAR(child->transform()->position().x, 0, 1e-4);
  EXPECT_NEAR(child->transform()->lossyScale().x, 2, 1e-4);
  // The detached child counts as a root beside its former parent.
  EXPECT_EQ(world.activeScene()->roots().size(), 2u);
}

TEST_F(ObjectTest, FindByNameAndPathSkipsInactive) {
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B", a->transform());
  GameObject::Create("C", b->transform());
  EXPECT_EQ(GameObject::Find("C")->Path(), "/A/B/C");
  EXPECT_EQ(GameObject::Find("/A/B/C"), a->transform()->Find("B/C")->gameObject());
  // Without a leading slash a path may start at any depth, here at B below A.
  EXPECT_EQ(GameObject::Find("B/C"), GameObject::Find("C"));
  EXPECT_EQ(GameObject::Find("/B"), nullptr) << "a leading slash means from a root";
  b->SetActive(false);
  // C was never switched off itself; an inactive ancestor is enough to hide it from the global
  // search.
  EXPECT_EQ(GameObject::Find("C"), nullptr);
  EXPECT_NE(a->transform()->Find("B/C"), nullptr) << "Transform::Find sees inactive children";
  b->transform()->SetSiblingIndex(0);
  EXPECT_EQ(a->transform()->GetChild(0), b->transform());
  // An index past the last child gives null.
  EXPECT_EQ(a->transform()->GetChild(1), nullptr);
}

TEST_F(ObjectTest, OperationsAndFieldsByName) {
  auto* go = GameObject::Create("t");
  auto* t = go->AddComponent<Target>();
  EXPECT_TRUE(t->Call("Hit"));
  EXPECT_FALSE(t->Call("Nope"));
  go->SendMessage("ApplyDamage", 25);  // an int reaches a float operation
  go->SendMessage("NoOneHasThis");     // silent
  EXPECT_EQ(t->hits, 1);
  EXPECT_FLOAT_EQ(t->last, 25);
  EXPECT_EQ(t->GetField("hits").i, 1);
  // A static field belongs to no object, so its getter is called with null and still yields the 3
  // set above.
  EXPECT_EQ(TypeInfo::Find("Target")->FindField("instances")->get(nullptr).i, 3);
  EXPECT_EQ(go->GetComponentByName("Component"), go->transform()) << "by class, bases included";
}

TEST_F(ObjectTest, TemplateCopyRemapsInsideReferencesOnly) {
  auto* outside = GameObject::Create("outside");
  auto* root = GameObject::Create("Soldier");
  auto* gun = GameObject::Create("Gun", root->transform());
  auto* gunTarget = gun->AddComponent<Target>();
  auto* link = root->AddComponent<Linker>();
  link->inside = gun;
  link->insideTarget = gunTarget;
  link->outside = outside;
  // The empty second entry checks that a null reference stays null and keeps its place in the
  // list.
  link->list = {gunTarget, Ref<Target>()};
  link->label = "alpha";
  link->onFire.AddCall(gunTarget, "Hit");
  root->SetActive(false);

  // Passing a component copies its whole object with the children and returns the matching
  // component of the copy.
  Linker* copy = Instantiate(link, {1, 2, 3}, Quaternion::identity);
  ASSERT_NE(copy, nullptr);
  GameObject* croot = copy->gameObject();
  EXPECT_EQ(croot->name, "Soldier(Clone)");
  EXPECT_FALSE(croot->activeSelf()) << "the copy keeps the template's active flag";
  GameObject* cgun = croot->transform()->Find("Gun")->gameObject();
  EXPECT_EQ(copy->inside.get(), cgun);
  EXPECT_EQ(copy->insideTarget.get(), cgun->GetComponent<Target>());
  EXPECT_EQ(copy->list[0].get(), cgun->GetComponent<Target>());
  EXPECT_FALSE(copy->list[1]);
  EXPECT_EQ(copy->outside.get(), outside);
  EXPECT_EQ(copy->label, "alpha");
  EXPECT_NEAR(croot->transform()->position().y, 2, 1e-5);
  copy->onFire.Invoke();
  // The event call was retargeted to the copied gun, and it ran although the copy is inactive; the
  // template's counter stays at 0.
  EXPECT_EQ(cgun->GetComponent<Target>()->hits, 1);
  EXPECT_EQ(gunTarget->hits, 0);
}

TEST_F(ObjectTest, EventCallsSkipDestroyedTargets) {
  auto* go = GameObject::Create("t");
  auto* t = go->AddComponent<Target>();
  Event<float> e;
  // A dynamic call hands on the argument given to Invoke, so 7.5 arrives in Damage.
  e.AddDynamicCall(t, "ApplyDamage");
  e.Invoke(7.5f);
  EXPECT_FLOAT_EQ(t->last, 7.5f);
  Destroy(go);
  // The step lets the destruction go through. The call is deliberately left registered, so the
  // event has to notice the dead target itself.
  world.Step(0.016);
  e.Invoke(1.0f);  // must not touch freed memory
  SUCCEED();
}

}  // namespace
}  // namespace engine
