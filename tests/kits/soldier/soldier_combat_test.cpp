// The soldier kit's combat parts against a recording mission: enemy health from the mission,
// the player's hits capped at the hit points left, one kill and one headshot counted, deaths
// reported by side, and the gun's damage and hold-fire from the mission.
#include "kits/soldier/soldier_combat.h"

#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "kits/fps/fps_player.h"
#include "kits/soldier/soldier_mission.h"

namespace kits {

// Each test deals damage to soldiers in a small loaded scene and then reads the tallies kept by
// the mission double. The double registers itself in Awake, and the soldiers and guns take their
// numbers from it and report hits and deaths back to it, so nothing passes between a test and the
// mission by hand. Loading the scene fills the fixture's pointers and the pending starts run
// before a test body begins, so an enemy already has the mission's 60 hit points when the first
// shot lands.
class RecordingSoldierMission : public engine::Component, public SoldierMission {
  OUTPOST_COMPONENT(RecordingSoldierMission, engine::Component)
 public:
  float dealt = 0;
  int kills = 0, headshots = 0, enemyDeaths = 0, allyDeaths = 0;
  // Public so that a test can flip it halfway through and see whether the guns follow.
  bool hold = false;
  void Awake() override { SoldierMission::Register(this); }
  float EnemyHealth() const override { return 60; }
  float EnemyBulletDamage() const override { return 1.5f; }
  float TeamBulletDamage() const override { return 12; }
  bool HoldFire() const override { return hold; }
  void PlayerHitDealt(float d) override { dealt += d; }
  void PlayerKill() override { ++kills; }
  void PlayerHeadshot() override { ++headshots; }
  // The conditional yields one of the two counters itself, not a copy, so the increment lands on
  // the side that lost a soldier.
  void SoldierDied(bool enemy) override { ++(enemy ? enemyDeaths : allyDeaths); }
};

namespace {

using engine::GameObject;

class SoldierCombatTest : public ::testing::Test {
 protected:
  SoldierCombatTest() {
    engine::Log::SetEcho(false);
    // The lambda runs only when LoadNow loads entry 0. Until then the four pointers below are
    // null, so nothing in the constructor may use them before the load.
    engine::SceneManager::SetBuildList(
        {{"Here", [this] {
            mission = GameObject::Create("Mission")->AddComponent<RecordingSoldierMission>();
            player = GameObject::Create("Player");
            player->AddComponent<fps::FPSPlayer>();
            enemy = Soldier("Enemy", true);
            ally = Soldier("Ally", false);
          }}});
    engine::SceneManager::LoadNow(0);
    // Runs the starts that the load left waiting without stepping a frame, so tests see soldiers
    // that have started but not moved on in time.
    world.RunStartsNow();
  }
  static SoldierHealth* Soldier(const char* name, bool isEnemy) {
    GameObject* root = GameObject::Create(name);
    auto* h = root->AddComponent<SoldierHealth>();
    // Set after AddComponent but before the fixture runs the starts, so the side is known by the
    // time the soldier starts.
    h->isEnemy = isEnemy;
    h->removeBodyAfter = -1;
    GameObject* head = GameObject::Create("Head", root->transform());
    auto* box = head->AddComponent<SoldierHitBox>();
    box->damageMultiplier = 3;
    box->isHead = true;
    return h;
  }
  fps::DamageInfo Shot(float amount, GameObject* from) const {
    fps::DamageInfo d;
    d.amount = amount;
    d.attacker = from;
    return d;
  }
  // Looks the child up by name and uses it unchecked, so the soldier must have been built by
  // Soldier(), which names the child "Head".
  SoldierHitBox* Head(SoldierHealth* s) const {
    return s->transform()->Find("Head")->GetComponent<SoldierHitBox>();
  }
  engine::World world;
  RecordingSoldierMission* mission = nullptr;
  GameObject* player = nullptr;
  SoldierHealth* enemy = nullptr;
  SoldierHealth* ally = nullptr;
};

TEST_F(SoldierCombatTest, EnemiesStartAtTheMissionsHealthAndThePlayersHitsAreCapped) {
  enemy->TakeDamage(Shot(15, player));
  EXPECT_FLOAT_EQ(enemy->hitPoints, 45) << "60 from the mission, less the hit";
  EXPECT_FLOAT_EQ(ally->StartingHitPoints(), ally->hitPoints) << "allies keep their own";
  enemy->TakeDamage(Shot(15, nullptr));
  EXPECT_FLOAT_EQ(mission->dealt, 15) << "a hit from nobody in particular is not the player's";
  // The enemy is at 60 - 15 - 15 = 30, so only 30 of the 500 count and the player's total becomes
  // 15 + 30 = 45.
  enemy->TakeDamage(Shot(500, player));
  EXPECT_FLOAT_EQ(mission->dealt, 45) << "at most the 30 it had left";
  EXPECT_EQ(mission->kills, 1);
  EXPECT_EQ(mission->enemyDeaths, 1);
  EXPECT_TRUE(enemy->SoldierKilled());
  EXPECT_TRUE(Head(enemy)->SoldierKilled());
}

TEST_F(SoldierCombatTest, AHeadScoresOneHeadshotAndHitsThreeTimesAsHard) {
  // The box multiplies before the soldier is hurt: 5 * 3 = 15, which takes 60 down to 45.
  Head(enemy)->TakeDamage(Shot(5, player));
  EXPECT_FLOAT_EQ(enemy->hitPoints, 45);
  EXPECT_EQ(mission->headshots, 1);
  // This hit leaves the enemy alive at 30, so the headshot is counted once per soldier and not
  // once per hit.
  Head(enemy)->TakeDamage(Shot(5, player));
  EXPECT_EQ(mission->headshots, 1) << "the flag is spent";
  Head(ally)->TakeDamage(Shot(5, nullptr));
  EXPECT_EQ(mission->headshots, 1) << "only the player's hits score";
}

TEST_F(SoldierCombatTest, TheAlliesThePlayerShootsScoreNothing) {
  Head(ally)->TakeDamage(Shot(5, player));
  // Far more than the head hit left, so the ally surely dies by the player's hand, the one case
  // where a kill could be credited wrongly.
  ally->TakeDamage(Shot(1000, player));
  EXPECT_TRUE(ally->dead);
  EXPECT_FLOAT_EQ(mission->dealt, 0);
  EXPECT_EQ(mission->kills, 0);
  EXPECT_EQ(mission->headshots, 0);
  EXPECT_EQ(mission->allyDeaths, 1) << "still a loss for the side";
}

TEST_F(SoldierCombatTest, DeathsAreReportedBySide) {
  ally->TakeDamage(Shot(1000, nullptr));
  EXPECT_EQ(mission->allyDeaths, 1);
  EXPECT_EQ(mission->enemyDeaths, 0);
  EXPECT_EQ(mission->kills, 0);
}

TEST_F(SoldierCombatTest, GunsFireTheMissionsDamageAndHoldWhenItSays) {
  auto* enemyGun = enemy->gameObject()->AddComponent<SoldierGun>();
  auto* allyGun = ally->gameObject()->AddComponent<SoldierGun>();
  // Both guns are the same type; this flag alone picks between the mission's 1.5 for enemies and
  // 12 for allies.
  allyGun->allied = true;
  EXPECT_FLOAT_EQ(enemyGun->ShotDamage(), 1.5f);
  EXPECT_FLOAT_EQ(allyGun->ShotDamage(), 12);
  EXPECT_FALSE(enemyGun->HoldFire());
  // Changed after the guns exist and have answered once, so a gun that remembered its first answer
  // would fail here.
  mission->hold = true;
  EXPECT_TRUE(enemyGun->HoldFire());
}

}  // namespace
}  // namespace kits
