// Behaviour routines: the route back and forth and once, the shot cadence and the shooting
// cone, the chase at the edge of the shooting range, the search that gives up after 6 s, and
// the hunter that never does.
#include <algorithm>
#include <cmath>

#include "soldier_fixture.h"

namespace outpost::test {
namespace {

using engine::Vector3;

TEST_F(SoldierWorld, NextWaypointRunsBackAndForth) {
  Ground();
  struct Case {
    int count;
    std::vector<int> order;
  } cases[] = {
      {2, {0, 1, 0, 1, 0, 1}}, {4, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}}, {3, {0, 1, 2, 1, 0, 1}}};
  for (const Case& c : cases) {
    std::vector<Vector3> points;
    for (int i = 0; i < c.count; ++i) points.push_back({static_cast<float>(i) * 5, 0, 10});
    AI* a = Soldier("A", 2, {0, 0, 0}, 0, false);
    a->waypointGroup = Route("R", points);
    int n = 0;
    std::vector<int> got{0};
    for (size_t k = 1; k < c.order.size(); ++k) {
      engine::Transform* next = a->PickNextWaypoint(nullptr, n);
      n = a->waypointGroup->IndexOf(next);
      got.push_back(n);
    }
    EXPECT_EQ(got, c.order) << c.count << " waypoints";
  }
}

// Walks a two-waypoint route and notes each waypoint it heads for.
TEST_F(SoldierWorld, PatrolPingPongsAlongTheRoute) {
  Ground({0, 0, -45});
  AI* a = Soldier("Walker", 2, {0, 0, 0}, 0, false);
  a->waypointGroup = Route("R", {{-8, 0, 10}, {8, 0, 10}});
  a->walkSpeed = 3;
  a->gameObject()->SetActive(true);
  std::vector<int> order;
  for (int f = 0; f < 60 * 40; ++f) {
    const int n = a->waypointGroup->IndexOf(a->curWayPoint.get());
    if (order.empty() || order.back() != n) order.push_back(n);
    Step();
  }
  ASSERT_GE(order.size(), 5u);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i % 2)) << i;
}

TEST_F(SoldierWorld, PatrolOnceSettlesAtTheLastWaypointAndWatches) {
  Ground({0, 0, -45});
  AI* a = Soldier("Once", 2, {0, 0, 0}, 0, false);
  a->waypointGroup = Route("R", {{-6, 0, 8}, {6, 0, 8}, {6, 0, 20}});
  a->patrolOnce = true;
  a->walkSpeed = 3;
  a->gameObject()->SetActive(true);
  StepSeconds(30);
  const Vector3 last{6, 0, 20};
  EXPECT_NEAR(Flat(a->startPosition, last), 0, 1e-3f);
  EXPECT_LT(Flat(a->transform()->position(), last), a->pickNextDestDist + 0.5f);
  EXPECT_EQ(a->waypointGroup->IndexOf(a->curWayPoint.get()), 2);
  StepSeconds(10);  // and stays
  EXPECT_LT(Flat(a->transform()->position(), last), a->pickNextDestDist + 0.5f);
}

// An enemy facing the player 10 m off: the times at which it fires.
class Shooting : public SoldierWorld {
 protected:
  AI* Shooter(float distance, float shootAngle = 3) {
    Ground({0, 0, distance});
    rig.player->maximumHitPoints = rig.player->hitPoints = 1e9f;
    AI* a = Soldier("Shooter", 2, {0, 0, 0}, 0, false);
    a->shotDuration = 0;
    a->delayShootTime = 0.35f;
    a->shootRange = 15;
    a->shootAngle = shootAngle;
    a->runSpeed = a->walkSpeed = 0;  // stays where it is
    a->gameObject()->SetActive(true);
    return a;
  }
  std::vector<float> FireTimes(AI* a, float seconds) {
    std::vector<float> times;
    float seen = a->attackTime;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      Step();
      if (a->attackTime != seen) {
        seen = a->attackTime;
        times.push_back(seen - 2);
      }
    }
    return times;
  }
};

TEST_F(Shooting, ShotsComeOneToOneAndThreeQuarterSecondsApart) {
  AI* a = Shooter(10);
  const std::vector<float> times = FireTimes(a, 20);
  ASSERT_GE(times.size(), 8u);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 1.0f - 1.5f / 60) << i;
    EXPECT_LE(times[i] - times[i - 1], 1.75f + 1.5f / 60) << i;
  }
  EXPECT_GT(a->AttackComponent->shotsFired, 0);
}

TEST_F(Shooting, NoShotAtTheEdgeOfTheCone) {
  AI* a = Shooter(10, 0);  // the angle is never below 0
  EXPECT_TRUE(FireTimes(a, 8).empty());
  EXPECT_TRUE(a->targetVisible);
}

TEST_F(Shooting, AtTheShootingRangeItChasesAndHoldsFire) {
  AI* a = Shooter(20);
  a->runSpeed = 4;
  a->agent->acceleration = 0;  // it may set off, but never gets under way
  StepSeconds(2);
  // The player exactly at the shooting range, in plain sight.
  a->shootRange = engine::Vector3::Distance(a->transform()->position(), PlayerAt());
  a->agent->SetDestination(a->transform()->position());
  const int shots = a->AttackComponent->shotsFired;
  StepSeconds(4);
  ASSERT_TRUE(a->targetVisible);
  EXPECT_LT(Flat(a->agent->destination(), PlayerAt()), 0.5f) << "it runs at the player";
  EXPECT_EQ(a->AttackComponent->shotsFired, shots);
}

// The player goes behind a wall; the soldier, unable to move, searches until 6 s after it last
// saw the player and then gives the attack up.
TEST_F(SoldierWorld, SearchGivesUpSixSecondsAfterTheLastSight) {
  Ground({0, 0, 12});
  AI* a = Soldier("Searcher", 2, {0, 0, 0}, 0, false);
  a->runSpeed = a->walkSpeed = 0;
  a->gameObject()->SetActive(true);
  // The time of the last tick that saw the player: the search runs 6 s from it.
  auto lastSeen = [&] { return a->timeout - 6; };
  for (int f = 0; f < 60 * 4 && !a->targetVisible; ++f) Step();
  ASSERT_TRUE(a->targetVisible) << "never saw the player";
  ASSERT_TRUE(a->alertTaunt);
  Block("Wall", {0, 1.5f, 6}, {6, 3, 0.5f});
  float gaveUp = -1, seen = 0;
  for (int f = 0; f < 60 * 12 && gaveUp < 0; ++f) {
    seen = lastSeen();
    Step();
    if (!a->alertTaunt) gaveUp = Now();
  }
  ASSERT_GT(gaveUp, 0) << "still searching";
  EXPECT_GE(gaveUp - seen, 6 - 1.0f / 60);
  EXPECT_LE(gaveUp - seen, 6 + 0.3f + 2.0f / 60);
  EXPECT_FALSE(a->target);
  EXPECT_FALSE(a->heardPlayer);
}

TEST_F(SoldierWorld, AHunterNeverGivesUp) {
  Ground({0, 0, 12});
  Block("Wall", {0, 1.5f, 6}, {6, 3, 0.5f});
  AI* a = Soldier("Hunter", 1, {0, 0, 0}, 0, false);
  a->huntPlayer = true;
  a->runSpeed = a->walkSpeed = 0;
  a->gameObject()->SetActive(true);
  StepSeconds(15);
  EXPECT_TRUE(a->target == rig.playerObj->transform());
  EXPECT_TRUE(a->alertTaunt);
}

}  // namespace
}  // namespace outpost::test
