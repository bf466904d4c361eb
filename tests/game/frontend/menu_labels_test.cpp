// What the store's rows, the mode cards, the PLAY buttons, the loading page and a locked level
// say, for each state of the stored progress.
#include "game/frontend/menu_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/event_data.h"
#include "frontend_fixture.h"
#include "game/frontend/weapon_row.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost::test {
namespace {

using engine::Color;
using engine::Prefs;
namespace keys = progress;

// Checks the wording of menu labels against stored progress, without building a menu. Tests write
// the prefs, then either call a text function directly or step one frame so that a label component
// refreshes, and compare the result. The constructor loads an empty scene for the objects to live
// in and clears the prefs, so each test starts from a fresh install.
class MenuLabelsTest : public ::testing::Test {
 protected:
  MenuLabelsTest() {
    engine::Log::SetEcho(false);
    Prefs::Use(nullptr);
    engine::SceneManager::SetBuildList({{"Here", [] {}}});
    engine::SceneManager::LoadNow(0);
  }
  ~MenuLabelsTest() override { Prefs::Use(nullptr); }
  void Frame() { world.Step(1.0 / 60); }
  engine::World world;
};

// One stored state of a weapon and what its row must show for it.
struct RowCase {
  const char* state;
  int weapon;
  int ownedFlag;  // "weapon<k+1>"
  int selected;   // "weapon"
  int coins;
  const char* text;
  Color color;
  bool coin, select;  // coin: for sale, the price shows; else the state
};

// Four different colours, so a row that takes the colour of another state fails even when its text
// is right.
const Color kPrice{1, 1, 0, 1}, kShort{1, 0, 0, 1}, kOwned{0, 0, 1, 1}, kEquipped{0, 1, 0, 1};

// Every ownership state of a row; the starter weapon counts as owned without its flag.
TEST_F(MenuLabelsTest, AWeaponRowSaysForSaleOwnedOrEquipped) {
  // The first two cases sit on either side of the price: 1500 coins are enough for 1500, 1499 are
  // not. The last shows that being selected does not make a weapon owned; only weapon 0 needs no
  // flag.
  const RowCase cases[] = {
      {"for sale, affordable", 2, 0, 0, 1500, "1500", kPrice, true, false},
      {"for sale, one coin short", 2, 0, 0, 1499, "1500", kShort, true, false},
      {"a flag other than 1 is not owned", 3, 2, 0, 0, "2000", kShort, true, false},
      {"owned, another in use", 4, 1, 2, 0, "OWNED", kOwned, false, true},
      {"owned and in use", 4, 1, 4, 0, "EQUIPPED", kEquipped, false, false},
      {"starter on a fresh install", 0, 0, 0, 0, "EQUIPPED", kEquipped, false, false},
      {"starter after another was chosen", 0, 0, 5, 0, "OWNED", kOwned, false, true},
      {"selected but never bought", 1, 0, 1, 0, "1000", kShort, true, false},
  };
  for (const RowCase& c : cases) {
    // Empties the store for each case, so no flag or coin count carries over from the one before.
    Prefs::Use(nullptr);
    Prefs::SetInt(keys::WeaponOwnedKey(c.weapon), c.ownedFlag);
    Prefs::SetInt(keys::kWeapon, c.selected);
    Prefs::SetInt(keys::kTotalCoins, c.coins);
    GameObject* g = UiObject("Row", nullptr);
    auto* row = g->AddComponent<WeaponRow>();
    row->weapon = c.weapon;
    // The price comes from the game's own table, so the expected numbers in the cases must change
    // along with it.
    row->price = kWeaponPrices[c.weapon];
    row->priceLabel = UiObject("Price", g)->AddComponent<engine::Text>();
    row->coin = UiObject("Coin", g);
    row->stateLabel = UiObject("State", g)->AddComponent<engine::Text>();
    row->select = UiObject("Select", g);
    row->priceColor = kPrice;
    row->shortColor = kShort;
    row->ownedColor = kOwned;
    row->equippedColor = kEquipped;
    Frame();
    // Exactly one of the two labels may show. The coin column picks which, and the other must be
    // switched off, not just empty.
    engine::Text* shown = c.coin ? row->priceLabel.get() : row->stateLabel.get();
    engine::Text* hidden = c.coin ? row->stateLabel.get() : row->priceLabel.get();
    EXPECT_TRUE(shown->gameObject()->activeSelf()) << c.state;
    EXPECT_FALSE(hidden->gameObject()->activeSelf()) << c.state;
    EXPECT_EQ(shown->text, c.text) << c.state;
    EXPECT_EQ(shown->color, c.color) << c.state;
    EXPECT_EQ(row->coin->activeSelf(), c.coin) << c.state;
    EXPECT_EQ(row->select->activeSelf(), c.select) << c.state;
    // Each case gets a new row; the old one is destroyed and a frame run before the store changes
    // again.
    engine::Destroy(g);
    Frame();
  }
}

TEST_F(MenuLabelsTest, ModeCardsShowHowFarThePlayerHasCome) {
  // With an empty store the campaigns and the ladder start at 0, but a list already stands at
  // level 1.
  EXPECT_EQ(ModeProgressText(keys::kDesertCampaign), "0 / 15 DONE");
  EXPECT_EQ(ModeProgressText(keys::kSoloList), "REACHED LEVEL 1");
  EXPECT_EQ(ModeProgressText(keys::kTeamDeathmatch), "RUNG 0 OF 52");
  Prefs::SetInt(keys::CompletionCounterKey(keys::kDesertCampaign), 4);
  Prefs::SetInt(keys::CompletionCounterKey(keys::kSnowCampaign), 15);
  Prefs::SetInt(keys::CompletionCounterKey(keys::kSquadList), 41);
  // The ladder reads its rung from the difficulty, not from a completion counter.
  Prefs::SetInt(keys::kDifficulty, 52);
  EXPECT_EQ(ModeProgressText(keys::kDesertCampaign), "4 / 15 DONE");
  EXPECT_EQ(ModeProgressText(keys::kSnowCampaign), "15 / 15 DONE");
  // Lists show the counter plus one, so 41 reads as level 42, while campaigns and rungs show the
  // stored number itself.
  EXPECT_EQ(ModeProgressText(keys::kSquadList), "REACHED LEVEL 42");
  EXPECT_EQ(ModeProgressText(keys::kTeamDeathmatch), "RUNG 52 OF 52");
  Prefs::SetInt(keys::CompletionCounterKey(keys::kDesertCampaign), 99);  // damaged: capped
  EXPECT_EQ(ModeProgressText(keys::kDesertCampaign), "15 / 15 DONE");
  // A mode without a card gives an empty text.
  EXPECT_EQ(ModeProgressText(7), "");

  GameObject* card = UiObject("Card", nullptr);
  auto* label = card->AddComponent<ModeProgressLabel>();
  label->mode = keys::kSquadList;
  label->text = card->AddComponent<engine::Text>();
  Frame();
  EXPECT_EQ(label->text->text, "REACHED LEVEL 42");
  // Only the store changes here; the label must pick up the new value on the next frame by itself.
  Prefs::SetInt(keys::CompletionCounterKey(keys::kSquadList), 42);
  Frame();
  EXPECT_EQ(label->text->text, "REACHED LEVEL 43") << "follows the store as it changes";
}

TEST_F(MenuLabelsTest, TheLoadingPageNamesTheStoredMission) {
  Prefs::SetInt(keys::kMode, keys::kSoloList);
  // The loading page uses the level counter, which holds the chosen level, and not the completion
  // counter. Index 7 is shown as level 8.
  Prefs::SetInt(keys::LevelCounterKey(keys::kSoloList), 7);
  EXPECT_EQ(StoredMissionTitle(), "SOLO MISSIONS - LEVEL 8");
  Prefs::SetInt(keys::kMode, keys::kTeamDeathmatch);
  Prefs::SetInt(keys::kDifficulty, 5);
  EXPECT_EQ(StoredMissionTitle(), "TEAM DEATHMATCH - RUNG 5");
  Prefs::SetInt(keys::kMode, 9);
  // Here an unknown mode is named with its number, where ModeProgressText stays empty.
  EXPECT_EQ(StoredMissionTitle(), "UNKNOWN MODE 9");
}

TEST_F(MenuLabelsTest, PlayNamesTheListsChoice) {
  GameObject* play = UiObject("Play", nullptr);
  auto* label = play->AddComponent<PlayLevelLabel>();
  label->mode = keys::kSquadList;
  label->text = play->AddComponent<engine::Text>();
  // Set directly in place of a press in the squad list. The field is static and keeps its value
  // after this test, so a test that depends on it must set it first.
  Example02ScrollViewCell::CheckNumTeam = 11;
  Frame();
  EXPECT_EQ(label->text->text, "LEVEL 12");
  label->mode = keys::kDesertCampaign;  // no live menu: the first level
  Frame();
  EXPECT_EQ(label->text->text, "LEVEL 1");
}

TEST_F(MenuLabelsTest, ALockedLevelNamesTheLevelToCompleteFirst) {
  // A counter of 3 makes index 3 the next level to complete, which the hint shows as level 4.
  Prefs::SetInt(keys::CompletionCounterKey(keys::kSnowCampaign), 3);
  GameObject* hint = UiObject("Hint", nullptr);
  UiObject("Text", hint)->AddComponent<engine::Text>();
  hint->SetActive(false);
  GameObject* level = UiObject("Level6", nullptr);
  auto* button = level->AddComponent<engine::Button>();
  // Sits on the same object as the button and goes by its interactable flag: that flag is all that
  // changes between the two clicks below.
  auto* press = level->AddComponent<LockedLevelPress>();
  press->mode = keys::kSnowCampaign;
  press->hint = hint;
  engine::PointerEventData e;
  button->interactable = true;
  // The handler is called directly, so it runs even while the button cannot be pressed.
  press->OnPointerClick(e);
  EXPECT_FALSE(hint->activeSelf()) << "an open level just plays its part";
  button->interactable = false;
  press->OnPointerClick(e);
  EXPECT_TRUE(hint->activeSelf());
  // The search includes inactive children, so it finds the text whether or not the hint is
  // showing.
  EXPECT_EQ(hint->GetComponentInChildren<engine::Text>(true)->text, "COMPLETE LEVEL 4 FIRST");
}

}  // namespace
}  // namespace outpost::test
