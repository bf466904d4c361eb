// The squad modes start the player and the squad on open ground of both battlefields: every
// soldier there stands on the navigation mesh (one off it never moves or fights), and the player
// stands on the terrain rather than on top of scenery.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/mission/gameplay.h"
#include "game/progress/first_run.h"
#include "game/soldier_ai/ai.h"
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
