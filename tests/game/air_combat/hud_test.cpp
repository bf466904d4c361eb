// The HUD: the playing, pause and game-over screens and their buttons, the ammunition and
// reload labels, the crosshair and target markers with the camera tracking, and the air menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "air_fixture.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_system.h"
#include "game/air_combat/game_manager.h"
#include "game/air_combat/game_ui.h"
#include "game/air_combat/indicator.h"
#include "game/air_combat/mainmeu.h"
#include "game/air_combat/player_controller.h"
#include "kits/aircraft_weapons/projectile.h"

namespace outpost::SkyraidKit::test {
namespace {

using engine::GUIUtility;
using engine::SceneManager;

// Reads the text commands out of the immediate draw list in drawing order, so a test sees what the
// GUI drew without rendering anything.
std::vector<std::string> Texts() {
  std::vector<std::string> out;
  for (const auto& c : engine::ImmediateDrawList().commands())
    if (c.kind == engine::UiDrawCommand::Kind::Text) out.push_back(c.text);
  return out;
}
// Compares whole strings: looking for "2" finds the ammunition label and is not fooled by "Score
// 250".
bool Shows(const std::string& text) {
  const auto t = Texts();
  return std::find(t.begin(), t.end(), text) != t.end();
}

// A battle scene "Battle" and an empty "Mainmenu", loaded through the build list.
class HudTest : public AirTest {
 protected:
  // Loading entry 0 runs BuildBattle, which fills the pointers below. Their nullptr initialisers
  // run before this body, so they do not wipe the values out again. The lambda captures this, so a
  // restart rebuilds the scene and points the same members at the new objects.
  HudTest() {
    world.AddSystem(std::make_unique<engine::UiSystem>());
    SceneManager::SetBuildList({{"Battle", [this] { BuildBattle(); }}, {"Mainmenu", [] {}}});
    SceneManager::LoadNow(0);
  }
  // The time scale is static and the pause sets it to 0. Without this reset, a test that stops
  // halfway through a pause would hand a frozen clock to the next one.
  ~HudTest() override { engine::Time::SetTimeScale(1); }

  void BuildBattle() {
    GameObject* rules = GameObject::Create("Rules");
    manager = rules->AddComponent<GameManager>();
    ui = rules->AddComponent<GameUI>();
    flight = Aircraft("Player", {0, 500, 0}, Quaternion::identity, false);
    GameObject* templates = GameObject::Create("Templates");
    // The inactive parent keeps the round out of the running scene while the launcher can still
    // refer to it as its Missile.
    templates->SetActive(false);
    GameObject* round = GameObject::Create("Round", templates->transform());
    round->AddComponent<kits::Projectile>();
    GameObject* gun = GameObject::Create("Gun", flight->transform());
    launcher = gun->AddComponent<kits::WeaponLauncher>();
    launcher->Missile = round;
    // Two rounds and no wait between shots let a test empty the launcher with two calls in the
    // same frame, and the one-second reload makes the percentages easy to work out.
    launcher->Ammo = launcher->AmmoMax = 2;
    launcher->FireRate = 0;
    launcher->ReloadTime = 1;
    flight->gameObject()->AddComponent<kits::WeaponController>();
    pilot = flight->gameObject()->AddComponent<PlayerController>();
  }

  // Presses a GUI button by its caption in the next pass.
  void Press(const std::string& label) {
    GUIUtility::PressButton(label);
    Frames(1);
    // Fails at the press itself when no button with that caption took it, so a wrong label is not
    // mistaken for a button that does nothing.
    EXPECT_FALSE(GUIUtility::ScriptedPressMissed()) << label;
  }

