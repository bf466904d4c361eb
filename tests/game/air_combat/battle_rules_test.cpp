// Battle rules: collision damage and the runway, death and kill credit, score, game over, and
// the two spawners.
#include <gtest/gtest.h>

#include "air_fixture.h"
#include "engine/core/random.h"
#include "game/air_combat/add_force.h"
#include "game/air_combat/flight_on_dead.h"
#include "game/air_combat/flight_on_hit.h"
#include "game/air_combat/game_manager.h"
#include "game/air_combat/game_ui.h"
#include "game/air_combat/player_manager.h"
#include "game/air_combat/spawners.h"

namespace outpost::SkyraidKit::test {
namespace {

// Plays out damage, deaths and spawning, and reads the results from the public fields of
// GameManager and GameUI. Damage comes in two ways: ApplyDamage called directly names who fired,
// while SendMessage carries the amount alone, as in a crash. A death then passes through EnemyDead
// to Score and Killed, or through PlayerDead to the game-over Mode. AirTest empties the registry
// before the two rule components are created, and the spawner tests build on the same setup,
// counting copies by tag.
class BattleTest : public AirTest {
 protected:
  BattleTest() {
    // This object stays untagged, and the blast test counts it among the "Untagged" ones; a
    // further active untagged object made here would upset that count.
    GameObject* rules = GameObject::Create("GameManager");
    manager = rules->AddComponent<GameManager>();
    ui = rules->AddComponent<GameUI>();
  }
  GameManager* manager = nullptr;
  GameUI* ui = nullptr;

