// Mode and level choice: each mode's page, the campaign panels (selection, locks, play), the
// level lists opened on the frontier, and the loading sequence's timing.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "frontend_fixture.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost::test {
namespace {

using engine::Prefs;
namespace keys = progress;

// Drives a started menu through its page, level and play calls, and reads the result from active
// panels, button sprites, stored prefs, the log and the current scene. SetUp has already started
// the menu, so a counter written in a test body takes effect when a later call such as
// OpenLevelPannel reads it. Choosing a level and playing it are separate steps, and the scene is
// checked only after frames have run. Exact timing is counted in frames, 30 of them making half a
// second.
class MenuLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override { run.StartMenu(); }
  Menu& m() { return *run.menu; }
  MenuRun run;
};

// The scroll lists stay active even while hidden, so activeSelf cannot tell whether one is shown.
// Their scale does: x at exactly 1 counts as shown.
bool ShownByScale(const engine::Ref<GameObject>& o) {
  return o->transform()->localScale().x == 1.0f;
}

TEST_F(MenuLevelsTest, EachModeOpensItsOwnPage) {
  struct Case {
    int mode;
    int campaignPanel;  // -1: none
    bool solo, squad, loading;
  };
  const Case cases[] = {{0, 0, false, false, false},
                        {1, 1, false, false, false},
                        {2, -1, true, false, false},
                        {3, -1, false, true, false},
                        {4, -1, false, false, true}};
  for (const Case& c : cases) {
    // Pages left open by the previous case would spoil the next one's checks. No call here is
    // aimed at the loading panel, so mode 4, which opens it, stays last in the table.
    m().CloseLevelPannel();
    m().CloseScrollPannel();
    m().CloseScrollTeamPannel();
    m().OpenLevelPannel(c.mode);
    EXPECT_EQ(Prefs::GetInt(keys::kMode), c.mode);
    EXPECT_FALSE(Active(m().ModePannel)) << c.mode;
    EXPECT_EQ(Active(m().LevelPannel[0]), c.campaignPanel == 0) << c.mode;
    EXPECT_EQ(Active(m().LevelPannel[1]), c.campaignPanel == 1) << c.mode;
    EXPECT_EQ(ShownByScale(m().ScrollPannel), c.solo) << c.mode;
    EXPECT_EQ(ShownByScale(m().ScrollPannelTeamMode), c.squad) << c.mode;
    EXPECT_TRUE(m().ScrollPannel->activeSelf()) << "the lists stay active";
    EXPECT_EQ(Active(m().LoadingPannel), c.loading) << c.mode;
  }
}

TEST_F(MenuLevelsTest, AnUnknownModeIsWrittenButOpensNothing) {
  m().OpenModePannel();
  m().OpenLevelPannel(9);
  EXPECT_EQ(Prefs::GetInt(keys::kMode), 9);
  EXPECT_TRUE(Active(m().ModePannel));
}

TEST_F(MenuLevelsTest, TheDesertPanelChoosesALevelLikeTheSnowPanel) {
  Prefs::SetInt(keys::CompletionCounterKey(keys::kDesertCampaign), 6);
  m().OpenLevelPannel(0);
  m().SelectLevel1(4);
  EXPECT_EQ(m().LevelNo, 4);
  EXPECT_EQ(Menu::selnum, 4);
  EXPECT_EQ(SpriteOf(m().Level_Button[4]), "Sel_Pic");
  EXPECT_EQ(SpriteOf(m().Level_Button[0]), "Sel_Pic2");
  EXPECT_EQ(m().Check1->a, 4);
  EXPECT_EQ(m().Check2->a, 4);
  m().PlayLevel();
  // The counter is written with the chosen index, but the scene is compared only after a frame has
  // let the requested load happen.
  run.Frames(1);
  EXPECT_EQ(Prefs::GetInt(keys::LevelCounterKey(keys::kDesertCampaign)), 4);
  EXPECT_EQ(run.Scene(), "GamePlay");
}

