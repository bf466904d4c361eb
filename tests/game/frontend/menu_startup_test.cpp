// Menu start-up (first run, later runs, the level grid, owned weapons, banners, the build list
// check) and the main, mode, settings and exit pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "frontend_fixture.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost::test {
namespace {

using engine::Prefs;
namespace keys = progress;

// Starts the menu from different stored states and checks what start-up leaves behind: seeded
// prefs, volume, coin labels, the level grid, buy buttons and banners. This fixture does not start
// the menu itself, because whatever start-up reads has to be written before StartMenu is called.
// Later tests use the started menu for its pages, links, ads and coin payouts. The last one checks
// the build list alone, in a world without a menu.
class MenuStartTest : public ::testing::Test {
 protected:
  MenuRun run;
};

TEST_F(MenuStartTest, FreshInstallSeedsTheDefaultsAndShowsNoCoins) {
  // The listener begins at a value other than the default, so reading 1.0 later proves that
  // start-up set it.
  engine::AudioListener::SetVolume(0.3f);
  run.StartMenu();
  Menu& m = *run.menu;
  EXPECT_EQ(Prefs::GetInt(keys::kStart), 1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::kVolume), 1.0f);
  EXPECT_EQ(Prefs::GetInt(keys::kGernade), 10);
  EXPECT_EQ(Prefs::GetInt(keys::kHealCount), 4);
  EXPECT_EQ(Prefs::GetInt(keys::kSniper), 500);
  EXPECT_EQ(Prefs::GetInt(keys::kSniperClip3), 7);
  EXPECT_EQ(Prefs::GetInt(keys::kMode), 2);
  EXPECT_FALSE(Prefs::HasKey(keys::kTotalCoins)) << "coins are never seeded";
  EXPECT_FLOAT_EQ(m.Volume->value(), 1.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  for (auto& label : m.TotalCoinsText) EXPECT_EQ(label->text, "0");
  EXPECT_EQ(Menu::i.get(), &m);
}

TEST_F(MenuStartTest, ALaterStartKeepsWhatThePlayerChanged) {
  // With this flag at 1 the seeding is skipped as a whole: the 3 grenades are not raised to 10,
  // and a weapon key that was never written still reads 0.
  Prefs::SetInt(keys::kStart, 1);
  Prefs::SetFloat(keys::kVolume, 0.25f);
  Prefs::SetInt(keys::kGernade, 3);
  Prefs::SetInt(keys::kTotalCoins, 4321);
  Prefs::SetInt(keys::kMode, 3);
  run.StartMenu();
  EXPECT_EQ(Prefs::GetInt(keys::kGernade), 3);
  EXPECT_EQ(Prefs::GetInt(keys::kMp5), 0) << "no seeding once start reads 1";
  EXPECT_FLOAT_EQ(run.menu->Volume->value(), 0.25f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
  EXPECT_EQ(Prefs::GetInt(keys::kMode), 2) << "every menu start goes back to the solo list";
  for (auto& label : run.menu->TotalCoinsText) EXPECT_EQ(label->text, "4321");
}

TEST_F(MenuStartTest, StartUpPutsTheClockBackToFullSpeed) {
  // The time scale is global and outlives a scene, so a menu entered with a nearly stopped clock
  // would keep it unless start-up reset it.
  engine::Time::SetTimeScale(0.001f);
  run.StartMenu();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MenuStartTest, StartUpShowsTheTwoTopBannersAndLogsTheSoloCounter) {
  Prefs::SetInt(keys::CompletionCounterKey(keys::kSoloList), 7);
  run.StartMenu();
  EXPECT_EQ(AdsScript::instance->BannerSlotState("TopRightBanner"), "shown");
  EXPECT_EQ(AdsScript::instance->BannerSlotState("TopLeftBanner"), "shown");
  EXPECT_EQ(AdsScript::instance->BannerSlotState("BottomRightLargeBanner"), "hidden");
  EXPECT_TRUE(engine::Log::Contains("level_complete_mode3 = 7"));
}

struct GridCase {
  int counter;
  int interactableUpTo;  // last interactable index
  int markerAt;          // -1: no marker shown again
};

// The fixture is empty because each case must write its counter before the menu starts, which the
// test body does with its own MenuRun.
class LevelGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(LevelGridTest, TheGridOpensUpToTheSoloCounterAndMarksTheFrontier) {
  const GridCase c = GetParam();
  MenuRun run;
  Prefs::SetInt(keys::CompletionCounterKey(keys::kSoloList), c.counter);
  run.StartMenu();
  const auto& grid = run.menu->Level_Button1;
  // For counter 4, buttons 0 to 4 are interactable and only 4 carries the marker, while 5 to 14
  // keep the disabled state they were built with.
  for (int j = 0; j < 15; ++j) {
    GameObject* b = grid[static_cast<size_t>(j)].get();
    const bool marker = b->transform()->GetChild(2)->gameObject()->activeSelf();
    if (j <= c.interactableUpTo) {
      EXPECT_TRUE(b->GetComponent<engine::Button>()->interactable) << j;
      EXPECT_EQ(marker, j == c.markerAt) << j;
    } else {
      EXPECT_FALSE(b->GetComponent<engine::Button>()->interactable)
          << "left as the scene made it: " << j;
    }
  }
}

// The last button is 14. Counters 15 and 40 lie beyond it, so every button opens and none is the
// frontier, and start-up must not index past the grid.
INSTANTIATE_TEST_SUITE_P(Counters, LevelGridTest,
                         ::testing::Values(GridCase{0, 0, 0}, GridCase{4, 4, 4},
                                           GridCase{14, 14, 14}, GridCase{15, 14, -1},
                                           GridCase{40, 14, -1}));

// The starter weapon is carried from the first run, flag or no flag.
TEST_F(MenuStartTest, OwnedWeaponsHaveTheirBuyButtonsHidden) {
  Prefs::SetInt(keys::WeaponOwnedKey(1), 1);
  Prefs::SetInt(keys::WeaponOwnedKey(4), 1);
  Prefs::SetInt(keys::WeaponOwnedKey(5), 2);  // only 1 means owned
  run.StartMenu();
  // Weapon 0 is hidden without a flag, 1 and 4 through their flags. Weapon 5 still shows its
  // button, because its flag reads 2 and not 1.
  const std::vector<bool> shown = {false, false, true, true, false, true};
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(Active(run.menu->BuyWeapon_Button[static_cast<size_t>(k)]),
              shown[static_cast<size_t>(k)])
        << k;
}

TEST_F(MenuStartTest, TheVolumeSliderWritesTheVolumeAndTheListener) {
  run.StartMenu();
  // Moving the slider must reach the menu through its change callback; the direct call to Sound
  // further down checks the same two effects without the slider.
  run.menu->Volume->SetValue(0.0f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::kVolume), 0.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  run.menu->Sound(0.6f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::kVolume), 0.6f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.6f);
}

TEST_F(MenuStartTest, PagesSwitchAsTheButtonsSay) {
  run.StartMenu();
  Menu& m = *run.menu;
  m.OpenModePannel();
  EXPECT_FALSE(Active(m.MainPannel));
  EXPECT_TRUE(Active(m.ModePannel));
  // The banner has been up since start-up, so it is hidden first. Otherwise the later check would
  // pass even if returning to the main page did not show it.
  AdsScript::instance->HideTopRightBanner();
  m.OpenMianPannel();
  EXPECT_TRUE(Active(m.MainPannel));
  EXPECT_FALSE(Active(m.ModePannel));
  EXPECT_EQ(AdsScript::instance->BannerSlotState("TopRightBanner"), "shown");
  m.OpenSettingPannel();
  EXPECT_TRUE(Active(m.SettingPannel));
  m.CloseSetting();
  EXPECT_FALSE(Active(m.SettingPannel));
  // The exit page is set up by hand, since OpenExitPannel quits at once and does not open it.
  m.ExitPanenl->SetActive(true);
  m.MainPannel->SetActive(false);
  m.CancelQuit();
  EXPECT_FALSE(Active(m.ExitPanenl));
  EXPECT_TRUE(Active(m.MainPannel));
}

TEST_F(MenuStartTest, ExitQuitsAtOnceAndTheLinksOpenTheirAddresses) {
  run.StartMenu();
  std::vector<std::string> opened;
  engine::Application::SetUrlOpener([&](const std::string& u) { opened.push_back(u); });
  run.menu->RateUs();
  run.menu->MoreGames();
  run.menu->PrivacyPolicy();
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://example.test/rate", "https://example.test/more",
                                      "https://example.test/privacy"}));
  // The opener holds a reference to the local vector, so it has to be removed before the test
  // returns, or a later link would write to a dead object.
  engine::Application::SetUrlOpener(nullptr);
  // The quit request is global state. It is cleared before each of the two ways out, so that each
  // check proves its own call, and once more at the end for the tests that follow.
  engine::Application::ResetQuit();
  run.menu->OpenExitPannel();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_FALSE(Active(run.menu->ExitPanenl)) << "no panel on the way out";
  engine::Application::ResetQuit();
  run.menu->Quit();
  EXPECT_TRUE(engine::Application::quitRequested());
  engine::Application::ResetQuit();
}

