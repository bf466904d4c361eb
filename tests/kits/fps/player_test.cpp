// The player character's side of the mission contract: hit points from the mission, the health
// bar and its tint, the heal kits, death reported as game over, and the revive mode's fade,
// death count, revival and failure; the grenade's count, fuse and fall-off; the input's pause
// and the mission's pause holding the controls.
#include "fps_fixture.h"
#include "kits/fps/player_hud.h"

namespace kits::fps::test {
namespace {

using engine::Prefs;
using engine::Vector3;

class PlayerContract : public FpsWorld {
 protected:
  void BuildWithHud() {
    mission = engine::GameObject::Create("Mission")->AddComponent<RecordingMission>();
    engine::GameObject* ui = engine::GameObject::Create("Hud");
    auto* slider = ui->AddComponent<engine::Slider>();
    slider->maxValue = 300;
    slider->SetValue(300);
    mission->slider = slider;
    mission->fill = engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
    mission->healText = engine::GameObject::Create("HealText")->AddComponent<engine::Text>();
    mission->grenadeText = engine::GameObject::Create("GText")->AddComponent<engine::Text>();
    engine::GameObject* back = engine::GameObject::Create("NewPos");
    back->transform()->SetPosition({20, 0, 20});
    mission->newPos = back->transform();
    PlayerRigOptions o;
    o.carryAll = true;
    rig = PlayerRig::Build(o);
    Step(30);
  }
};

TEST_F(PlayerContract, HitPointsComeFromTheMissionAndTheBarFollowsThem) {
  BuildWithHud();
  EXPECT_FLOAT_EQ(rig.player->maximumHitPoints, 300);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 300);
  rig.player->ApplyDamage(150.4f);
  EXPECT_FLOAT_EQ(mission->slider->value(), 150) << "rounded to the nearest whole";
  EXPECT_EQ(mission->fill->color, engine::Color::green);
  rig.player->ApplyDamage(60);
  EXPECT_EQ(mission->fill->color, engine::Color::red) << "100 or less is red";
  Prefs::SetInt("HealCount", 2);
  rig.player->Heal();
  EXPECT_EQ(Prefs::GetInt("HealCount"), 1);
  EXPECT_EQ(mission->healText->text, "1");
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 300) << "225 more, within the maximum";
  Prefs::SetInt("HealCount", 0);
  rig.player->ApplyDamage(10);
  Tap("Heal");
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 290) << "no kit, no healing";
  EXPECT_EQ(Prefs::GetInt("HealCount"), 0);
}

// The red edge flashes by the hit's share of health: a graze is a tint, a heavy hit is plain,
// a stream of grazes stays a tint, and the same graze shows more with little health left.
TEST_F(PlayerContract, TheHurtFlashFollowsTheDamageTaken) {
  BuildWithHud();  // 300 hit points
  PlayerHud* hud = rig.hud;
  auto flashAfter = [&](float damage) {
    StepSeconds(2);  // the last flash gone
    rig.player->ApplyDamage(damage);
    Step();
    return hud->hurtFlash;
  };
  const float graze = flashAfter(2);
  EXPECT_GT(graze, 0.03f);
  EXPECT_LT(graze, 0.15f);
  EXPECT_LT(hud->hurt->color.a, 0.2f);
  rig.player->HealPlayer(300);
  EXPECT_GE(flashAfter(60), 0.7f) << "a fifth of the health at once";
  rig.player->HealPlayer(300);
  StepSeconds(2);
  float most = 0;
  for (int i = 0; i < 20; ++i) {
    rig.player->ApplyDamage(2);
    StepSeconds(0.2f);
    most = std::max(most, hud->hurtFlash);
  }
  EXPECT_LT(most, 0.25f) << "a firefight of grazes";
  rig.player->ApplyDamage(rig.player->hitPoints - 20);
  EXPECT_GT(flashAfter(2), graze + 0.1f) << "nearly dead";
  StepSeconds(2);
  EXPECT_FLOAT_EQ(hud->hurtFlash, 0);
  EXPECT_GT(hud->hurt->color.a, 0.3f) << "the low-health edge stays";
}

TEST_F(PlayerContract, DeathEndsTheMissionAndHoldsTheControls) {
  BuildWithHud();
  rig.player->ApplyDamage(400);
  EXPECT_TRUE(rig.player->dead);
  EXPECT_EQ(mission->gameOvers, 1);
  rig.player->ApplyDamage(10);
  EXPECT_EQ(mission->gameOvers, 1) << "once";
  Hold("Fire1", true);
  engine::InputFeed::SetAxis("Vertical", 1);
  StepSeconds(1);
  EXPECT_TRUE(rig.input->blocked);
  EXPECT_FLOAT_EQ(rig.walker->speed(), 0);
  EXPECT_EQ(Gun()->shotsFired, 0);
}

