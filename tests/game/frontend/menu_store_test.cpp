// The weapon store: opening on the selected weapon, group tabs, buying with too few and just
// enough coins, previews, selection and labels, the previous-weapon cursor, and that a
// purchase lands in one transaction or not at all.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/color.h"
#include "engine/prefs/memory_prefs.h"
#include "frontend_fixture.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost::test {
namespace {

using engine::Color;
using engine::Prefs;
namespace keys = progress;

// Works the weapon store and the shop pages of a started menu, reading which weapons, info cards
// and tabs are active, which labels are green and what was stored. Previewing, buying, selecting
// and colouring are distinct effects: a refused purchase still previews, a successful one also
// stores the selection and moves the green label, and WeaponSelect leaves the labels alone. The
// last test swaps in a store that can refuse commits, to show that a purchase is saved whole or
// not at all.
class MenuStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { run.StartMenu(); }
  Menu& m() { return *run.menu; }
  // Returns the indices of the active objects as a set, so one comparison checks both that the
  // expected ones are shown and that all others are hidden.
  std::set<int> Shown(std::vector<Menu::ObjectRef>& v) {
    std::set<int> out;
    for (int k = 0; k < static_cast<int>(v.size()); ++k)
      if (Active(v[static_cast<size_t>(k)])) out.insert(k);
    return out;
  }
  std::set<int> Green() {
    std::set<int> out;
    for (int k = 0; k < 6; ++k)
      if (m().Weapon_Text[static_cast<size_t>(k)]->color == Color::green) out.insert(k);
    return out;
  }
  MenuRun run;
};

TEST_F(MenuStoreTest, AFreshStoreOpensOnTheFirstWeapon) {
  m().OpenWeaponPannel();
  EXPECT_FALSE(Active(m().MainPannel));
  EXPECT_TRUE(Active(m().WeaponPannel));
  EXPECT_TRUE(Active(m().PannelA[0]));
  EXPECT_FALSE(Active(m().PannelA[1]));
  EXPECT_EQ(SpriteOf(m().A_Button[0]), "A_P");
  EXPECT_EQ(SpriteOf(m().A_Button[1]), "A_D");
  EXPECT_EQ(Shown(m().Weapons), std::set<int>{0});
  EXPECT_EQ(Shown(m().WeaponInfo), std::set<int>{0});
  EXPECT_EQ(Green(), std::set<int>{0});
  m().CloseWeaponPannel();
  EXPECT_TRUE(Active(m().MainPannel));
  EXPECT_FALSE(Active(m().WeaponPannel));
}

TEST_F(MenuStoreTest, OneCoinShortBuysNothing) {
  Prefs::SetInt(keys::kTotalCoins, 1499);
  m().Buy_Weapon(2);
  EXPECT_TRUE(Active(m().NoMoney));
  EXPECT_EQ(Shown(m().Weapons), std::set<int>{2}) << "the weapon is previewed anyway";
  EXPECT_EQ(Prefs::GetInt(keys::kTotalCoins), 1499);
  EXPECT_EQ(Prefs::GetInt(keys::WeaponOwnedKey(2)), 0);
  EXPECT_EQ(Prefs::GetInt(keys::kWeapon), 0);
  EXPECT_TRUE(Active(m().BuyWeapon_Button[2]));
}

TEST_F(MenuStoreTest, ExactlyThePriceBuysAndSelectsTheWeapon) {
  Prefs::SetInt(keys::kTotalCoins, 1500);
  // Another label is made green first, so the later check shows that the purchase moved the colour
  // and did not merely add one.
  m().WeaponText(4);
  m().Buy_Weapon(2);
  EXPECT_FALSE(Active(m().NoMoney));
  EXPECT_EQ(Prefs::GetInt(keys::kTotalCoins), 0);
  EXPECT_EQ(Prefs::GetInt(keys::WeaponOwnedKey(2)), 1);
  EXPECT_EQ(Prefs::GetInt(keys::kWeapon), 2);
  EXPECT_FALSE(Active(m().BuyWeapon_Button[2]));
  EXPECT_EQ(Green(), std::set<int>{2}) << "the bought weapon's label is the only green one";
  for (auto& label : m().TotalCoinsText) EXPECT_EQ(label->text, "0");
}

TEST_F(MenuStoreTest, EveryPriceIsTheCatalogues) {
  for (int k = 0; k < 6; ++k) {
    Prefs::SetInt(keys::kTotalCoins, kWeaponPrices[k] - 1);
    m().Buy_Weapon(k);
    EXPECT_EQ(Prefs::GetInt(keys::WeaponOwnedKey(k)), 0) << k;
    // The surplus of 7 tells a purchase that subtracts the price from one that just empties the
    // balance. The round before, one coin below the price, must leave the weapon unowned.
    Prefs::SetInt(keys::kTotalCoins, kWeaponPrices[k] + 7);
    m().Buy_Weapon(k);
    EXPECT_EQ(Prefs::GetInt(keys::WeaponOwnedKey(k)), 1) << k;
    EXPECT_EQ(Prefs::GetInt(keys::kTotalCoins), 7) << k;
  }
}

