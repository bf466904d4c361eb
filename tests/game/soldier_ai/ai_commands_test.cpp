// Commands: the use action toggles follow and stay with a 0.5 s cooldown, the joke on the 34th
// quick use, the lines and the joke that silences them, where an ally stands guard, following
// the player, the order that only moves a patroller's guard post, and the player's use action
// reaching an ally it aims at.
#include "soldier_fixture.h"

namespace outpost::test {
namespace {

using engine::Vector3;

class Commands : public SoldierWorld {
 protected:
  void SetUp() override {
    Ground();
    ally = Soldier("Ally", 1, {0, 0, 2}, 180);
    ally->followOnUse = true;
    StepSeconds(1.2f);
  }
  AI* ally = nullptr;
};

TEST_F(Commands, TwoUsesCloseTogetherToggleOnceButBothCountForTheJoke) {
  ally->CommandNPC();
  EXPECT_TRUE(ally->followPlayer);
  StepSeconds(0.3f);
  ally->CommandNPC();
  EXPECT_TRUE(ally->followPlayer) << "the second use is within the cooldown";
  EXPECT_EQ(ally->jokeCount, 2);
  StepSeconds(0.3f);  // 0.6 s after the first toggle
  ally->CommandNPC();
  EXPECT_FALSE(ally->followPlayer);
}

TEST_F(Commands, TheThirtyFourthQuickUseTellsTheJokeAndAPauseStartsOver) {
  int jokes = 0;
  float jokeAt = -1;
  for (int use = 1; use <= 34; ++use) {
    ally->CommandNPC();
    if (ally->jokePlaying > 0 && jokeAt < 0) {
      jokeAt = ally->jokePlaying;
      ++jokes;
      EXPECT_EQ(use, 34);
      EXPECT_TRUE(ally->vocalFx->clip == ally->jokeFx || ally->vocalFx->clip == ally->jokeFx2);
    }
    Step(12);  // 0.2 s between uses
  }
  EXPECT_EQ(jokes, 1);
  EXPECT_EQ(ally->jokeCount, 0);
  // Thirty quick uses, a pause, then four more: no joke.
  const float told = ally->jokePlaying;
  for (int use = 0; use < 30; ++use) {
    ally->CommandNPC();
    Step(12);
  }
  StepSeconds(0.6f);
  ally->CommandNPC();
  EXPECT_EQ(ally->jokeCount, 0) << "the late use is not counted";
  for (int use = 0; use < 4; ++use) {
    Step(12);
    ally->CommandNPC();
  }
  EXPECT_FLOAT_EQ(ally->jokePlaying, told);
}

TEST_F(Commands, LinesFitTheOrderAndWaitForTheJoke) {
  ally->CommandNPC();  // follow
  EXPECT_TRUE(ally->vocalFx->clip == ally->followFx1 || ally->vocalFx->clip == ally->followFx2);
  StepSeconds(0.6f);
  ally->CommandNPC();  // stay
  EXPECT_TRUE(ally->vocalFx->clip == ally->stayFx1 || ally->vocalFx->clip == ally->stayFx2);
  // While the joke plays, no line.
  ally->jokePlaying = Now();
  ally->vocalFx->clip = nullptr;
  StepSeconds(0.6f);
  ally->CommandNPC();
  EXPECT_TRUE(ally->followPlayer) << "the order still holds";
  EXPECT_FALSE(ally->vocalFx->clip);
}

TEST_F(Commands, AnAllyGuardsWhereItWasEnabledOrWhereItWasToldToStay) {
  EXPECT_NEAR(Flat(ally->startPosition, {0, 0, 2}), 0, 1e-4f);
  ally->CommandNPC();  // follow
  rig.walker->Teleport({15, 0, 15});
  StepSeconds(8);
  const Vector3 there = ally->transform()->position();
  EXPECT_LT(Flat(there, PlayerAt()), 2 * ally->pickNextDestDist) << "it followed";
  ally->CommandNPC();  // stay
  EXPECT_NEAR(Flat(ally->startPosition, there), 0, 1e-4f);
  rig.walker->Teleport({-15, 0, -15});
  StepSeconds(6);
  EXPECT_LT(Flat(ally->transform()->position(), there), ally->pickNextDestDist);
}

TEST_F(Commands, AFollowerRunsWhenFarAndWalksOnceClose) {
  ally->CommandNPC();
  rig.walker->Teleport({0, 0, 30});
  StepSeconds(0.7f);
  EXPECT_FLOAT_EQ(ally->speedAmt, ally->runSpeed);
  StepSeconds(10);
  EXPECT_LE(Flat(ally->transform()->position(), PlayerAt()), ally->pickNextDestDist + 0.3f);
  EXPECT_LT(ally->agent->velocity().magnitude(), 0.2f) << "it stops by the player";
}

TEST_F(Commands, OrderingAPatrollerWithoutARunOnlyMovesItsGuardPost) {
  AI* p = Soldier("Patroller", 1, {-20, 0, 20}, 0, false);
  p->waypointGroup = Route("Beat", {{-25, 0, 25}, {-10, 0, 25}});
  p->walkSpeed = 3;
  p->gameObject()->SetActive(true);
  StepSeconds(2);
  p->GoToPosition({30, 0, -30}, false);
  EXPECT_FALSE(p->orderedMove);
  EXPECT_TRUE(p->cancelRotate);
  EXPECT_NEAR(Flat(p->startPosition, {30, 0, -30}), 0, 1e-4f);
  std::vector<int> heading;
  for (int f = 0; f < 60 * 20; ++f) {
    Step();
    const int n = p->waypointGroup->IndexOf(p->curWayPoint.get());
    if (heading.empty() || heading.back() != n) heading.push_back(n);
  }
  EXPECT_GE(heading.size(), 3u) << "still walking its beat";
  EXPECT_GT(Flat(p->transform()->position(), {30, 0, -30}), 30);
}

TEST_F(Commands, ThePlayersUseActionCommandsTheAllyItAimsAt) {
  // The player at the origin looks along +z at the ally 2 m ahead.
  StepSeconds(0.2f);
  ASSERT_TRUE(rig.player->useTarget) << "the use action is offered";
  Tap("Use");
  EXPECT_TRUE(ally->followPlayer);
  // Not on an enemy, nor on an ally that may not be commanded.
  ally->factionNum = 2;
  Step(2);
  EXPECT_FALSE(rig.player->useTarget);
  StepSeconds(0.6f);
  Tap("Use");
  EXPECT_TRUE(ally->followPlayer);
}

TEST_F(Commands, TheOrderKeySendsFollowersToWhereThePlayerAims) {
  ally->CommandNPC();  // following
  Block("Wall", {0, 1.5f, 12}, {8, 3, 0.4f});
  StepSeconds(0.1f);
  Tap("Order");
  EXPECT_TRUE(ally->orderedMove);
  EXPECT_FALSE(ally->followPlayer);
  EXPECT_NEAR(ally->startPosition.z, 12 - 0.2f, 0.05f) << "the point on the wall under the aim";
  EXPECT_NEAR(ally->startPosition.x, 0, 0.05f);
}

}  // namespace
}  // namespace outpost::test