TEST_F(MenuLevelsTest, SnowSelectionMovesTheSelectedLookAndTypesTheBriefing) {
  Prefs::SetInt(keys::CompletionCounterKey(keys::kSnowCampaign), 14);
  m().OpenLevelPannel(1);
  m().SelectLevel2(3);
  EXPECT_EQ(SpriteOf(m().Level_Button1[3]), "Sel_Pic");
  m().SelectLevel2(9);
  EXPECT_EQ(SpriteOf(m().Level_Button1[9]), "Sel_Pic");
  EXPECT_EQ(SpriteOf(m().Level_Button1[3]), "Sel_Pic2");
  EXPECT_EQ(Menu::selnum1, 9);
  EXPECT_EQ(m().LevelNo1, 9);
  EXPECT_EQ(m().Check3->GetComponent<engine::Text>()->text, "S")
      << "the snow briefing, first letter at once";
  // Level 3 and then level 9 were chosen without a frame between them. After a second the text is
  // exactly "St9", so no letters from the briefing of level 3 are mixed in.
  run.Run(1);
  EXPECT_EQ(m().Check3->GetComponent<engine::Text>()->text, "St9");
  // Old and new choice are the same button here. Marking the new one first and resetting the old
  // one afterwards would lose the selected look.
  m().SelectLevel2(9);
  EXPECT_EQ(SpriteOf(m().Level_Button1[9]), "Sel_Pic") << "choosing the chosen one keeps its look";
  m().PlayLevel2();
  run.Frames(1);
  EXPECT_EQ(Prefs::GetInt(keys::LevelCounterKey(keys::kSnowCampaign)), 9);
  EXPECT_EQ(run.Scene(), "GamePlay");
}

TEST_F(MenuLevelsTest, OnAFreshInstallEachCampaignStartsAtItsFirstLevel) {
  m().OpenLevelPannel(1);
  EXPECT_EQ(SpriteOf(m().Level_Button1[0]), "Sel_Pic");
  EXPECT_EQ(m().LevelNo1, 0);
  m().CloseLevelPannel();
  m().OpenLevelPannel(0);
  EXPECT_EQ(SpriteOf(m().Level_Button[0]), "Sel_Pic");
  EXPECT_EQ(m().LevelNo, 0);
}

TEST_F(MenuLevelsTest, CampaignButtonsFollowTheirOwnCounter) {
  Prefs::SetInt(keys::CompletionCounterKey(keys::kSnowCampaign), 2);
  // The solo counter is set to a different value on purpose: if the snow panel read it, buttons 3
  // to 9 would be open too. With the snow counter at 2, buttons 0 to 2 are open, 2 carries the
  // marker and 3 to 14 show their lock.
  Prefs::SetInt(keys::CompletionCounterKey(keys::kSoloList), 9);
  m().OpenLevelPannel(1);
  for (int j = 0; j < 15; ++j) {
    GameObject* b = m().Level_Button1[static_cast<size_t>(j)].get();
    EXPECT_EQ(b->GetComponent<engine::Button>()->interactable, j <= 2) << j;
    EXPECT_EQ(b->transform()->Find("Lock")->gameObject()->activeSelf(), j > 2) << j;
    EXPECT_EQ(b->transform()->GetChild(2)->gameObject()->activeSelf(), j == 2) << j;
  }
}

TEST_F(MenuLevelsTest, TheSoloListOpensOnTheFrontier) {
  Prefs::SetInt(keys::CompletionCounterKey(keys::kSoloList), 7);
  m().OpenLevelPannel(2);
  EXPECT_EQ(Example02ScrollViewCell::CheckNum, 7);
  EXPECT_EQ(m().ScrollPosition->autoScrollTarget(), 7);
  // The scroll target is set at once, but the position needs time to get there, hence the run
  // before comparing it with 7.
  run.Run(1.1);
  EXPECT_NEAR(m().ScrollPosition->currentPosition(), 7.0f, 1e-4f);
  m().PlayScroll();
  EXPECT_EQ(Prefs::GetInt(keys::LevelCounterKey(keys::kSoloList)), 7);
  EXPECT_FALSE(ShownByScale(m().ScrollPannel));
  EXPECT_TRUE(Active(m().LoadingPannel));
}

