// The consumables shop: every pack at exactly its price and one coin short, unknown pack
// numbers, the notice's text, and the purchase as one transaction.
#include <gtest/gtest.h>

#include <string>

#include "frontend_fixture.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost::test {
namespace {

using engine::Prefs;
namespace keys = progress;

// Buys consumable packs from a started menu and checks the balance, the item count, the coin label
// and the notice's text. One table of packs feeds two parameterised tests, at the exact price and
// one coin below it, so a new row is covered by both. A second fixture tries pack numbers outside
// 1 to 3 and two purchases in a row. Coins are written to the prefs after start-up, and a purchase
// works from that stored balance.
struct PackCase {
  bool kits;
  int pack, price, added;
  const char* message;
};

class ShopPackTest : public ::testing::TestWithParam<PackCase> {
 protected:
  void SetUp() override { run.StartMenu(); }
  void Buy(const PackCase& c) {
    if (c.kits)
      run.menu->Add_HealthKit(c.pack);
    else
      run.menu->Add_Gernade(c.pack);
  }
  std::string Notice() {
    return run.menu->NoMoney1->GetComponentInChildren<engine::Text>(true)->text;
  }
  MenuRun run;
};

TEST_P(ShopPackTest, ExactlyThePriceBuysThePack) {
  const PackCase c = GetParam();
  const std::string_view item = c.kits ? keys::kHealCount : keys::kGernade;
  // Start-up has already seeded some of each item, so the gain is measured from this count and not
  // from zero.
  const int before = Prefs::GetInt(item);
  Prefs::SetInt(keys::kTotalCoins, c.price);
  Buy(c);
  EXPECT_EQ(Prefs::GetInt(keys::kTotalCoins), 0);
  EXPECT_EQ(Prefs::GetInt(item), before + c.added);
  EXPECT_TRUE(Active(run.menu->NoMoney1));
  EXPECT_EQ(Notice(), c.message);
  // No frame is run after the purchase, so the label must be refreshed by the purchase call
  // itself.
  EXPECT_EQ(run.menu->TotalCoinsText[0]->text, "0");
}

TEST_P(ShopPackTest, OneCoinShortBuysNothing) {
  const PackCase c = GetParam();
  const std::string_view item = c.kits ? keys::kHealCount : keys::kGernade;
  const int before = Prefs::GetInt(item);
  Prefs::SetInt(keys::kTotalCoins, c.price - 1);
  Buy(c);
  EXPECT_EQ(Prefs::GetInt(keys::kTotalCoins), c.price - 1);
  EXPECT_EQ(Prefs::GetInt(item), before);
  EXPECT_EQ(Notice(), "NO MONEY");
}

INSTANTIATE_TEST_SUITE_P(Packs, ShopPackTest,
                         ::testing::Values(PackCase{true, 1, 200, 1, "ADDED 1 KITS"},
                                           PackCase{true, 2, 600, 8, "ADDED 8 KITS"},
                                           PackCase{true, 3, 1000, 20, "ADDED 20 KITS"},
                                           PackCase{false, 1, 150, 2, "ADDED 2 GERNADE"},
                                           PackCase{false, 2, 500, 5, "ADDED 5 GERNADE"},
                                           PackCase{false, 3, 900, 15, "ADDED 15 GERNADE"}));

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override { run.StartMenu(); }
  std::string Notice() {
    return run.menu->NoMoney1->GetComponentInChildren<engine::Text>(true)->text;
  }
  MenuRun run;
};

TEST_F(ShopTest, AnUnknownPackIsRefusedWhateverTheBalance) {
  Prefs::SetInt(keys::kTotalCoins, 50000);
  // 0 and 4 lie just outside the packs 1 to 3, and -1 covers negative numbers. The balance of
  // 50000 exceeds every pack's price, so only the pack number can cause the refusal.
  for (int bad : {0, 4, -1}) {
    run.menu->Add_Gernade(bad);
    EXPECT_EQ(Notice(), "NO MONEY");
    run.menu->Add_HealthKit(bad);
    EXPECT_EQ(Notice(), "NO MONEY");
  }
  EXPECT_EQ(Prefs::GetInt(keys::kTotalCoins), 50000);
  EXPECT_EQ(Prefs::GetInt(keys::kGernade), 10);
  EXPECT_EQ(Prefs::GetInt(keys::kHealCount), 4);
}

TEST_F(ShopTest, ASecondPurchaseReplacesTheMessage) {
  Prefs::SetInt(keys::kTotalCoins, 1000);
  run.menu->Add_Gernade(3);
  // Pack 3 costs 900, which leaves 1000 - 900 = 100 coins, and its 15 grenades join the 10 seeded
  // ones to make 25. The 100 coins are then too few for the 200 of the next pack, so the second
  // message must differ from the first.
  EXPECT_EQ(Prefs::GetInt(keys::kTotalCoins), 100);
  EXPECT_EQ(Prefs::GetInt(keys::kGernade), 25);
  EXPECT_EQ(Notice(), "ADDED 15 GERNADE");
  run.menu->Add_HealthKit(1);
  EXPECT_EQ(Notice(), "NO MONEY");
  EXPECT_TRUE(Active(run.menu->NoMoney1));
}

}  // namespace
}  // namespace outpost::test
