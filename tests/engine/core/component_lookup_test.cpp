// Component lookup by type goes through the type registry: classes and their bases by id, two
// classes of one name kept apart, a class that inherits without declaring itself answered as
// its declared base would be, and interfaces a component implements still found.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

class Shape : public Component {
  OUTPOST_COMPONENT(Shape, Component)
};
class Round : public Shape {
  OUTPOST_COMPONENT(Round, Shape)
};
class Ball : public Round {
  OUTPOST_COMPONENT(Ball, Round)
};
// Derives without declaring itself: lookups see it as a Round.
class Plain : public Round {};

struct Pokeable {
  virtual ~Pokeable() = default;
  virtual int Poke() = 0;
};
class Poked : public Shape, public Pokeable {
  OUTPOST_COMPONENT(Poked, Shape)

 public:
  int Poke() override { return 7; }
};

namespace other {
class Shape : public Component {  // the same name as the class above
  OUTPOST_COMPONENT(Shape, Component)
};
}  // namespace other

class ComponentLookup : public ::testing::Test {
 protected:
  ComponentLookup() { Log::SetEcho(false); }
  World world;
};

TEST_F(ComponentLookup, ByClassAndBases) {
  GameObject* go = GameObject::Create("go");
  Ball* ball = go->AddComponent<Ball>();
  Poked* poked = go->AddComponent<Poked>();
  EXPECT_EQ(go->GetComponent<Ball>(), ball);
  EXPECT_EQ(go->GetComponent<Round>(), ball);
  EXPECT_EQ(go->GetComponent<Shape>(), ball) << "the first that is one";
  EXPECT_EQ(go->GetComponents<Shape>().size(), 2u);
  EXPECT_EQ(go->GetComponent<Poked>(), poked);
  EXPECT_EQ(ComponentCast<Round>(static_cast<Component*>(poked)), nullptr);
  EXPECT_TRUE(Ball::StaticType().IsA(Shape::StaticType()));
  EXPECT_FALSE(Shape::StaticType().IsA(Ball::StaticType()));
  EXPECT_EQ(Ball::StaticType().depth, 3);
  ASSERT_NE(go->GetComponent<Pokeable>(), nullptr) << "interfaces by dynamic cast";
  EXPECT_EQ(go->GetComponent<Pokeable>()->Poke(), 7);
  EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
}

TEST_F(ComponentLookup, ClassesOfOneNameStayApart) {
  GameObject* go = GameObject::Create("go");
  auto* theirs = go->AddComponent<other::Shape>();
  EXPECT_NE(other::Shape::StaticType().id, Shape::StaticType().id);
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
  EXPECT_EQ(go->GetComponent<other::Shape>(), theirs);
}

TEST_F(ComponentLookup, AnUndeclaredSubclassIsFoundByDynamicCast) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Round>();
  EXPECT_EQ(go->GetComponent<Plain>(), nullptr) << "a Round is not a Plain";
  Plain* plain = GameObject::Create("plain")->AddComponent<Plain>();
  EXPECT_EQ(plain->gameObject()->GetComponent<Plain>(), plain);
  EXPECT_EQ(plain->gameObject()->GetComponent<Round>(), plain);
}

TEST_F(ComponentLookup, DestroyedComponentsAreNotFound) {
  GameObject* go = GameObject::Create("go");
  Ball* first = go->AddComponent<Ball>();
  Ball* second = go->AddComponent<Ball>();
  Destroy(first);
  EXPECT_EQ(go->GetComponent<Ball>(), second) << "pending until the end of the frame";
}

}  // namespace
}  // namespace engine
