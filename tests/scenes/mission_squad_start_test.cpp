// The squad modes start the player and the squad on open ground of both battlefields: every
// soldier there stands on the navigation mesh (one off it never moves or fights), and the player
// stands on the terrain rather than on top of scenery.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/mission/gameplay.h"
#include "game/progress/first_run.h"
#include "game/soldier_ai/ai.h"
#include "kits/fps/fps_walker.h"
#include "scenes/gameplay/battlefield.h"
#include "tests/scenes/scene_world.h"

namespace {

using engine::GameObject;

class SquadStart : public ::testing::Test, public test::SceneWorld {
 protected:
  void Load(int mode, int seed) {
    engine::Random::InitState(seed);
    engine::Prefs::Use(nullptr);
    outpost::progress::SeedFirstRunDefaults();
    engine::Prefs::SetInt("mode", mode);
    engine::Log::Clear();
    engine::SceneManager::LoadNow(engine::SceneManager::BuildIndexOf("GamePlay"));
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 60);
  }
};

TEST_F(SquadStart, SoldiersAndPlayerStandOnOpenGround) {
  for (int mode : {3, 4}) {
    std::set<int> envs;
    for (int seed = 1; seed < 20 && envs.size() < 2; ++seed) {
      Load(mode, seed);
      outpost::Gameplay* mission = outpost::Gameplay::ins.get();
      ASSERT_NE(mission, nullptr);
      if (!envs.insert(mission->env).second) continue;
      SCOPED_TRACE("mode " + std::to_string(mode) + ", env " + std::to_string(mission->env));
      int soldiers = 0;
      for (const auto& root : world.activeScene()->roots())
        for (auto* ai : root->GetComponentsInChildren<outpost::AI>()) {
          ++soldiers;
          ASSERT_TRUE(ai->agent);
          EXPECT_TRUE(ai->agent->isOnNavMesh()) << ai->gameObject()->name;
        }
      EXPECT_GE(soldiers, 4);
      EXPECT_FALSE(engine::Log::Contains("NPC can't find Navmesh"));
      // On the ground: the mesh, laid on the terrain, is right under the player's feet.
      const engine::Vector3 feet = mission->Player->transform()->position();
      engine::NavMeshHit hit;
      const bool near = engine::NavMesh::SamplePosition(feet, hit, 3.0f, engine::NavMesh::AllAreas);
      EXPECT_TRUE(near && engine::Vector3::Distance(feet, hit.position) < 0.6f)
          << "the player starts on top of something";
    }
    EXPECT_EQ(envs.size(), 2u);
  }
}

}  // namespace

namespace {

// Past the terrain's edge there is no ground: on both battlefields a fence stops anyone heading
// out, whichever way, before the edge.
bool IsFence(const engine::RaycastHit& hit) {
  return hit.collider->gameObject()->name.rfind("Fence", 0) == 0;
}

// The ground's height at (x, z), under anything else standing there.
float GroundAt(float x, float z) {
  float top = -1e9f;
  for (const auto& hit : engine::Physics::RaycastAll({x, 500, z}, {0, -1, 0}, 1000))
    if (!IsFence(hit)) top = std::max(top, hit.point.y);
  return top;
}

TEST_F(SquadStart, TheFieldIsFencedAllRound) {
  std::set<int> envs;
  for (int seed = 1; seed < 20 && envs.size() < 2; ++seed) {
    Load(4, seed);
    outpost::Gameplay* mission = outpost::Gameplay::ins.get();
    ASSERT_NE(mission, nullptr);
    if (!envs.insert(mission->env).second) continue;
    SCOPED_TRACE("env " + std::to_string(mission->env));
    for (int i = 0; i < 72; ++i) {
      const float a = static_cast<float>(i) * 5.0f * engine::Mathf::Deg2Rad;
      const engine::Vector3 out{std::sin(a), 0, std::cos(a)};
      // A runner on the rim's dunes, at a walk or in a jump, heading straight out.
      const engine::Vector3 from = out * 86, to = out * 110;
      for (float up : {1.0f, 3.0f}) {
        const engine::Vector3 p{from.x, GroundAt(from.x, from.z) + up, from.z};
        const engine::Vector3 q{to.x, GroundAt(to.x, to.z) + up, to.z};
        bool fenced = false;
        for (const auto& hit :
             engine::Physics::RaycastAll(p, (q - p).normalized(), (q - p).magnitude()))
          fenced = fenced || IsFence(hit);
        EXPECT_TRUE(fenced) << "open at " << i * 5 << " degrees, " << up << " m up";
      }
    }
  }
  EXPECT_EQ(envs.size(), 2u);
}

// Whatever gets past the fence, a player out there, or falling under the world, is put back on
// the field where it last stood, and the mission goes on.
TEST_F(SquadStart, APlayerOffTheFieldIsPutBackInside) {
  Load(0, 1);
  outpost::Gameplay* mission = outpost::Gameplay::ins.get();
  ASSERT_NE(mission, nullptr);
  auto* walker = mission->Player->GetComponent<kits::fps::FPSWalker>();
  auto* bounds = mission->Player->GetComponent<outpost::FieldBounds>();
  ASSERT_TRUE(walker && bounds);
  for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
  ASSERT_TRUE(bounds->known) << "it has stood on the field";
  const engine::Vector3 start = mission->Player->transform()->position();
  for (const engine::Vector3 off : {engine::Vector3{0, 40, 115}, engine::Vector3{-60, -300, 20}}) {
    walker->Teleport(off);
    world.Step(1.0 / 60);
    const engine::Vector3 at = mission->Player->transform()->position();
    EXPECT_LT(engine::Vector3::Distance(at, start), 1.0f) << off.x << "," << off.y << "," << off.z;
  }
  EXPECT_EQ(bounds->returns, 2);
  EXPECT_FALSE(mission->FailFlag);
}

}  // namespace