TEST_F(MenuStoreTest, APreviewLeavesTheOtherGroupAlone) {
  m().WeaponSelect(1);  // group 0 shows weapon 1
  // Weapon 0 is switched on by hand next to 1, a state that a preview within their group would
  // tidy up. Both surviving the preview of 4 proves that the first group was not touched. Info
  // card 0 was not switched on, so the cards show only 1 and 4.
  m().Weapons[0]->SetActive(true);
  m().Buy_Weapon(4);
  EXPECT_EQ(Shown(m().Weapons), (std::set<int>{0, 1, 4}));
  EXPECT_EQ(Shown(m().WeaponInfo), (std::set<int>{1, 4}));
}

TEST_F(MenuStoreTest, AnIndexOutsideTheCatalogueOnlyShowsTheNotice) {
  Prefs::SetInt(keys::kTotalCoins, 99999);
  for (int bad : {-1, 6}) {
    // The notice is hidden again in each round; otherwise the one left by -1 would satisfy the
    // check for 6.
    m().NoMoney->SetActive(false);
    m().Buy_Weapon(bad);
    EXPECT_TRUE(Active(m().NoMoney));
    EXPECT_EQ(Prefs::GetInt(keys::kTotalCoins), 99999);
  }
}

TEST_F(MenuStoreTest, GroupTabsPreviewTheSelectedWeaponOrTheGroupsFirst) {
  // Weapon 4 belongs to the second group. Tab 0 does not contain the selection and falls back to
  // its first weapon, 0, while tab 1 previews 4 itself.
  Prefs::SetInt(keys::kWeapon, 4);
  m().WeaponText(4);
  m().A_Weapon(0);
  EXPECT_TRUE(Active(m().PannelA[0]));
  EXPECT_FALSE(Active(m().PannelA[1]));
  EXPECT_EQ(SpriteOf(m().A_Button[0]), "A_P");
  EXPECT_EQ(Shown(m().Weapons), std::set<int>{0});
  EXPECT_EQ(Green(), std::set<int>{4}) << "the selection's label stays green";
  m().A_Weapon(1);
  EXPECT_EQ(Shown(m().Weapons), std::set<int>{4});
  EXPECT_EQ(Shown(m().WeaponInfo), std::set<int>{4});
  EXPECT_EQ(SpriteOf(m().A_Button[1]), "A_P");
  EXPECT_EQ(SpriteOf(m().A_Button[0]), "A_D");
  m().A_Weapon(2);
  EXPECT_TRUE(Active(m().PannelA[1])) << "an unknown tab changes nothing";
  EXPECT_EQ(Shown(m().Weapons), std::set<int>{4});
}

TEST_F(MenuStoreTest, OpeningOnASniperShowsTheSniperGroup) {
  Prefs::SetInt(keys::kWeapon, 5);
  m().OpenWeaponPannel();
  EXPECT_TRUE(Active(m().PannelA[1]));
  EXPECT_FALSE(Active(m().PannelA[0]));
  EXPECT_EQ(SpriteOf(m().A_Button[1]), "A_P");
  EXPECT_EQ(Shown(m().Weapons), std::set<int>{5});
  EXPECT_EQ(Green().count(5), 1u);
}

TEST_F(MenuStoreTest, SelectingWritesTheWeaponAndLeavesTheLabels) {
  m().WeaponText(0);
  // Selecting stores the weapon and previews it, but the green label stays on 0 until WeaponText
  // is called for 3.
  m().WeaponSelect(3);
  EXPECT_EQ(Prefs::GetInt(keys::kWeapon), 3);
  EXPECT_EQ(Shown(m().Weapons), std::set<int>{3});
  EXPECT_EQ(Shown(m().WeaponInfo), std::set<int>{3});
  EXPECT_EQ(Green(), std::set<int>{0});
  m().WeaponText(3);
  EXPECT_EQ(Green(), std::set<int>{3});
  for (int k : {0, 1, 2, 4, 5})
    EXPECT_EQ(m().Weapon_Text[static_cast<size_t>(k)]->color, Color::white);
}

TEST_F(MenuStoreTest, ThePreviousWeaponCursorStopsAtZero) {
  m().PreviousWeapon();
  EXPECT_EQ(m().num, 0);
  EXPECT_EQ(Shown(m().Weapons), std::set<int>{0});
  // The cursor is moved by hand, so the matching weapon must be shown by hand too: PreviousWeapon
  // hides the one it leaves and shows the one below.
  m().num = 3;
  m().Weapons[3]->SetActive(true);
  Prefs::SetInt(keys::WeaponOwnedKey(2), 1);
  m().PreviousWeapon();  // to 2, owned
  EXPECT_EQ(m().num, 2);
  EXPECT_TRUE(Active(m().Weapons[2]));
  EXPECT_FALSE(Active(m().Weapons[3]));
  EXPECT_FALSE(Active(m().BuyWeapon_Button[2]));
  EXPECT_TRUE(Active(m().Sel_WeaponButton));
  m().PreviousWeapon();  // to 1, not owned
  EXPECT_TRUE(Active(m().BuyWeapon_Button[1]));
  EXPECT_FALSE(Active(m().BuyWeapon_Button[2]));
  EXPECT_FALSE(Active(m().Sel_WeaponButton));
  EXPECT_TRUE(Active(m().WeaponInfo[1]));
  EXPECT_FALSE(Active(m().WeaponInfo[2]));
  // Weapon 0 has no owned flag here, yet it gets the select button and not a buy button, because
  // the starter weapon counts as owned.
  m().PreviousWeapon();  // to 0
  EXPECT_FALSE(Active(m().BuyWeapon_Button[1]));
  EXPECT_FALSE(Active(m().BuyWeapon_Button[2]));
  EXPECT_TRUE(Active(m().Sel_WeaponButton));
  EXPECT_EQ(Shown(m().WeaponInfo), std::set<int>{0});
  EXPECT_EQ(Shown(m().Weapons), std::set<int>{0});
}