  GameManager* manager = nullptr;
  GameUI* ui = nullptr;
  FlightSystem* flight = nullptr;
  kits::WeaponLauncher* launcher = nullptr;
  PlayerController* pilot = nullptr;
};

TEST_F(HudTest, TheFirstPassFindsThePlayerAndDrawsNothing) {
  // Clears the shared reference, so the check below proves that the pass found the pilot and did
  // not just keep an earlier value.
  SkyraidGame::playerController.Reset();
  Frames(1);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(SkyraidGame::playerController.get(), pilot);
  EXPECT_EQ(ui->weapon.get(), flight->GetComponent<kits::WeaponController>());
  // The labels are expected from the second pass on, because the first one is spent on finding the
  // player.
  Frames(1);
  for (const char* t :
       {"Kills 0", "Score 0", "ARMOR 100", "2", "R Mouse : Switch Guns C : Change Camera"})
    EXPECT_TRUE(Shows(t)) << t;
  // One call adds the points and counts one kill, hence both "Kills 1" and "Score 250" below.
  manager->AddScore(250);
  flight->HP = 40;
  Frames(1);
  EXPECT_TRUE(Shows("Kills 1"));
  EXPECT_TRUE(Shows("Score 250"));
  EXPECT_TRUE(Shows("ARMOR 40"));
}

TEST_F(HudTest, AmmunitionShowsReloadingOnlyWhileEmptyAndReloading) {
  Frames(1);
  launcher->Shoot();
  launcher->Shoot();  // empty: the reload starts now
  Frames(1);
  // The label shows the time still to go: one 0.02 s frame into a one-second reload leaves 98%.
  EXPECT_TRUE(Shows("Reloading 98%")) << "a frame into the reload";
  Frames(25);  // 0.52 s into a one-second reload: 48% to go
  EXPECT_TRUE(Shows("Reloading 48%")) << ::testing::PrintToString(Texts());
  // In all 56 frames, or 1.12 s, have passed since the launcher ran empty, so the reload is over
  // and the count is back.
  Frames(30);
  EXPECT_TRUE(Shows("2")) << "full again " << ::testing::PrintToString(Texts());
  // With endless ammunition there is no count to show, so the "2" has to disappear.
  launcher->InfinityAmmo = true;
  Frames(1);
  EXPECT_FALSE(Shows("2"));
}

TEST_F(HudTest, EscapePausesTheWorldAndResumeGoesOn) {
  Frames(1);
  engine::InputFeed::Key(engine::KeyCode::Escape, true);
  Frames(1);
  engine::InputFeed::Key(engine::KeyCode::Escape, false);
  // Mode is 0 during play, 1 after game over and 2 in the pause.
  EXPECT_EQ(ui->Mode, 2);
  // The key press changes Mode in one frame. The pause screen and its effects on time, pilot and
  // cursor are checked after one more.
  Frames(1);
  EXPECT_TRUE(Shows("Pause"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the world stops";
  EXPECT_FALSE(pilot->Active);
  EXPECT_FALSE(engine::Cursor::locked());
  const Vector3 at = flight->transform()->position();
  // Frames still run during the pause, but with a time scale of 0 the aircraft must not move at
  // all, so the positions are compared exactly.
  Frames(10);
  EXPECT_EQ(flight->transform()->position(), at);
  Press("Resume");
  EXPECT_EQ(ui->Mode, 0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  // The pilot is checked one frame after Resume, when the playing screen has had a pass of its
  // own.
  Frames(1);
  EXPECT_TRUE(pilot->Active);
}

TEST_F(HudTest, PauseLeadsToTheMainMenuAtFullSpeed) {
  Frames(1);
  // Setting Mode directly skips the key handling, which the Escape test covers.
  ui->Mode = 2;
  Frames(2);
  Press("Main menu");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Mainmenu");
  // The pause had stopped time. If leaving it did not restore the scale, the menu scene would
  // start frozen.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(HudTest, GameOverIgnoresEscapeAndRestartReloadsTheBattle) {
  Frames(1);
  manager->GameOver();
  Frames(1);
  EXPECT_TRUE(Shows("Game Over"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the world goes on behind it";
  // Escape pauses from the playing screen, but here Mode must stay at 1, or a finished battle
  // could be resumed through the pause screen.
  engine::InputFeed::Key(engine::KeyCode::Escape, true);
  Frames(1);
  EXPECT_EQ(ui->Mode, 1);
  // The restart runs BuildBattle again and overwrites ui, so the old address is saved first. It is
  // only compared later, never dereferenced.
  const GameUI* before = ui;
  Press("Restart");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Battle");
  EXPECT_NE(SkyraidGame::gameUI.get(), before);
  EXPECT_EQ(SkyraidGame::gameUI->Mode, 0);
}

// The player sits at the origin with its nose along +z, and the chase camera stands 20 behind it,
// so both look the same way and the tests can tell them apart by depth alone.
class MarkerTest : public AirTest {
 protected:
  MarkerTest() {
    world.AddSystem(std::make_unique<engine::UiSystem>());
    player = GameObject::Create("Player");
    GameObject* cockpit = GameObject::Create("Cockpit", player->transform());
    cockpit->transform()->SetLocalPosition({0, 0, 100});  // far forward, to tell views apart
    cockpitCam = cockpit->AddComponent<engine::Camera>();
    cockpitCam->SetEnabled(false);
    indicator = player->AddComponent<Indicator>();
    indicator->TargetTag = {"Enemy"};
    // Two by two pixels of four bytes each make the 16 bytes, all 255, so the marker is opaque
    // white.
    indicator->NavTexture = {
        engine::Texture::FromRgba(2, 2, std::vector<unsigned char>(16, 255), "marker")};
    GameObject* chase = GameObject::Create("Chase");
    chase->tag = "MainCamera";
    chase->transform()->SetPosition({0, 0, -20});
    chase->AddComponent<engine::Camera>();
  }
  static void EnemyAt(Vector3 p) {
    GameObject* e = GameObject::Create("Enemy");
    e->tag = "Enemy";
    e->transform()->SetPosition(p);
  }
  GameObject* player = nullptr;
  engine::Camera* cockpitCam = nullptr;
  Indicator* indicator = nullptr;
};

TEST_F(MarkerTest, OnlyEnemiesAheadOfTheNoseAndInViewGetMarkers) {
  // This enemy is about 2 degrees off the nose and 300 away, so it passes both the angle and the
  // distance test. The other three each fail one.
  EnemyAt({0, 10, 300});    // ahead: marked
  EnemyAt({300, 0, 100});   // 71.6 degrees off the nose
  EnemyAt({0, 0, 1000});    // past DistanceSee
  EnemyAt({0, -500, 400});  // ahead within the nose's cone? no: 51 degrees below
  Frames(1);
  EXPECT_EQ(indicator->Mode, NavMode::Third);
  EXPECT_EQ(indicator->CockpitCamera.size(), 1u);
  // One marker for four enemies shows that the rejected ones are skipped and not drawn elsewhere.
  EXPECT_EQ(indicator->markersDrawn(), 1);
}

TEST_F(MarkerTest, TheCockpitViewProjectsFromTheCockpitCamera) {
  // The cockpit camera stands at z = 100, so an enemy at z = 50 is behind it, yet 70 in front of
  // the chase camera at z = -20. A count of 0 therefore proves which camera did the projecting.
  EnemyAt({0, 0, 50});  // ahead of the aircraft, behind the cockpit camera
  cockpitCam->SetEnabled(true);
  indicator->CurrentCamera = cockpitCam;
  Frames(1);
  EXPECT_EQ(indicator->Mode, NavMode::Cockpit);
  EXPECT_EQ(indicator->markersDrawn(), 0);
  indicator->Show = false;
  // At z = 300 this enemy is 200 in front of the cockpit camera and would be marked, so the 0
  // below comes from Show alone.
  EnemyAt({0, 0, 300});
  Frames(1);
  EXPECT_EQ(indicator->markersDrawn(), 0);
  indicator->Show = true;
  Frames(1);
  // The count is 1 and not 2, because the enemy at z = 50 is still behind the cockpit camera.
  EXPECT_EQ(indicator->markersDrawn(), 1);
}

TEST_F(HudTest, TheAirMenuOffersTheFourBattles) {
  // Replaces the fixture's list, so index 0 now means the menu and no longer the battle.
  SceneManager::SetBuildList(
      {{"Mainmenu", [] { GameObject::Create("Menu")->AddComponent<Mainmeu>(); }},
       {"Classic", [] {}},
       {"Modern", [] {}},
       {"Invasion", [] {}},
       {"StarFighter", [] {}}});
  SceneManager::LoadNow(0);
  Frames(1);
  EXPECT_EQ(GUIUtility::ButtonLabels(),
            (std::vector<std::string>{"Classic", "Modern", "Invasion", "Star Fighter"}));
  // The caption has a space and the scene name has none, so this button shows that the two are
  // kept apart.
  Press("Star Fighter");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "StarFighter");
}

}  // namespace
}  // namespace outpost::SkyraidKit::test