TEST_F(PlayerContract, InTheReviveModeTheFadeCountsTheDeathAndBringsThePlayerBack) {
  BuildWithHud();
  mission->mode = kReviveMode;
  mission->health = 500;
  rig.player->maximumHitPoints = 500;
  rig.player->ApplyDamage(rig.player->hitPoints + 20);  // -20 left
  EXPECT_EQ(mission->gameOvers, 0);
  StepSeconds(0.6f);
  EXPECT_GT(rig.fade->alpha, 0.4f);
  EXPECT_LT(rig.fade->alpha, 0.6f) << "halfway through 1.2 s";
  EXPECT_EQ(mission->teamDeaths, 0);
  StepSeconds(0.7f);
  EXPECT_EQ(mission->teamDeaths, 1);
  EXPECT_FALSE(rig.player->dead);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 480) << "500 more from -20";
  EXPECT_NEAR(Vector3::Distance(Feet(), {20, 0, 20}), 0, 0.1f);
  EXPECT_EQ(mission->fill->color, engine::Color::green);
  EXPECT_FLOAT_EQ(rig.fade->alpha, 1);
  StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(rig.fade->alpha, 0) << "a second after the revival";

  mission->teamDeaths = mission->winCount - 1;
  rig.player->ApplyDamage(1000);
  StepSeconds(1.4f);
  EXPECT_EQ(mission->levelFails, 1) << "the death target reached";
  EXPECT_TRUE(rig.player->dead);
}

TEST_F(PlayerContract, GrenadesCountDownIntoTheKeyAndBlastWithFallOff) {
  Prefs::SetInt("gernade", 2);
  BuildWithHud();
  Target* near = Wall("Near", Feet() + Vector3{0, 0.5f, 12}, {0.5f, 1, 0.5f});
  Target* far = Wall("Far", Feet() + Vector3{0, 0.5f, 30}, {0.5f, 1, 0.5f});
  EXPECT_EQ(rig.grenades->count, 2);
  Tap("Grenade");
  EXPECT_TRUE(rig.switcher->offhandThrowActive);
  EXPECT_EQ(Prefs::GetInt("gernade"), 1);
  EXPECT_EQ(mission->grenadeText->text, "1");
  Tap("Grenade");
  EXPECT_EQ(rig.grenades->count, 1) << "one throw at a time";
  StepSeconds(0.5f);
  ASSERT_TRUE(rig.grenades->lastGrenade);
  auto* g = rig.grenades->lastGrenade->GetComponent<Grenade>();
  g->fuse = 1e6f;  // held, to set it off where the test wants it
  g->transform()->SetPosition(Feet() + Vector3{0, 0.5f, 14});
  g->Explode();
  EXPECT_EQ(near->lastKind, DamageKind::Explosion);
  const float d = 2 - 0.25f;  // to the near box's face
  EXPECT_NEAR(near->taken, rig.grenades->blast.damage * (1 - d / rig.grenades->blast.radius), 1);
  EXPECT_EQ(far->hits, 0);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 300) << "twelve metres off is out of reach";
  Step(2);
  EXPECT_FALSE(rig.grenades->lastGrenade) << "the body is gone";
  StepSeconds(1);
  EXPECT_FALSE(rig.switcher->offhandThrowActive);
  Tap("Grenade");
  StepSeconds(3.5f);  // its own fuse this time, at the player's feet or near
  EXPECT_EQ(rig.grenades->thrown, 2);
  EXPECT_EQ(rig.grenades->count, 0);
}

TEST_F(PlayerContract, PauseGoesThroughTheMissionAndHoldsTheControls) {
  BuildWithHud();
  Tap("Pause");
  EXPECT_TRUE(mission->paused);
  engine::InputFeed::SetAxis("Vertical", 1);
  StepSeconds(0.5f);
  EXPECT_TRUE(rig.input->blocked);
  EXPECT_FLOAT_EQ(rig.walker->speed(), 0);
  Tap("Pause");
  EXPECT_FALSE(mission->paused);
  StepSeconds(0.5f);
  EXPECT_GT(rig.walker->speed(), 1);
}

}  // namespace
}  // namespace kits::fps::test
