// The level lists: entries, lock icons judged by each list's own counter, the selected look,
// presses on open and locked entries.
#include <gtest/gtest.h>

#include "frontend_fixture.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost::test {
namespace {

using engine::Prefs;
namespace keys = progress;

// Opens the level lists through the real menu and inspects the cells that come to rest on screen.
// Each test stores a completion counter per list, starts the menu, opens a list with
// OpenLevelPannel (2 for solo, 3 for squad) and runs frames until the scroll has settled. A
// counter of n leaves entries 0 to n open and selects n, while entries show their index plus one.
class LevelListTest : public ::testing::Test {
 protected:
  void Start(int solo, int squad) {
    // Both counters are stored before StartMenu, so they are in place when the lists start.
    Prefs::SetInt(keys::CompletionCounterKey(keys::kSoloList), solo);
    Prefs::SetInt(keys::CompletionCounterKey(keys::kSquadList), squad);
    run.StartMenu();
    list = run.menu->ScrollPosition->GetComponent<Example02ScrollView>();
    // The true includes inactive objects in the search.
    squadList = run.menu->ScrollPannelTeamMode->GetComponentInChildren<Example02ScrollView>(true);
  }
  Example02ScrollViewCell* Cell(Example02ScrollView* l, int index) {
    // A null from CellShowing passes through the cast, so tests check the cell before using it.
    return dynamic_cast<Example02ScrollViewCell*>(l->CellShowing(index));
  }
  bool Locked(Example02ScrollViewCell* c) { return c->Lock->enabled(); }
  std::string Look(Example02ScrollViewCell* c) {
    return c->image->sprite ? c->image->sprite->name : "";
  }
  MenuRun run;
  Example02ScrollView* list = nullptr;
  Example02ScrollView* squadList = nullptr;
};

TEST(LevelEntries, EntryIShowsIPlusOne) {
  EXPECT_EQ(LevelEntry(0).Message, "1");
  EXPECT_EQ(LevelEntry(0).num, 0);
  // The last of 99999 entries has index 99998 and shows "99999".
  EXPECT_EQ(LevelEntry(99998).Message, "99999");
  EXPECT_EQ(LevelEntry(99998).num, 99998);
}

TEST_F(LevelListTest, BothListsHoldEveryLevel) {
  Start(0, 0);
  EXPECT_EQ(list->entryCount(), 99999);
  EXPECT_EQ(squadList->entryCount(), 99999);
  EXPECT_EQ(list->scrollController->dataCount(), 99999);
}

TEST_F(LevelListTest, LocksFollowTheSoloCounterAndTheFrontierIsSelected) {
  Start(7, 0);
  run.menu->OpenLevelPannel(2);
  run.Run(1.2);
  // Looks two entries either side of the frontier: with a counter of 7, entries 5 to 7 are open, 8
  // and 9 are locked, and only 7 looks selected.
  for (int i = 5; i <= 9; ++i) {
    Example02ScrollViewCell* c = Cell(list, i);
    ASSERT_NE(c, nullptr) << i;
    EXPECT_EQ(c->message->text, std::to_string(i + 1));
    EXPECT_EQ(Locked(c), i > 7) << i;
    EXPECT_EQ(Look(c), i == 7 ? "cellSelected" : "cellUnselected") << i;
  }
}

TEST_F(LevelListTest, TheSquadListJudgesByItsOwnCounter) {
  // The solo counter of 30 would open all five entries checked here, so a squad list that judged
  // by it would fail at entry 3.
  Start(30, 2);
  run.menu->OpenLevelPannel(3);
  run.Run(1.2);
  for (int i = 0; i <= 4; ++i) {
    Example02ScrollViewCell* c = Cell(squadList, i);
    ASSERT_NE(c, nullptr) << i;
    EXPECT_EQ(Locked(c), i > 2) << i;
  }
  EXPECT_EQ(Look(Cell(squadList, 2)), "cellSelected");
}

TEST_F(LevelListTest, PressingAnOpenEntryChoosesItOnceTheScrollEnds) {
  Start(7, 0);
  run.menu->OpenLevelPannel(2);
  run.Run(1.2);
  Example02ScrollViewCell* five = Cell(list, 5);
  ASSERT_NE(five, nullptr);
  five->button->Press();
  // The choice changes with the press itself, while the selected look moves only after the scroll
  // has run for 0.5 s.
  EXPECT_EQ(Example02ScrollViewCell::CheckNum, 5);
  EXPECT_EQ(list->scrollController->autoScrollTarget(), 5);
  run.Run(0.5);
  EXPECT_EQ(list->context->SelectedIndex, 5);
  EXPECT_EQ(Look(Cell(list, 5)), "cellSelected");
  EXPECT_EQ(Look(Cell(list, 7)), "cellUnselected");
  run.menu->PlayScroll();
  // Starting play stores the chosen index, not the number shown: entry 5 reads "6".
  EXPECT_EQ(Prefs::GetInt(keys::LevelCounterKey(keys::kSoloList)), 5);
}

TEST_F(LevelListTest, PressingALockedEntryScrollsButKeepsTheChoice) {
  Start(7, 0);
  run.menu->OpenLevelPannel(2);
  run.Run(1.2);
  Example02ScrollViewCell* nine = Cell(list, 9);
  ASSERT_NE(nine, nullptr);
  nine->button->Press();
  EXPECT_EQ(list->scrollController->autoScrollTarget(), 9);
  run.Run(0.5);
  // Still the frontier chosen when the list opened, although the list has scrolled to entry 9.
  EXPECT_EQ(Example02ScrollViewCell::CheckNum, 7);
  EXPECT_TRUE(Locked(Cell(list, 9)));
  EXPECT_EQ(Look(Cell(list, 9)), "cellUnselected");
}

TEST_F(LevelListTest, ALockedEntryNamesTheLevelToCompleteFirst) {
  Start(7, 2);
  GameObject* hint = UiObject("LockedHint", nullptr);
  UiObject("Text", hint)->AddComponent<engine::Text>();
  hint->SetActive(false);
  list->lockedHint = hint;
  squadList->lockedHint = hint;
  run.menu->OpenLevelPannel(2);
  run.Run(1.2);
  // Entry 6 lies below the counter of 7, so it is open and the hint stays hidden.
  Cell(list, 6)->button->Press();
  EXPECT_FALSE(hint->activeSelf());
  Cell(list, 9)->button->Press();
  EXPECT_TRUE(hint->activeSelf());
  // The hint names the frontier, not the entry just before the pressed one: index 7 is shown as
  // level 8.
  EXPECT_EQ(hint->GetComponentInChildren<engine::Text>(true)->text, "COMPLETE LEVEL 8 FIRST");
  run.menu->CloseScrollPannel();
  run.menu->OpenLevelPannel(3);
  run.Run(1.2);
  Cell(squadList, 4)->button->Press();
  // The same hint object now speaks for the squad list, whose counter of 2 gives level 3.
  EXPECT_EQ(hint->GetComponentInChildren<engine::Text>(true)->text, "COMPLETE LEVEL 3 FIRST");
}

TEST_F(LevelListTest, AFreshInstallPlaysTheFirstLevel) {
  Start(0, 0);
  run.menu->OpenLevelPannel(2);
  run.Run(1.2);
  EXPECT_FALSE(Locked(Cell(list, 0)));
  EXPECT_EQ(Look(Cell(list, 0)), "cellSelected");
  // Even with nothing completed entry 0 is open, so the first lock is on entry 1.
  EXPECT_TRUE(Locked(Cell(list, 1)));
  run.menu->PlayScroll();
  EXPECT_EQ(Prefs::GetInt(keys::LevelCounterKey(keys::kSoloList)), 0);
  EXPECT_EQ(Prefs::GetInt(keys::kMode), 2);
}

}  // namespace
}  // namespace outpost::test
