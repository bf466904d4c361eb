// A hunter that cannot see the player until it is near walks the last metres and halts at
// arm's length: the player is no agent the crowd could make room for, and one running on to
// the player's position would stand inside the player's body.
#include <algorithm>

#include "soldier_fixture.h"

namespace outpost::test {
namespace {

class ClosingIn : public SoldierWorld {
 protected:
  // A screen across the hunter's way that hides the player but is nothing on the mesh (a
  // hedge, a cloud of smoke), `before` metres in front of the player; the hunter runs at the
  // player through it. Gives how near the hunter came.
  float Run(float before, AI*& hunter) {
    Ground({0, 0, 12});
    rig.player->maximumHitPoints = rig.player->hitPoints = 1e9f;
    Block("Screen", {0, 1.5f, 12 - before}, {20, 3, 0.2f});
    hunter = Soldier("Hunter", 2, {0, 0, 0}, 0, false);
    hunter->huntPlayer = true;
    hunter->gameObject()->SetActive(true);
    float nearest = 1e9f;
    for (int f = 0; f < 60 * 15; ++f) {
      Step();
      nearest = std::min(nearest, Flat(hunter->transform()->position(), PlayerAt()));
    }
    return nearest;
  }
};

TEST_F(ClosingIn, UnseenToTheLastItHaltsShortOfThePlayer) {
  AI* a = nullptr;
  const float nearest = Run(1.1f, a);
  EXPECT_GT(nearest, 1.2f) << "bodies stay apart";
  EXPECT_LT(nearest, 2.6f) << "it came in";
}

TEST_F(ClosingIn, SeenAFewMetresOffItStopsAndFights) {
  AI* a = nullptr;
  const float nearest = Run(3.5f, a);
  EXPECT_GT(nearest, 2.5f);
  EXPECT_TRUE(a->targetVisible);
  EXPECT_GT(a->AttackComponent->shotsFired, 0);
}

}  // namespace
}  // namespace outpost::test