TEST_F(MenuStartTest, ShowInterAdShowsTheInterstitial) {
  run.StartMenu();
  run.Run(0.5);  // the interstitial loads
  const int before = run.Count("interstitial_shows");
  run.menu->ShowInterAd();
  EXPECT_EQ(run.Count("interstitial_shows"), before + 1);
}

// The coin offer reaches the live menu through CoinDisplays: labels and the rising gain while
// the menu runs, nothing once a mission scene has replaced it.
TEST_F(MenuStartTest, ACoinPayoutReachesTheLiveMenuOnly) {
  run.StartMenu();
  ASSERT_EQ(CoinDisplays::Live(), static_cast<CoinDisplays*>(run.menu));
  GameObject* gain = UiObject("CoinGain", nullptr);
  gain->AddComponent<engine::Text>();
  // OnOff switches its object off after this many seconds, here 1.0, which the waits below are
  // measured against.
  gain->AddComponent<OnOff>()->time = 1.0f;
  gain->GetComponent<OnOff>()->obj = gain;
  gain->SetActive(false);
  run.menu->CoinGain = gain;
  Prefs::SetInt(keys::kTotalCoins, 300);
  CoinDisplays::Live()->Update_CoinText();
  CoinDisplays::Live()->ShowCoinGain(300);
  EXPECT_EQ(run.menu->TotalCoinsText[1]->text, "300");
  EXPECT_TRUE(gain->activeSelf());
  EXPECT_EQ(gain->GetComponent<engine::Text>()->text, "+300");
  run.Run(0.6);
  CoinDisplays::Live()->ShowCoinGain(300);  // a second gain shows its full time again
  // 1.2 s have passed since the first payout, more than the label's 1.0 s, so it is still visible
  // only because the second payout restarted the time. Another 0.5 s makes 1.1 s since the second
  // one, and it is gone.
  run.Run(0.6);
  EXPECT_TRUE(gain->activeSelf());
  run.Run(0.5);
  EXPECT_FALSE(gain->activeSelf());
  // Position 2 is the mission scene. Once it has replaced the menu, Live must give null and not a
  // pointer to the destroyed menu.
  ASSERT_TRUE(engine::SceneManager::LoadNow(2));
  run.Frames(1);
  EXPECT_EQ(CoinDisplays::Live(), nullptr);
}

