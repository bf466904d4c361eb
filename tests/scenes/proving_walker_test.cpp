// The proving ground's soldiers look out as soldiers' rules have it: every 0.3 s, the nearest
// soldier of another team within sight range and the view cone, seen only with nothing between.
#include "scenes/proving_ground/proving_walker.h"

#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

namespace outpost {
namespace {

using engine::Vector3;

class ProvingWalkerSight : public ::testing::Test {
 protected:
  ProvingWalkerSight() { engine::Log::SetEcho(false); }
  // A soldier standing at `at`, facing +z.
  ProvingWalker* Soldier(const char* name, Vector3 at, int team) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* w = go->AddComponent<ProvingWalker>();
    w->team = team;
    return w;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world.Step(1.0 / 60);
  }
  engine::World world;
};

TEST_F(ProvingWalkerSight, SeesTheNearestEnemyAheadEveryLook) {
  ProvingWalker* me = Soldier("Me", {0, 0, 0}, 0);
  Soldier("Friend", {0, 0, 4}, 0);
  ProvingWalker* enemy = Soldier("Enemy", {1, 0, 12}, 1);
  Soldier("FartherEnemy", {-1, 0, 20}, 1);
  Soldier("Behind", {0, 0, -6}, 1);
  Soldier("OutOfRange", {0, 0, 45}, 1);
  Run(1.0f);
  EXPECT_GE(me->looks, 3) << "every 0.3 s";
  EXPECT_LE(me->looks, 4);
  EXPECT_EQ(me->sightings, me->looks);
  EXPECT_EQ(me->inSight.get(), enemy->gameObject());
  // The enemy faces away from me and sees only its own side ahead: nobody.
  EXPECT_EQ(enemy->sightings, 0);
  EXPECT_EQ(enemy->inSight.get(), nullptr);
}

TEST_F(ProvingWalkerSight, AWallBetweenHidesTheEnemy) {
  ProvingWalker* me = Soldier("Me", {0, 0, 0}, 0);
  Soldier("Enemy", {0, 0, 12}, 1);
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 0, 6});
  wall->AddComponent<engine::BoxCollider>()->SetSize({6, 6, 0.5f});
  Run(1.0f);
  EXPECT_GT(me->looks, 0);
  EXPECT_EQ(me->sightings, 0);
  EXPECT_EQ(me->inSight.get(), nullptr);
  engine::Destroy(wall);
  Run(0.4f);
  EXPECT_EQ(me->sightings, 1);
}

}  // namespace
}  // namespace outpost
