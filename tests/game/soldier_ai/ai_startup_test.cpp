// Start-up: the spawn-chance draw (and the registry list it must not leave a removed soldier
// in), hunt mode, the choice between watch and patrol, the log line off the mesh, and the
// faction change.
#include <algorithm>
#include <cmath>

#include "soldier_fixture.h"

namespace outpost::test {
namespace {

using engine::Vector3;

// Counts the log lines that contain the text anywhere in them, so whatever the log puts around a
// message does not matter. A line logged twice counts twice, which is how a repeated warning
// shows.
int LogCount(const std::string& text) {
  const auto& lines = engine::Log::Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

TEST_F(SoldierWorld, SpawnChanceKeepsOrRemovesAndNeverLeavesARemovedSoldierListed) {
  Ground();
  struct Case {
    float chance;
    bool kept;
  } cases[] = {{1, true}, {0, false}, {1.5f, true}, {-0.5f, false}};
  // A Ref turns false once its object is destroyed, so a removed soldier can still be asked about
  // below. A raw pointer would dangle.
  std::vector<engine::Ref<AI>> made;
  for (size_t i = 0; i < std::size(cases); ++i) {
    AI* a = Soldier(Name("S", i), 2, {-12.0f + 6.0f * static_cast<float>(i), 0, 20});
    a->randomSpawnChance = cases[i].chance;
    made.emplace_back(a);
  }
  // An ally that looks for enemies: it must only ever find the kept ones.
  AI* ally = Soldier("Ally", 1, {0, 0, 12});
  Step(2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(bool(made[i]), cases[i].kept) << "chance " << cases[i].chance;
    EXPECT_EQ(registry->Contains(made[i].get()), cases[i].kept) << "chance " << cases[i].chance;
  }
  // Checks the length as well as the members, so an entry left behind by a removed soldier would
  // show here as a fourth or fifth.
  EXPECT_EQ(registry->Npcs.size(), 3u);  // the two kept and the ally
  // The range of 100 covers all four spawn places: the kept soldiers stand about 14.4 m (S0) and 8
  // m (S2) from the ally, so distance rules neither out.
  registry->FindClosestTarget(ally->gameObject(), ally, ally->transform()->position(), 100, 1);
  ASSERT_TRUE(ally->TargetAIComponent);
  EXPECT_TRUE(ally->TargetAIComponent == made[0].get() || ally->TargetAIComponent == made[2].get());
}

TEST_F(SoldierWorld, AnySoldierRemovedLaterLeavesTheRegistry) {
  Ground();
  AI* a = Soldier("A", 2, {5, 0, 10});
  Step(2);
  // Being listed is asserted first. Otherwise the empty list at the end could just mean that the
  // soldier never registered.
  ASSERT_TRUE(registry->Contains(a));
  engine::Destroy(a->gameObject());
  Step();
  EXPECT_TRUE(registry->Npcs.empty());
}

// Hunting must be set before the soldier is enabled. The results are read straight after SetActive
// with no frame in between, so the change of faction, the range and the target all have to come
// from enabling itself.
TEST_F(SoldierWorld, HuntModeMakesAnEnemyOfAnyFactionWithRange2048) {
  Ground();
  for (int faction : {1, 2, 3}) {
    AI* a = Soldier(Name("H", static_cast<size_t>(faction)), faction,
                    {10.0f * static_cast<float>(faction), 0, 30}, 0, false);
    a->huntPlayer = true;
    a->gameObject()->SetActive(true);
    EXPECT_EQ(a->factionNum, 2) << "scene faction " << faction;
    EXPECT_FLOAT_EQ(a->attackRange, 2048);
    EXPECT_TRUE(a->target == rig.playerObj->transform());
    // 1.8 times 0.25 gives 0.45, the height above the player's position at which a soldier aims.
    EXPECT_FLOAT_EQ(a->targetEyeHeight, 1.8f * 0.25f);
  }
}

// Where a soldier with a route ends up: watching where it was enabled, or walking the route.
TEST_F(SoldierWorld, WatchOrPatrolByRouteAndFirstWaypoint) {
  Ground({0, 0, -40});
  auto* route = Route("Route", {{10, 0, 20}, {20, 0, 20}});
  struct Case {
    const char* what;
    bool standWatch;
    // Counted from 1: with two waypoints, 1 and 2 are valid, while 0 and 3 point at nothing and
    // leave the soldier on watch although it has a route.
    int firstWaypoint;
    bool withRoute;
    bool patrols;
  } cases[] = {
      {"route", false, 1, true, true},
      {"standWatch with a route", true, 1, true, false},
      {"first waypoint 3 of 2", false, 3, true, false},
      {"first waypoint 0", false, 0, true, false},
      {"second waypoint", false, 2, true, true},
      {"no route", false, 1, false, false},
  };
  std::vector<AI*> soldiers;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Created inactive so that the route, the watch flag and the first waypoint are in place when
    // the soldier is enabled and chooses what to do.
    AI* a = Soldier(Name("P", i), 2, {-20.0f + 3.0f * static_cast<float>(i), 0, 0}, 0, false);
    a->standWatch = cases[i].standWatch;
    a->firstWaypoint = cases[i].firstWaypoint;
    if (cases[i].withRoute) a->waypointGroup = route;
    a->gameObject()->SetActive(true);
    soldiers.push_back(a);
  }
  StepSeconds(8);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Vector3 start{-20.0f + 3.0f * static_cast<float>(i), 0, 0};
    const Vector3 at = soldiers[i]->transform()->position();
    if (cases[i].patrols) {
      // The two patrollers start about 36 m and 34 m from their first waypoints, so in 8 s neither
      // can arrive and turn back. Passing 10 m takes an average of just over 1.25 m/s.
      EXPECT_GT(Flat(at, start), 10) << cases[i].what;
      EXPECT_TRUE(soldiers[i]->curWayPoint) << cases[i].what;
    } else {
      EXPECT_LT(Flat(at, start), 0.5f) << cases[i].what;
      // A soldier on watch takes the place where it was enabled as its guard post and has no
      // current waypoint.
      EXPECT_NEAR(Flat(soldiers[i]->startPosition, start), 0, 1e-3f) << cases[i].what;
      EXPECT_FALSE(soldiers[i]->curWayPoint) << cases[i].what;
    }
  }
}

TEST_F(SoldierWorld, OffTheMeshItLogsAtEveryEnableAndStandsIdle) {
  Ground();
  const std::string line =
      "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
      "reposition NPC closer to navmesh.";
  AI* a = Soldier("Lost", 2, {200, 0, 0});
  // The line is already there before any frame has run, so it is logged while the soldier is being
  // enabled.
  EXPECT_EQ(LogCount(line), 1);
  StepSeconds(2);
  // The spawn time stays at 0 even after 2 s, which shows that the start-up that would record it
  // did not go through.
  EXPECT_FLOAT_EQ(a->spawnTime, 0);
  EXPECT_FALSE(a->target);
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  EXPECT_EQ(LogCount(line), 2);
  StepSeconds(1);
  EXPECT_NEAR(Flat(a->transform()->position(), {200, 0, 0}), 0, 1e-3f);
}

// ChangeFaction clears the target transform but leaves TargetAIComponent set, so the two fields
// can disagree until a later query. Code that reads the component has to check the target as well.
TEST_F(SoldierWorld, ChangeFactionDropsTheTargetButKeepsItsSoldier) {
  Ground();
  AI* a = Soldier("A", 2, {0, 0, 10});
  AI* b = Soldier("B", 1, {0, 0, 14});
  a->SetTarget(b->transform(), b, b->eyeHeight);
  a->ChangeFaction(3);
  EXPECT_EQ(a->factionNum, 3);
  EXPECT_FALSE(a->target);
  EXPECT_TRUE(a->TargetAIComponent == b);
  // The next query replaces it.
  registry->FindClosestTarget(a->gameObject(), a, a->transform()->position(), 50, 3);
  Step(2);
  // Asked again after two frames, and only the state after this second call is checked. The
  // faction passed is the new one, 3, to which b of faction 1 is an enemy.
  registry->FindClosestTarget(a->gameObject(), a, a->transform()->position(), 50, 3);
  EXPECT_TRUE(a->target);
}

// The first call raises both flags. The second clears animInit, and because animInitialized stays
// set, the third cannot raise it again. The soldier is left inactive and the calls are made by
// hand.
TEST_F(SoldierWorld, InitializeAnimSetsOnceInALifeThenClears) {
  Ground();
  AI* a = Soldier("A", 2, {0, 0, 10}, 0, false);
  a->InitializeAnim();
  EXPECT_TRUE(a->animInit);
  EXPECT_TRUE(a->animInitialized);
  a->InitializeAnim();
  EXPECT_FALSE(a->animInit);
  a->InitializeAnim();
  EXPECT_FALSE(a->animInit);
  EXPECT_TRUE(a->animInitialized);
}

TEST_F(SoldierWorld, WithoutTheManagerASoldierStillHearsAndFightsThePlayer) {
  Ground({0, 0, 12}, false);
  // Gunfire is ignored for a while after the player is placed, so the placing is dated back 10 s
  // to let the shot below count.
  rig.walker->dropTime = -10;
  AI* a = Soldier("Loner", 2, {0, 0, 0}, 180);  // facing away from the player
  // Waits out the first second, in which a soldier neither sees nor hears anything.
  StepSeconds(1.2f);
  EXPECT_FALSE(a->RegistryComponent);
  EXPECT_FALSE(a->target) << "no query without the registry";
  rig.switcher->CurrentWeaponComponent()->shootStartTime = Now();  // the player fires
  // Long enough for the soldier to look by itself, and well inside the 2 s for which a shot can be
  // heard. Hearing alone sets the target here, as there is no registry to ask and the player is
  // behind its back.
  StepSeconds(0.4f);
  EXPECT_TRUE(a->heardPlayer);
  EXPECT_TRUE(a->target == rig.playerObj->transform());
}

}  // namespace
}  // namespace outpost::test