TEST_F(MenuStartTest, WithoutAnAdManagerTheMenuStillStarts) {
  // This build list begins with the menu itself, so no earlier scene has created an ad manager.
  // The scene is loaded directly instead of through StartMenu.
  MenuRun alone({{"Menu", BuildTestMenu}, {"Other", [] {}}, {"GamePlay", [] {}}});
  ASSERT_TRUE(engine::SceneManager::LoadNow(0));
  alone.Frames(1);
  Menu* m = MenuRun::FindMenu();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(AdsScript::instance);
  EXPECT_EQ(m->TotalCoinsText[0]->text, "0") << "start-up ran to its end";
}

TEST(BuildListCheck, PositionTwoMustBeTheMissionScene) {
  engine::Log::SetEcho(false);
  engine::World world;
  engine::SceneManager::SetBuildList({{"Boot", [] {}}, {"Splash", [] {}}, {"GamePlay", [] {}}});
  // The log is cleared after the list is set, so a line about the build list can only come from
  // the check. The second list puts "Menu" at position 2 and pushes "GamePlay" to 3, which the
  // check must report as an error.
  engine::Log::Clear();
  EXPECT_TRUE(CheckMissionBuildPosition());
  EXPECT_FALSE(engine::Log::Contains("build list"));
  engine::SceneManager::SetBuildList(
      {{"Boot", [] {}}, {"Splash", [] {}}, {"Menu", [] {}}, {"GamePlay", [] {}}});
  EXPECT_FALSE(CheckMissionBuildPosition());
  EXPECT_TRUE(engine::Log::Contains("error: build list: position 2 is 'Menu', not \"GamePlay\""));
}

}  // namespace
}  // namespace outpost::test
