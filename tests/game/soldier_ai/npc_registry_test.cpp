// The NPC registry: the closest-target query (sneak ranges, ties, factions, the ally that never
// picks the player, the hunter that always does) and the group move order.
#include "soldier_fixture.h"

namespace outpost::test {
namespace {

using engine::Vector3;

// With a range of 40, a standing player is noticed at 20 m. A crouched one is missed at 20 m but
// noticed at 15.2 m, and a prone one is missed at 15.2 m but noticed at 11.2 m. Having been heard
// cancels the advantage: crouched at 20 m is noticed again.
TEST_F(SoldierWorld, APlayerCrouchingOrProneUnheardIsNoticedNearer) {
  Ground({0, 0, 20});
  AI* enemy = Soldier("Enemy", 2, {0, 0, 0}, 0, false);
  enemy->gameObject()->SetActive(true);
  constexpr float kRange = 40;  // the player stands at 0.5 of it
  struct Case {
    const char* what;
    float at;  // fraction of the range
    bool crouched, prone, heard;
    bool chosen;
  } cases[] = {
      {"standing at 0.5", 0.5f, false, false, false, true},
      {"crouched at 0.5", 0.5f, true, false, false, false},
      {"crouched at 0.38", 0.38f, true, false, false, true},
      {"prone at 0.38", 0.38f, false, true, false, false},
      {"prone at 0.28", 0.28f, false, true, false, true},
      {"crouched at 0.5, heard", 0.5f, true, false, true, true},
      {"standing beyond the range", 1.01f, false, false, false, false},
  };
  for (const Case& c : cases) {
    // The enemy stands at the origin, so the player's z is the distance the query measures.
    MovePlayer({0, 0, kRange * c.at});
    Step();
    // Cleared after the Step and not before it, because the enemy is active and may pick a target
    // of its own during that frame. The query must start from none for the comparison to mean
    // anything.
    enemy->target = nullptr;
    enemy->heardPlayer = c.heard;
    rig.walker->crouched = c.crouched;
    rig.walker->prone = c.prone;
    registry->FindClosestTarget(enemy->gameObject(), enemy, enemy->transform()->position(), kRange,
                                enemy->factionNum);
    EXPECT_EQ(enemy->target == rig.playerObj->transform(), c.chosen) << c.what;
    if (c.chosen) {
      EXPECT_FLOAT_EQ(enemy->targetEyeHeight, 1.8f * 0.25f) << c.what;
    }
  }
}

// Both rivals stand 10 m from the origin, which is passed as the asking position, and the player
// at 45 m is outside the range of 30. Only the order of the list can decide, and that is the order
// of registration.
TEST_F(SoldierWorld, OfTwoEquallyNearTheEarlierInTheListIsChosen) {
  Ground({0, 0, -45});
  AI* ally = Soldier("Ally", 1, {0, 0, 0});
  AI* first = Soldier("First", 2, {10, 0, 0});
  AI* second = Soldier("Second", 3, {-10, 0, 0});
  Step(2);
  ASSERT_EQ(registry->Npcs.size(), 3u);
  registry->FindClosestTarget(ally->gameObject(), ally, {0, 0, 0}, 30, 1);
  EXPECT_TRUE(ally->TargetAIComponent == first);
  EXPECT_TRUE(ally->target == first->transform());
  EXPECT_FLOAT_EQ(ally->targetEyeHeight, first->eyeHeight);
  // Choosing a target also stores where its eyes are as the last place it was seen, not the
  // position at its feet.
  const Vector3 eye = first->transform()->position() + Vector3::up * first->eyeHeight;
  EXPECT_TRUE(Vector3::Approximately(ally->lastVisibleTargetPosition, eye, 1e-4f));
  // Taking it out and putting it back moves it to the end without touching its position, so the
  // choice must pass to the other one.
  registry->Unregister(first);
  registry->Register(first);  // now last
  registry->FindClosestTarget(ally->gameObject(), ally, {0, 0, 0}, 30, 1);
  EXPECT_TRUE(ally->TargetAIComponent == second);
}

// All five are within 30 m of each other and the player is not within 30 m of any of them, so
// faction decides who may be picked and distance picks among those. One takes Two at 6 m before
// Three at 8 m, and Two takes One at 6 m before Three at 10 m.
TEST_F(SoldierWorld, FactionsPickTheirEnemiesAndOnlyTheirs) {
  Ground({0, 0, -45});
  AI* one = Soldier("One", 1, {0, 0, 0});
  AI* two = Soldier("Two", 2, {6, 0, 0});
  AI* three = Soldier("Three", 3, {0, 0, 8});
  AI* threeToo = Soldier("ThreeToo", 3, {0, 0, 9});
  // A faction outside 1 to 3 finds no enemy, although One stands just 20 m away.
  AI* odd = Soldier("Odd", 7, {-20, 0, 0});
  Step(2);
  // Three takes anyone but three: one (8 m away) before two (10 m); its fellow is nearer still.
  struct Case {
    AI* asking;
    AI* expected;
  } cases[] = {{one, two}, {two, one}, {three, one}, {threeToo, one}, {odd, nullptr}};
  for (const Case& c : cases) {
    // The soldiers may have found targets of their own during the two frames, and a leftover would
    // hide a query that finds nobody, as Odd's must.
    c.asking->target = nullptr;
    c.asking->TargetAIComponent = nullptr;
    registry->FindClosestTarget(c.asking->gameObject(), c.asking, c.asking->transform()->position(),
                                30, c.asking->factionNum);
    EXPECT_TRUE(c.asking->TargetAIComponent == c.expected) << c.asking->gameObject()->name;
  }
}

TEST_F(SoldierWorld, AnAllyNeverPicksThePlayerAndAHunterAlwaysDoes) {
  Ground({0, 0, 2});
  AI* ally = Soldier("Ally", 1, {0, 0, 0});
  AI* enemy = Soldier("Enemy", 2, {0, 0, 20});
  AI* hunter = Soldier("Hunter", 2, {0, 0, 22});
  Step(2);
  // Set after the soldier was enabled, so the target that hunt mode takes at start-up plays no
  // part: the query itself has to act on the flag.
  hunter->huntPlayer = true;
  registry->FindClosestTarget(ally->gameObject(), ally, {0, 0, 0}, 30, 1);
  EXPECT_TRUE(ally->TargetAIComponent == enemy) << "the player is nearer, but an ally";
  // The hunter has an enemy (the ally) nearer than the player would be? It hunts regardless.
  registry->FindClosestTarget(hunter->gameObject(), hunter, {0, 0, 22}, 5, 2);
  EXPECT_TRUE(hunter->target == rig.playerObj->transform());
  EXPECT_FALSE(hunter->TargetAIComponent);
}

// Five soldiers, each with a different mix of the flags that the group order looks at. The enemy
// has followPlayer set as well, so that its faction alone has to keep it out.
class GroupOrder : public SoldierWorld {
 protected:
  void SetUp() override {
    Ground();
    // Created first and so first in the list, which the check on who speaks depends on.
    follower = Soldier("Follower", 1, {4, 0, 4});
    ordered = Soldier("Ordered", 1, {-4, 0, 4});
    leader = Soldier("Leader", 1, {4, 0, -4});
    idle = Soldier("Idle", 1, {-4, 0, -4});
    enemy = Soldier("Enemy", 2, {-45, 0, -45});  // out of their range
    // Lets everyone register before the flags are set, as the order goes through the registry's
    // list.
    Step(2);
    follower->followPlayer = true;
    ordered->orderedMove = true;
    leader->followPlayer = true;
    leader->leadPlayer = true;
    enemy->followPlayer = true;
  }
  AI *follower, *ordered, *leader, *idle, *enemy;
};

// An ally goes if it follows the player or is already under an order, but not if it also leads the
// player. The idle one has neither flag and stays.
TEST_F(GroupOrder, FollowingAndOrderedAlliesGoAndOneSaysSo) {
  const Vector3 point{10, 0, 25};
  registry->MoveNpcs(point);
  struct Case {
    AI* who;
    bool sent;
  } cases[] = {{follower, true}, {ordered, true}, {leader, false}, {idle, false}, {enemy, false}};
  for (const Case& c : cases) {
    const char* name = c.who->gameObject()->name.c_str();
    // The ordered one had this flag before the call, so for that soldier it proves nothing. The
    // guard post moving to the point, checked next, is what shows that it was sent.
    EXPECT_EQ(c.who->orderedMove, c.sent || c.who == ordered) << name;
    EXPECT_EQ(Vector3::Distance(c.who->startPosition, point) < 1e-4f, c.sent) << name;
    if (c.sent) {
      // Being sent ends the following, or the soldier would have two places to go to.
      EXPECT_FALSE(c.who->followPlayer) << name;
    }
  }
  EXPECT_TRUE(leader->followPlayer);
  // The follower (first in the list) says it, flat.
  ASSERT_TRUE(follower->vocalFx);
  // Either of two clips may be picked, so both are accepted. The pitch varies as well and is
  // checked as a range.
  EXPECT_TRUE(follower->vocalFx->clip == follower->moveToFx1 ||
              follower->vocalFx->clip == follower->moveToFx2);
  EXPECT_FLOAT_EQ(follower->vocalFx->spatialBlend, 0);
  EXPECT_GE(follower->vocalFx->pitch, 0.94f);
  EXPECT_LE(follower->vocalFx->pitch, 1.0f);
  // The second soldier sent stays silent, so a group answers with one voice instead of all at
  // once.
  EXPECT_FALSE(ordered->vocalFx->clip);
}

// Where the test before reads the flags right after the call, this one lets the soldier act on
// them. The way is about 18 m and it gets 10 s for it.
TEST_F(GroupOrder, AFollowerSentByTheOrderRunsThereAndGuardsIt) {
  const Vector3 point{12, 0, 20};
  registry->MoveNpcs(point);
  float top = 0;
  for (int f = 0; f < 60 * 10; ++f) {
    Step();
    // Keeps the highest speed of the whole trip, as the soldier is slow when it sets off and again
    // when it arrives.
    top = std::max(top, follower->agent->velocity().magnitude());
  }
  EXPECT_GT(top, follower->walkSpeed + 0.5f) << "it runs";
  EXPECT_LT(Flat(follower->transform()->position(), point), follower->pickNextDestDist + 0.3f);
  MovePlayer({-20, 0, -20});  // it stays, though the player goes
  StepSeconds(5);
  // The same limit as on arrival, now with the player far off at the other side: a soldier still
  // following would have left the point within these 5 s.
  EXPECT_LT(Flat(follower->transform()->position(), point), follower->pickNextDestDist + 0.3f);
}

}  // namespace
}  // namespace outpost::test