TEST_F(MenuStoreTest, TheShopOpensOnARandomPageWithItsTabMarked) {
  std::set<int> seen;
  // The page is random, so the test needs enough rounds to see all three. If the pages are equally
  // likely, the chance that 40 rounds miss one is about 3 in 10 million.
  for (int k = 0; k < 40; ++k) {
    m().OpenStorePannel();
    EXPECT_FALSE(Active(m().MainPannel));
    EXPECT_TRUE(Active(m().StorePannel));
    const std::set<int> shown = Shown(m().PannelS);
    // Asserted and not just expected, because the next line dereferences the first element of the
    // set.
    ASSERT_EQ(shown.size(), 1u);
    const int page = *shown.begin();
    seen.insert(page);
    for (int t = 0; t < 3; ++t)
      EXPECT_EQ(SpriteOf(m().SP_Button[static_cast<size_t>(t)]), t == page ? "S_P" : "S_D");
    m().CloseStore();
    EXPECT_TRUE(Active(m().MainPannel));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  m().OpenS_P(1);
  m().OpenS_P(3);
  EXPECT_EQ(Shown(m().PannelS), std::set<int>{1}) << "an unknown page changes nothing";
}

// A store whose commits fail: every transaction is rolled back instead.
class RefusingPrefs final : public engine::PrefsStore {
 public:
  std::int32_t GetInt(std::string_view k) const override { return inner_.GetInt(k); }
  float GetFloat(std::string_view k) const override { return inner_.GetFloat(k); }
  bool HasKey(std::string_view k) const override { return inner_.HasKey(k); }
  // Counts integer writes made while no transaction is open, then passes them on unchanged. Float
  // writes are not counted.
  bool SetInt(std::string_view k, std::int32_t v) override {
    if (!inner_.InTransaction()) ++writesOutside;
    return inner_.SetInt(k, v);
  }
  bool SetFloat(std::string_view k, float v) override { return inner_.SetFloat(k, v); }
  void BeginTransaction() override { inner_.BeginTransaction(); }
  // The inner transaction is ended in either case, so a refusal does not leave it open. With
  // refuse set, a requested commit becomes a rollback and the caller gets false; a requested
  // rollback returns false as well.
  bool EndTransaction(bool commit) override {
    inner_.EndTransaction(refuse ? false : commit);
    return commit && !refuse;
  }
  bool InTransaction() const override { return inner_.InTransaction(); }
  bool Persistent() const override { return false; }
  bool refuse = false;
  int writesOutside = 0;

 private:
  engine::MemoryPrefs inner_;
};

TEST_F(MenuStoreTest, APurchaseIsOneTransaction) {
  auto store = std::make_unique<RefusingPrefs>();
  // Ownership moves to Prefs below, so this raw pointer is kept to reach the counter and the
  // switch. It is valid only while that store stays in use.
  RefusingPrefs* s = store.get();
  s->SetInt(keys::kTotalCoins, 5000);
  // The coins just written were themselves a write outside a transaction and raised the counter to
  // 1, so it starts again from 0 before the purchase.
  s->writesOutside = 0;
  Prefs::Use(std::move(store));
  m().Buy_Weapon(1);
  EXPECT_EQ(s->writesOutside, 0)
      << "flag, balance and selection are written inside the transaction";
  EXPECT_EQ(Prefs::GetInt(keys::kTotalCoins), 4000);

  // From here on commits fail. The 4000 coins left would otherwise be spent on weapon 5, so the
  // unchanged balance, the missing flag and the selection still at 1 show that all three writes
  // were rolled back together.
  s->refuse = true;
  m().Buy_Weapon(5);
  EXPECT_EQ(Prefs::GetInt(keys::kTotalCoins), 4000)
      << "a purchase that cannot be saved takes nothing";
  EXPECT_EQ(Prefs::GetInt(keys::WeaponOwnedKey(5)), 0);
  EXPECT_EQ(Prefs::GetInt(keys::kWeapon), 1);
  EXPECT_TRUE(Active(m().BuyWeapon_Button[5])) << "and the store still offers it";
  EXPECT_TRUE(engine::Log::Contains("could not be saved"));
}

}  // namespace
}  // namespace outpost::test
