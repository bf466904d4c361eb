// The airport's flak in the take-off battles: a jet parked on the runway is left alone, one
// that has climbed away is fired on, and shooting a turret wakes the ring too. The enemy
// fighters are taken out, so every hit is the turrets'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/air_combat/flight_system.h"
#include "kits/aircraft_weapons/damage_manager.h"
#include "tests/scenes/scene_world.h"

namespace {

using engine::GameObject;

class RunwayGraceTest : public ::testing::Test, public test::SceneWorld {
 protected:
  // Loads the battle with only the turrets left to fight.
  void Load(const std::string& battle) {
    engine::Random::InitState(5);
    engine::Prefs::Use(nullptr);
    engine::SceneManager::LoadNow(engine::SceneManager::BuildIndexOf(battle));
    world.Step(1.0 / 60);
    std::vector<GameObject*> gone;
    for (const auto& root : world.activeScene()->roots())
      if (root->name == "EnemySpawner" || root->tag == "Enemy") gone.push_back(root.get());
    for (GameObject* g : gone) engine::Destroy(g);
    world.Step(1.0 / 60);
    player = GameObject::Find("/PlayerFighter");
    ASSERT_NE(player, nullptr);
    flight = player->GetComponent<outpost::SkyraidKit::FlightSystem>();
    ASSERT_NE(flight, nullptr);
  }
  // Holds the jet still at a height while the world runs.
  void HoverFor(float seconds, float height) {
    auto* rb = player->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    rb->SetIsKinematic(true);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      rb->SetPosition({0, height, -150});
      world.Step(1.0 / 60);
    }
  }
  GameObject* player = nullptr;
  outpost::SkyraidKit::FlightSystem* flight = nullptr;
};

TEST_F(RunwayGraceTest, ParkedJetIsSparedUntilItClimbsAway) {
  for (const char* battle : {"Classic", "Modern"}) {
    SCOPED_TRACE(battle);
    Load(battle);
    const int hp = flight->HP;
    Play(30);
    EXPECT_EQ(flight->HP, hp);
    EXPECT_EQ(flight->hitsTaken(), 0);
    HoverFor(8, 60);
    EXPECT_GT(flight->hitsTaken(), 0) << "the flak never woke";
    EXPECT_LT(flight->HP, hp);
  }
}

TEST_F(RunwayGraceTest, ShootingATurretWakesTheRing) {
  Load("Modern");
  GameObject* turret = GameObject::FindWithTag("Turret");
  ASSERT_NE(turret, nullptr);
  turret->GetComponent<kits::DamageManager>()->ApplyDamage(1);
  Play(20);
  EXPECT_GT(flight->hitsTaken(), 0);
}

}  // namespace
