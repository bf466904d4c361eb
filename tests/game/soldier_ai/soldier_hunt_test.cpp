// The soldier kit's hunt over the soldier agent: an enemy with nobody in sight runs at the
// nearest of the player and the soldiers it fights, turns to the next when that one falls, and
// leaves its brain alone while the brain is engaged.
#include "kits/soldier/soldier_hunt.h"

#include "soldier_fixture.h"

namespace outpost::test {
namespace {

using engine::Vector3;

class SoldierHuntTest : public SoldierWorld {
 protected:
  AI* Hunter(Vector3 at, float yaw = 0) {
    AI* a = Soldier("Hunter", 2, at, yaw, false);
    hunt = a->gameObject()->AddComponent<kits::SoldierHunt>();
    a->gameObject()->SetActive(true);
    return a;
  }
  kits::SoldierHunt* hunt = nullptr;
};

TEST_F(SoldierHuntTest, RunsAtTheNearestQuarryAndOnToTheNextWhenItFalls) {
  Ground({0, 0, -45});
  AI* ally = Soldier("Ally", kits::fps::kAllyFaction, {40, 0, 0});
  Soldier("Comrade", 2, {-10, 0, 0});  // of its own side: never hunted
  AI* a = Hunter({0, 0, 0});
  StepSeconds(1.5f);
  ASSERT_TRUE(hunt->sent);
  EXPECT_TRUE(a->orderedMove);
  EXPECT_LT(Flat(a->startPosition, ally->transform()->position()), hunt->resendDistance)
      << "the ally is nearer";
  StepSeconds(2);
  EXPECT_GT(a->transform()->position().x, 3) << "on its way";
  ally->gameObject()->SetActive(false);
  StepSeconds(2.5f);  // its brain lets the gone ally go at its next tick, the hunt looks again
  EXPECT_LT(Flat(a->startPosition, PlayerAt()), 0.5f) << "the player is left";
  StepSeconds(2);
  EXPECT_LT(a->transform()->position().z, -3) << "on its way";
}

TEST_F(SoldierHuntTest, AnEngagedBrainIsLeftToFight) {
  Ground({0, 0, 20});
  AI* a = Hunter({0, 0, 0});
  StepSeconds(2);
  ASSERT_TRUE(a->Engaged()) << "sees the player 20 m ahead";
  // An ally turns up nearer, behind it: the fight with the player goes on.
  Soldier("Ally", kits::fps::kAllyFaction, {0, 0, -6}, 180);
  StepSeconds(1.5f);
  EXPECT_EQ(a->target.get(), rig.playerObj->transform());
  EXPECT_GT(Flat(a->startPosition, {0, 0, -6}), hunt->resendDistance) << "not sent after it";
}

TEST_F(SoldierHuntTest, NobodyLeftSendsItNowhere) {
  Ground({0, 0, -45});
  rig.playerObj->SetActive(false);
  AI* a = Hunter({0, 0, 0});
  StepSeconds(2);
  EXPECT_FALSE(hunt->sent);
  EXPECT_FALSE(a->orderedMove);
}

}  // namespace
}  // namespace outpost::test