  static FlightSystem* Enemy(Vector3 at) {
    FlightSystem* f = Aircraft("Enemy", at, Quaternion::identity, false, true);
    f->gameObject()->tag = "Enemy";
    f->gameObject()->AddComponent<EnemyDead>();
    return f;
  }
  // Carries both the tag and PlayerManager. The wingman in the scoring test has neither, which is
  // what sets its kills apart from the player's.
  static FlightSystem* Player(Vector3 at) {
    FlightSystem* f = Aircraft("Player", at, Quaternion::identity, false, true);
    f->gameObject()->tag = "Player";
    f->gameObject()->AddComponent<PlayerManager>();
    f->gameObject()->AddComponent<PlayerDead>();
    return f;
  }
  // A box centred on the given point with no rigid body, so it stays where it is put; a block 1
  // high at y = -0.5 has its top at y = 0.
  static GameObject* Block(const std::string& tag, Vector3 at, Vector3 size) {
    GameObject* g = GameObject::Create(tag + "Block");
    g->tag = tag;
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->SetSize(size);
    return g;
  }
};

TEST_F(BattleTest, AHarmfulContactHurtsOnceAndTheRunwayNeverHurts) {
  struct Case {
    const char* tag;
    int hp;       // after a lasting contact
    bool landed;  // runway behaviour while it lasts
  } cases[] = {{"Scene", 60, false}, {"Airport", 100, true}, {"Untagged", 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // A world of its own for each case, made before the jet and the block, so nothing left from
    // the case before can touch them.
    engine::World local;
    // The collider is 1.5 high, so from y = 0.5 it reaches down to -0.25, below the block's top at
    // 0: contact begins at once.
    FlightSystem* f = Aircraft("Jet", {0, 0.5f, 0}, Quaternion::identity, true, true);
    f->HP = 100;
    auto* hit = f->gameObject()->AddComponent<FlightOnHit>();
    hit->Tag = {"Scene", "Airport"};  // the runway is harmless even when listed
    hit->Damage = 40;
    Block(c.tag, {0, -0.5f, 0}, {200, 1, 2000});
    bool landed = false;
    // Forty steps of unbroken contact: one hit of 40 leaves 60, and a second would leave 20.
    for (int i = 0; i < 40; ++i) {
      f->MoveSpeed = 0;  // sit on it
      local.Step(kStep);
      // Gathered after each step, so a landing flag that is raised and cleared again along the way
      // still counts.
      landed |= f->IsLanding;
    }
    EXPECT_EQ(f->HP, c.hp);
    EXPECT_EQ(landed, c.landed);
  }
}

TEST_F(BattleTest, DamageKillsOnceAndIsIgnoredBelowZero) {
  FlightSystem* f = Enemy({0, 500, 0});
  auto effect = GameObject::Create("Blast");
  // The template is inactive, so the tag search passes over it and finds just the copy made at the
  // death.
  effect->SetActive(false);
  f->Effect = effect;
  Frames(1);
  f->gameObject()->SendMessage("ApplyDamage", 40);
  EXPECT_EQ(f->HP, 60);
  EXPECT_FALSE(f->isDead());
  f->gameObject()->SendMessage("ApplyDamage", 60);
  EXPECT_EQ(f->HP, 0);
  EXPECT_TRUE(f->isDead());
  // The wreck is not removed until the frame ends, so it still receives this message. A second
  // death would show as a third untagged object below.
  f->gameObject()->SendMessage("ApplyDamage", 10);  // the same frame: no second death
  EXPECT_EQ(f->HP, 0);
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Untagged").size(), 2u)
      << "one blast copy (and the manager)";
  Frames(1);
  EXPECT_EQ(GameObject::Find("Enemy"), nullptr) << "the wreck is removed";
  EXPECT_EQ(manager->Killed, 0) << "nobody shot it";
}

TEST_F(BattleTest, KillsScoreForThePlayerOnly) {
  FlightSystem* player = Player({0, 500, -50});
  FlightSystem* other = Aircraft("Wingman", {50, 500, -50}, Quaternion::identity, false);
  FlightSystem* shot = Enemy({0, 500, 0});
  FlightSystem* crashed = Enemy({100, 500, 0});
  FlightSystem* stray = Enemy({200, 500, 0});
  FlightSystem* hitThenCrashed = Enemy({300, 500, 0});
  Frames(1);
  shot->ApplyDamage(500, player->gameObject());
  crashed->gameObject()->SendMessage("ApplyDamage", 500);
  stray->ApplyDamage(500, other->gameObject());
  // Takes 10 of 100 points and kills nobody, but it marks the player as the last to hit. The crash
  // on the next line names no one, so the credit goes to the player.
  hitThenCrashed->ApplyDamage(10, player->gameObject());
  hitThenCrashed->gameObject()->SendMessage("ApplyDamage", 500);  // a crash after the hit
  // Two kills at the default reward of 250. The 500 points of damage dealt are a separate number
  // that happens to be equal.
  EXPECT_EQ(manager->Score, 500);
  EXPECT_EQ(manager->Killed, 2);
  EXPECT_EQ(ui->Mode, 0);
  player->gameObject()->SendMessage("ApplyDamage", 1000);
  EXPECT_EQ(ui->Mode, 1) << "the player's death is game over";
}

TEST_F(BattleTest, ATurretScoresLikeAnAircraftThoughItHasNoFlightModel) {
  FlightSystem* player = Player({0, 500, -50});
  // Hit points come from the kit's DamageManager here and not from a FlightSystem, so this shows
  // that EnemyDead works with either.
  auto turret = [](Vector3 at) {
    GameObject* g = Block("Turret", at, {7, 5, 7});
    g->AddComponent<kits::DamageManager>()->HP = 100;
    g->AddComponent<EnemyDead>()->ScoreAdd = 150;
    return g->GetComponent<kits::DamageManager>();
  };
  kits::DamageManager* shot = turret({0, 0, 0});
  kits::DamageManager* crashedInto = turret({50, 0, 0});
  Frames(1);
  shot->ApplyDamage(150, player->gameObject());
  crashedInto->gameObject()->SendMessage("ApplyDamage", 150);
  EXPECT_EQ(manager->Score, 150);
  EXPECT_EQ(manager->Killed, 1);
}

TEST_F(BattleTest, WithoutAManagerNothingIsCountedAndNothingBreaks) {
  // The GameUI sits on the same object and goes with it, so neither manager nor ui may be read
  // after the next frame.
  engine::Destroy(manager->gameObject());
  Frames(1);
  FlightSystem* player = Player({0, 500, -50});
  FlightSystem* enemy = Enemy({0, 500, 0});
  Frames(1);
  enemy->ApplyDamage(500, player->gameObject());
  player->gameObject()->SendMessage("ApplyDamage", 1000);
  Frames(1);
  EXPECT_EQ(GameObject::Find("Player"), nullptr);
}

class SpawnerTest : public BattleTest {
 protected:
  EnemySpawner* MakeSpawner(int count, float every) {
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    // The copies are looked up by the tag "Enemy", which the template is not given here. Its
    // inactive parent keeps the template itself from acting as a live enemy.
    GameObject* jet = GameObject::Create("EnemyJet", templates->transform());
    jet->AddComponent<EnemyDead>();
    GameObject* at = GameObject::Create("Spawner");
    at->transform()->SetPosition({0, 300, 1000});
    auto* s = at->AddComponent<EnemySpawner>();
    s->Objectman = {jet};
    s->enemyCount = count;
    s->timeSpawn = every;
    s->radius = 10;
    return s;
  }
};

TEST_F(SpawnerTest, KeepsEnemiesComingUpToTheCount) {
  EnemySpawner* s = MakeSpawner(3, 1.0f);
  Frames(50);  // started at 0.02 s, now 1.0 s
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Enemy").empty()) << "not before timeSpawn";
  Frames(2);
  auto enemies = GameObject::FindGameObjectsWithTag("Enemy");
  ASSERT_EQ(enemies.size(), 1u);
  // With a radius of 10 around x = 0 the draw includes -10 but not 10, and the height stays the
  // spawner's own 300.
  const Vector3 p = enemies[0]->transform()->position();
  EXPECT_GE(p.x, -10);
  EXPECT_LT(p.x, 10);
  EXPECT_EQ(p.y, 300);
  EXPECT_TRUE(Quaternion::Approximately(enemies[0]->transform()->rotation(), Quaternion::identity));
  // Ten seconds at one spawn a second would give about ten more enemies, so staying at 3 shows
  // that the count is what stops it.
  Frames(500);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 3u) << "stops at enemyCount";
  engine::Destroy(GameObject::FindGameObjectsWithTag("Enemy")[0]);
  Frames(60);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 3u) << "and tops up";
  s->Enabled = false;
  engine::Destroy(GameObject::FindGameObjectsWithTag("Enemy")[0]);
  // Four seconds, long enough for several spawns, so the gap left by the destroyed enemy would be
  // filled if the spawner still ran.
  Frames(200);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
}

TEST_F(SpawnerTest, ACountOfZeroOrNoTemplatesNeverSpawn) {
  MakeSpawner(0, 0.1f);
  GameObject::Create("Empty")->AddComponent<EnemySpawner>()->timeSpawn = 0.1f;
  Frames(300);
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Enemy").empty());
}

TEST_F(SpawnerTest, SceneryScattersAboveTheSpawnerStretchedAlongX) {
  GameObject* templates = GameObject::Create("Templates");
  templates->SetActive(false);
  GameObject* cloud = GameObject::Create("Cloud", templates->transform());
  // Copies inherit this tag. The template has it too, but the search skips objects under an
  // inactive parent, so the list is still empty after nine frames.
  cloud->tag = "Cloud";
  cloud->transform()->SetLocalScale({3, 1, 1});
  GameObject* at = GameObject::Create("CloudSpawner");
  auto* s = at->AddComponent<Spawner>();
  s->Objectman = cloud->transform();
  s->enemyCount = 4;
  s->radian = 50;
  Frames(9);
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Cloud").empty()) << "every tenth frame";
  Frames(1);
  auto clouds = GameObject::FindGameObjectsWithTag("Cloud");
  ASSERT_EQ(clouds.size(), 1u);
  const engine::Transform* c = clouds[0]->transform();
  EXPECT_EQ(c->position().y, 20);
  EXPECT_GE(c->localScale().x, 5);
  EXPECT_LE(c->localScale().x, 19);
  EXPECT_EQ(c->localScale().y, 3) << "y and z take the old x scale";
  EXPECT_EQ(c->localScale().z, 3);
  Frames(100);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Cloud").size(), 4u);
}

TEST_F(BattleTest, AddForcePushesWithinTheRandomRanges) {
  // AirTest does not seed the random stream, so this test does, to get the same force on each run.
  engine::Random::InitState(5);
  GameObject* debris = GameObject::Create("Debris");
  debris->transform()->SetPosition({0, 100, 0});
  auto* body = debris->AddComponent<engine::Rigidbody>();
  // Gravity would bend the velocity away from the direction of the force, and the last check
  // compares the two directions.
  body->SetUseGravity(false);
  debris->AddComponent<engine::BoxCollider>();
  auto* push = debris->AddComponent<AddForce>();
  push->Force = {100, 50, 0};
  push->RandomForce = true;
  Frames(2);
  EXPECT_LE(std::fabs(push->Force.x), 100);
  EXPECT_LE(std::fabs(push->Force.y), 50);
  EXPECT_EQ(push->Force.z, 0);
  EXPECT_GT(body->velocity().magnitude(), 0) << "pushed for one step";
  EXPECT_TRUE(
      Vector3::Approximately(body->velocity().normalized(), push->Force.normalized(), 1e-3f));
}

}  // namespace
}  // namespace outpost::SkyraidKit::test