TEST_F(MenuLevelsTest, TheSquadListScrollsWithTheControllerOnItsPanel) {
  Prefs::SetInt(keys::CompletionCounterKey(keys::kSquadList), 12);
  m().OpenLevelPannel(3);
  // The squad list's controller is found on its own panel, whereas the solo list's is the menu's
  // ScrollPosition. The pointer is asserted because the next lines dereference it.
  auto* c = m().ScrollPannelTeamMode->GetComponent<kits::ScrollPositionController>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->autoScrollTarget(), 12);
  EXPECT_EQ(Example02ScrollViewCell::CheckNumTeam, 12);
  m().PlayTeamScroll();
  EXPECT_EQ(Prefs::GetInt(keys::LevelCounterKey(keys::kSquadList)), 12);
  EXPECT_EQ(Prefs::GetInt(keys::kMode), 3);
}

TEST_F(MenuLevelsTest, SelectLevelPlaysInTheModeLastOpened) {
  m().OpenLevelPannel(3);
  m().CloseScrollTeamPannel();
  m().SelectLevel(5);
  EXPECT_EQ(Prefs::GetInt(keys::kMode), 3);
  // The level goes under the solo list's key although mode 3 was opened last; only the mode pref
  // tells the two apart.
  EXPECT_EQ(Prefs::GetInt(keys::LevelCounterKey(keys::kSoloList)), 5);
  EXPECT_TRUE(Active(m().LoadingPannel));
}

TEST_F(MenuLevelsTest, TheLoadingSequenceShowsItsAdsThenLoadsTheMission) {
  run.Run(0.5);  // the interstitial has loaded
  const int shows = run.Count("interstitial_shows");
  m().SetLevel(2);
  EXPECT_TRUE(Active(m().LoadingPannel));
  EXPECT_EQ(AdsScript::instance->BannerSlotState("BottomRightLargeBanner"), "shown");
  EXPECT_EQ(run.Count("interstitial_shows"), shows);
  // Frames 1 to 29 stay short of 0.5 s and frame 30 reaches it. The same split of 29 and 1 then
  // brackets the start of the load at 1.0 s, on frame 60.
  run.Frames(29);
  EXPECT_EQ(run.Count("interstitial_shows"), shows) << "not before 0.5 s";
  run.Frames(1);
  EXPECT_EQ(run.Count("interstitial_shows"), shows + 1);
  run.Frames(29);
  EXPECT_EQ(run.Scene(), "Menu");
  EXPECT_FALSE(engine::Log::Contains("in the background")) << "not before 1.0 s";
  run.Frames(1);
  EXPECT_TRUE(engine::Log::Contains("menu: reading build position 2 in the background"));
  run.Run(1.0);
  EXPECT_EQ(run.Scene(), "GamePlay");
  EXPECT_EQ(Prefs::GetInt(keys::LevelCounterKey(keys::kSoloList)), 2);
}

TEST(MenuWrongBuildList, TheLoadingSequenceFindsTheMissionByName) {
  std::vector<engine::SceneEntry> list = MenuRun::DefaultList();
  // Loading by position 2 would now bring the menu back, so reaching "GamePlay" shows that the
  // name decided. The list has to be in place before StartMenu, which logs the mismatch.
  std::swap(list[2], list[3]);  // "Menu" at 2, "GamePlay" at 3
  MenuRun run(list);
  run.StartMenu();
  EXPECT_TRUE(engine::Log::Contains("position 2 is 'Menu'"));
  run.menu->SelectLevel(0);
  run.Run(2.0);
  EXPECT_EQ(run.Scene(), "GamePlay");
}

}  // namespace
}  // namespace outpost::test
