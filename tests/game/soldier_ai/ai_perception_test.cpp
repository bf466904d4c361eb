// Perception: the first second after start-up, the edge of the sight range, the back check and
// what lifts it, the soldier's own body and the player's body in the line of sight, hearing the
// player's gunfire, following a player who leans out, and hearing a soldier target fire.
#include <cmath>

#include "kits/fps/fps_weapon.h"
#include "soldier_fixture.h"

namespace outpost::test {
namespace {

using engine::Vector3;

class Perception : public SoldierWorld {
 protected:
  // An enemy at the origin facing +z (or turned), started a while ago, idle, looking at the
  // player.
  AI* Watcher(Vector3 playerAt, float yaw = 0, int faction = 2) {
    Ground(playerAt);
    rig.walker->dropTime = -10;
    AI* a = Soldier("Watcher", faction, {0, 0, 0}, yaw);
    a->runSpeed = a->walkSpeed = 0;
    StepSeconds(1.2f);
    a->StopAllCoroutines();  // the test calls the sight test itself
    a->target = rig.playerObj->transform();
    a->targetEyeHeight = 0.45f;
    a->TargetAIComponent = nullptr;
    a->heardPlayer = a->targetVisible = false;
    a->attackedTime = -16;
    a->timeout = 0;
    return a;
  }
  kits::fps::FPSWeapon* Gun() { return rig.switcher->CurrentWeaponComponent(); }
};

TEST_F(Perception, NothingIsSeenOrHeardInTheFirstSecond) {
  Ground({0, 0, 6});
  rig.walker->dropTime = -10;
  AI* a = Soldier("Fresh", 2, {0, 0, 0});
  const float spawned = a->spawnTime;
  float firstSeen = -1;
  for (int f = 0; f < 90 && firstSeen < 0; ++f) {
    Gun()->shootStartTime = Now();  // the player fires all along
    Step();
    if (a->targetVisible || a->heardPlayer) firstSeen = Now();
  }
  ASSERT_GT(firstSeen, 0);
  EXPECT_GE(firstSeen, spawned + 1);
}

TEST_F(Perception, ATargetAtTheRangeIsLookedAtAndBeyondItIsNot) {
  AI* a = Watcher({0, 0, 20});
  const Vector3 aim = PlayerAt() + Vector3::up * 0.45f;
  const float exact = Vector3::Distance(a->EyePosition(), aim);
  a->attackRangeAmt = exact;
  a->CanSeeTarget();
  EXPECT_TRUE(a->targetVisible);
  EXPECT_FLOAT_EQ(a->targetDistance, exact);
  a->attackRangeAmt = exact - 0.01f;
  a->hits.clear();
  a->CanSeeTarget();
  EXPECT_FALSE(a->targetVisible);
  EXPECT_TRUE(a->sightBlocked);
  EXPECT_TRUE(a->hits.empty()) << "no ray beyond the range";
}

TEST_F(Perception, BackCheckHidesAPlayerBehindAnUnalertedSoldier) {
  struct Case {
    const char* what;
    bool sprint, hit, searching, heard;
    bool seen;
  } cases[] = {
      {"unalerted", false, false, false, false, false},
      {"sprinting", true, false, false, false, true},
      {"hit within 6 s", false, true, false, false, true},
      {"searching", false, false, true, false, true},
      {"heard", false, false, false, true, true},
  };
  AI* a = Watcher({0, 0, -10});  // behind: the soldier faces +z
  for (const Case& c : cases) {
    rig.walker->sprintActive = c.sprint;
    a->attackedTime = c.hit ? Now() - 1 : -16;
    a->timeout = c.searching ? Now() + 3 : 0;
    a->heardPlayer = c.heard;
    a->CanSeeTarget();
    EXPECT_EQ(a->targetVisible, c.seen) << c.what;
    EXPECT_EQ(a->playerIsBehind, !c.seen) << c.what;
  }
}

TEST_F(Perception, OwnBodyNeverBlocksAndAnythingElseDoes) {
  AI* a = Watcher({0, 0, 15});
  // A part of the soldier right in front of its eyes.
  engine::GameObject* visor = engine::GameObject::Create("Visor", a->transform());
  visor->layer = kits::fps::kNpcLayer;
  visor->transform()->SetLocalPosition({0, 1.55f, 0.6f});
  visor->AddComponent<engine::BoxCollider>()->SetSize({1, 0.6f, 0.1f});
  a->CanSeeTarget();
  EXPECT_TRUE(a->targetVisible) << "its own body";
  EXPECT_TRUE(a->attackHit.collider == rig.walker->capsule.get());
  // The same board on its own.
  engine::GameObject* board = Block("Board", {0, 1.06f, 7}, {1, 0.6f, 0.1f});
  board->layer = kits::fps::kNpcLayer;
  a->CanSeeTarget();
  EXPECT_FALSE(a->targetVisible);
  EXPECT_TRUE(a->sightBlocked);
}

TEST_F(Perception, ThePlayerStandsInAnAllysLineOfFire) {
  AI* ally = Watcher({0, 0, 6}, 0, 1);
  AI* enemy = Soldier("Enemy", 2, {0, 0, 12}, 180, false);
  enemy->eyeHeight = 0.5f;
  enemy->gameObject()->SetActive(true);
  ally->SetTarget(enemy->transform(), enemy, 0.5f);
  ally->eyeHeight = 0.5f;
  ally->CanSeeTarget();
  EXPECT_FALSE(ally->targetVisible);
  MovePlayer({3, 0, 6});
  Step();
  ally->CanSeeTarget();
  EXPECT_TRUE(ally->targetVisible);
}

TEST_F(Perception, GunfireIsHeardInRangeForTwoSecondsUnlessSilentOrJustPlaced) {
  struct Case {
    const char* what;
    float firedAgo, distance;
    bool silent;
    float placedAgo;
    bool heard;
  } cases[] = {
      {"just fired", 0.1f, 20, false, 10, true},
      {"1.9 s ago", 1.9f, 20, false, 10, true},
      {"2.1 s ago", 2.1f, 20, false, 10, false},
      {"silent", 0.1f, 20, true, 10, false},
      {"placed 2 s ago", 0.1f, 20, false, 2, false},
      {"placed 2.6 s ago", 0.1f, 20, false, 2.6f, true},
      {"beyond the range", 0.1f, 45, false, 10, false},
  };
  AI* a = Watcher({0, 0, 20}, 180);  // facing away, so it cannot see
  for (const Case& c : cases) {
    MovePlayer({0, 0, c.distance});
    Step();
    a->target = nullptr;
    a->heardPlayer = false;
    a->timeout = 0;
    rig.walker->dropTime = Now() - c.placedAgo;
    Gun()->silentShots = c.silent;
    Gun()->shootStartTime = Now() - c.firedAgo;
    a->CanSeeTarget();
    EXPECT_EQ(a->heardPlayer, c.heard) << c.what;
    if (c.heard) {
      EXPECT_TRUE(a->target == rig.playerObj->transform()) << c.what;
      EXPECT_FLOAT_EQ(a->timeout, Now() + 6) << c.what;
      EXPECT_TRUE(a->CurrentWeaponComponent == Gun()) << c.what;
    }
  }
}

TEST_F(Perception, ALeaningPlayerIsFollowedToTheHeadAndBack) {
  AI* a = Watcher({0, 0, 12});
  engine::Transform* lean = rig.walker->leanObj->transform();
  a->attackedTime = Now() - 1;  // hit a moment ago
  rig.walker->leanAmt = 0.6f;
  a->CanSeeTarget();
  EXPECT_TRUE(a->target == lean);
  EXPECT_FLOAT_EQ(a->targetEyeHeight, 0);
  rig.walker->leanAmt = 0.05f;
  a->CanSeeTarget();
  EXPECT_TRUE(a->target == rig.playerObj->transform());
  EXPECT_FLOAT_EQ(a->targetEyeHeight, 0.45f);
  // Unalerted, a lean changes nothing.
  a->attackedTime = -16;
  rig.walker->leanAmt = 0.6f;
  a->CanSeeTarget();
  EXPECT_TRUE(a->target == rig.playerObj->transform());
}

TEST_F(Perception, ATargetSoldierFiringBehindCoverIsHeard) {
  AI* a = Watcher({-30, 0, -30});
  AI* b = Soldier("Ally", 1, {0, 0, 20}, 180);
  Block("Wall", {0, 1.5f, 10}, {6, 3, 0.5f});
  a->SetTarget(b->transform(), b, b->eyeHeight);
  b->attackTime = Now() + 1.5f;  // fired half a second ago
  a->CanSeeTarget();
  EXPECT_FALSE(a->targetVisible);
  EXPECT_TRUE(a->heardTarget);
  EXPECT_FLOAT_EQ(a->timeout, Now() + 6);
  // A soldier that has not fired for 2 s is not heard; nor one beyond listenRange.
  a->heardTarget = false;
  b->attackTime = Now() - 0.1f;
  a->CanSeeTarget();
  EXPECT_FALSE(a->heardTarget);
}

TEST_F(Perception, ADeadOrDeactivatedTargetIsDropped) {
  AI* a = Watcher({-30, 0, -30});
  AI* b = Soldier("B", 1, {0, 0, 10}, 180);
  a->SetTarget(b->transform(), b, b->eyeHeight);
  b->SetEnabled(false);
  a->CanSeeTarget();
  EXPECT_FALSE(a->target);
  EXPECT_FALSE(a->TargetAIComponent);
  b->SetEnabled(true);
  a->SetTarget(b->transform(), b, b->eyeHeight);
  b->gameObject()->SetActive(false);
  a->CanSeeTarget();
  EXPECT_FALSE(a->target);
}

}  // namespace
}  // namespace outpost::test
