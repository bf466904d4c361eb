// The soldier kit's cover routine over the soldier agent: a soldier hit in the open runs
// behind the nearest wall on the far side from its attacker, crouches out of the attacker's
// sight with its brain held, then stands and fights again; with no cover near it stays put.
#include "kits/soldier/soldier_cover.h"

#include "engine/physics/physics.h"
#include "kits/fps/fps_layers.h"
#include "kits/soldier/soldier_combat.h"
#include "soldier_fixture.h"

namespace outpost::test {
namespace {

using engine::Vector3;

class SoldierCoverTest : public SoldierWorld {
 protected:
  AI* Enemy(Vector3 at) {
    SoldierSpec s;
    s.name = "Enemy";
    s.faction = 2;
    s.position = at;
    s.active = false;
    s.makeHealth = [](engine::GameObject* root) {
      return root->AddComponent<kits::SoldierHealth>();
    };
    AI* a = BuildSoldier(s);
    a->runSpeed = a->walkSpeed = 0;  // its own routines stand still: only the hit moves it
    cover = a->gameObject()->AddComponent<kits::SoldierCover>();
    a->gameObject()->SetActive(true);
    return a;
  }
  void HitFromPlayer(AI* a) {
    kits::fps::DamageInfo hit;
    hit.amount = 5;
    hit.attacker = rig.playerObj;
    hit.point = a->transform()->position() + Vector3{0, 1, 0};
    a->GetComponent<kits::fps::NPCDamage>()->TakeDamage(hit);
  }
  bool SeenByPlayer(AI* a) const {
    const Vector3 eye = kits::ThreatEye(*rig.playerObj);
    const Vector3 feet = a->transform()->position();
    for (float y : {0.5f, 0.95f})
      if (!engine::Physics::Linecast(eye, feet + Vector3{0, y, 0}, kits::fps::kMovementMask))
        return true;
    return false;
  }
  struct Case {
    Vector3 player, soldier;
    float side;  // +1: cover lies at z > 5, -1: at z < 5
  };
  // A wall along x at z = 5; the soldier starts in the open on the attacker's side of it.
  void EndsBehindTheWall(const Case& c) {
    engine::GameObject* wall = Block("Wall", {0, 1.1f, 5}, {6, 2.2f, 0.6f});
    Ground(c.player, true, {wall});
    AI* a = Enemy(c.soldier);
    StepSeconds(0.5f);
    ASSERT_TRUE(SeenByPlayer(a)) << "starts in the open";
    HitFromPlayer(a);
    EXPECT_TRUE(cover->seeking);
    EXPECT_TRUE(a->HeldForCover());
    StepSeconds(3);
    const Vector3 at = a->transform()->position();
    EXPECT_TRUE(cover->inCover) << at.x << "," << at.z;
    EXPECT_GT((at.z - 5) * c.side, 0.3f) << at.x << "," << at.z;
    EXPECT_LT(std::abs(at.x), 3.5f) << at.x << "," << at.z;
    EXPECT_FALSE(SeenByPlayer(a)) << at.x << "," << at.z;
    EXPECT_TRUE(a->AnimatorComponent->GetBool("Crouch"));
    EXPECT_EQ(cover->coversTaken, 1);
    // A second hit while in cover does not send it elsewhere.
    HitFromPlayer(a);
    EXPECT_EQ(cover->coversTaken, 1);
    StepSeconds(cover->holdTime * 1.2f);
    EXPECT_FALSE(cover->inCover);
    EXPECT_FALSE(a->HeldForCover()) << "fights again";
    EXPECT_FALSE(a->AnimatorComponent->GetBool("Crouch"));
  }

  kits::SoldierCover* cover = nullptr;
};

TEST_F(SoldierCoverTest, HitFromTheSouthHidesNorthOfTheWall) {
  EndsBehindTheWall({{0, 0, -15}, {2, 0, 2}, 1});
}

TEST_F(SoldierCoverTest, HitFromTheNorthHidesSouthOfTheWall) {
  EndsBehindTheWall({{-3, 0, 25}, {-1, 0, 9}, -1});
}

TEST_F(SoldierCoverTest, NoCoverNearLeavesItFighting) {
  engine::GameObject* wall = Block("Wall", {0, 1.1f, 30}, {6, 2.2f, 0.6f});
  Ground({0, 0, -15}, true, {wall});
  AI* a = Enemy({0, 0, 0});
  StepSeconds(0.5f);
  const Vector3 before = a->transform()->position();
  HitFromPlayer(a);
  EXPECT_FALSE(cover->seeking);
  EXPECT_FALSE(a->HeldForCover());
  StepSeconds(2);
  EXPECT_EQ(cover->coversTaken, 0);
  EXPECT_LT(Flat(before, a->transform()->position()), 0.5f);
}

}  // namespace
}  // namespace outpost::test
