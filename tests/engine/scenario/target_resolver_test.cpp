// Scenario targets by class name: a class registered with its namespace is found by its short
// name, and a short name two classes share is refused with both names.
#include "engine/scenario/target_resolver.h"

#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/world.h"

namespace engine {
namespace {

class Gizmo : public Component {
  OUTPOST_COMPONENT_NAMED(Gizmo, Component, "Alpha::Gizmo")

 public:
  int value = 7;
  static void Reflect(Reflector<Gizmo>& r) { r.Field("value", &Gizmo::value); }
};
class TwinA : public Component {
  OUTPOST_COMPONENT_NAMED(TwinA, Component, "Alpha::Twin")
};
class TwinB : public Component {
  OUTPOST_COMPONENT_NAMED(TwinB, Component, "Beta::Twin")
};

TEST(TargetResolver, ShortNamesFindNamespacedClassesUnlessAmbiguous) {
  World world;
  GameObject* go = GameObject::Create("Thing");
  go->AddComponent<Gizmo>()->value = 42;
  go->AddComponent<TwinA>();
  go->AddComponent<TwinB>();
  for (const char* name : {"Gizmo.value", "Alpha::Gizmo.value"}) {
    ResolvedTarget t;
    std::string why;
    ASSERT_TRUE(ResolveTarget(name, t, why)) << name << ": " << why;
    EXPECT_EQ(t.value.i, 42);
  }
  ResolvedTarget t;
  std::string why;
  EXPECT_FALSE(ResolveTarget("Twin", t, why));
  EXPECT_NE(why.find("Alpha::Twin"), std::string::npos) << why;
  EXPECT_NE(why.find("Beta::Twin"), std::string::npos) << why;
  EXPECT_TRUE(ResolveTarget("Beta::Twin", t, why)) << why;
  EXPECT_FALSE(ResolveTarget("izmo.value", t, why)) << "a short name is a whole name";
}

}  // namespace
}  // namespace engine
