// The soldier kit's escort over the soldier agent: a following ally that stops in front of the
// player, in the line the player looks along, steps aside beside the player and then follows
// as before; one already beside the player, or off following, is left where it is.
#include "kits/soldier/soldier_escort.h"

#include "soldier_fixture.h"

namespace outpost::test {
namespace {

using engine::Vector3;

class SoldierEscortTest : public SoldierWorld {
 protected:
  AI* Ally(Vector3 at, bool following = true) {
    AI* a = Soldier("Ally", kits::fps::kAllyFaction, at, 180, false);
    a->followPlayer = following;
    a->pickNextDestDist = 5;
    escort = a->gameObject()->AddComponent<kits::SoldierEscort>();
    a->gameObject()->SetActive(true);
    return a;
  }
  // How far the soldier stands from the line the player looks along.
  float OffLine(AI* a) const {
    const engine::Transform* p = rig.playerObj->transform();
    const Vector3 d = a->transform()->position() - p->position();
    return std::fabs(Vector3::Dot(d, p->right()));
  }
  Vector3 Ahead(float metres) const {
    const engine::Transform* p = rig.playerObj->transform();
    return p->position() + p->forward() * metres;
  }
  kits::SoldierEscort* escort = nullptr;
};

TEST_F(SoldierEscortTest, AnAllyStoppedInTheLineOfFireStepsAside) {
  Ground();
  AI* a = Ally(Ahead(3.5f));
  StepSeconds(4);
  EXPECT_EQ(escort->stepsAside, 1);
  EXPECT_FALSE(escort->stepping);
  EXPECT_FALSE(a->HeldForCover()) << "its brain has it back";
  EXPECT_GT(OffLine(a), 3) << "beside the player";
  EXPECT_TRUE(a->followPlayer);
  StepSeconds(2);
  EXPECT_EQ(escort->stepsAside, 1) << "out of the line it stays";
}

TEST_F(SoldierEscortTest, AnAllyThePlayerWalksIntoStepsAside) {
  Ground();
  const engine::Transform* p = rig.playerObj->transform();
  AI* a = Ally(p->position() - p->forward() * 0.3f);  // behind, out of the line
  StepSeconds(4);
  EXPECT_EQ(escort->stepsAside, 1);
  EXPECT_GT(OffLine(a), 3);
}

TEST_F(SoldierEscortTest, AnAllyBesideThePlayerIsLeftAlone) {
  Ground();
  const engine::Transform* p = rig.playerObj->transform();
  const Vector3 at = p->position() + p->right() * 4;
  AI* a = Ally(at);
  StepSeconds(3);
  EXPECT_EQ(escort->stepsAside, 0);
  EXPECT_LT(Flat(a->transform()->position(), at), 1);
}

TEST_F(SoldierEscortTest, AnAllyToldToStayIsLeftInTheLine) {
  Ground();
  AI* a = Ally(Ahead(3.5f), false);
  StepSeconds(3);
  EXPECT_EQ(escort->stepsAside, 0);
  EXPECT_LT(OffLine(a), 1);
}

}  // namespace
}  // namespace outpost::test
