// Purchases on a disk that fills up: a purchase the store refuses takes no coins and gives no
// item, in memory as on disk, the next one once there is room takes its own price only, and the
// menu says that progress is not being saved while the store refuses.
#include <gtest/gtest.h>

#include "engine/prefs/sqlite_prefs.h"
#include "frontend_fixture.h"
#include "game/frontend/progress_notice.h"
#include "game/progress/progress_keys.h"
#include "tests/support/faulty_vfs.h"
#include "tests/support/temp_dir.h"

namespace outpost::test {
namespace {

using engine::Prefs;
using engine::test::FaultyVfs;
namespace keys = progress;

class RefusedPurchaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::Use(engine::SqlitePrefs::Open(path_));
    ASSERT_TRUE(Prefs::Store().Persistent());
    run_.StartMenu();
    Prefs::SetInt(keys::kTotalCoins, 5000);
    noticeHolder_ = engine::GameObject::Create("Notice");
    auto* notice = noticeHolder_->AddComponent<ProgressNotice>();
    notice->notice = engine::GameObject::Create("Line", noticeHolder_->transform());
    notice->notice->SetActive(false);
    notice_ = notice->notice.get();
  }
  int Coins() { return Prefs::GetInt(keys::kTotalCoins); }

  engine::test::TempDir dir_;
  std::filesystem::path path_ = dir_ / "prefs.db";
  engine::test::FaultyVfsScope faults_{dir_.Path()};
  MenuRun run_;
  engine::GameObject* noticeHolder_ = nullptr;
  engine::GameObject* notice_ = nullptr;
};

TEST_F(RefusedPurchaseTest, RefusedPurchasesLeaveCoinsAndItemsAsTheyWere) {
  const int kits = Prefs::GetInt(keys::kHealCount);
  const int grenades = Prefs::GetInt(keys::kGernade);
  run_.menu->Add_HealthKit(1);
  ASSERT_EQ(Coins(), 4800);
  run_.Frames(1);
  EXPECT_FALSE(notice_->activeSelf());

  FaultyVfs::Get().SetFreeSpace(0);
  run_.menu->Add_HealthKit(3);
  run_.menu->Add_HealthKit(2);
  run_.menu->Buy_Weapon(5);
  EXPECT_EQ(Coins(), 4800) << "three refused purchases take nothing";
  EXPECT_EQ(Prefs::GetInt(keys::kHealCount), kits + 1);
  EXPECT_EQ(Prefs::GetInt(keys::WeaponOwnedKey(5)), 0);
  EXPECT_EQ(run_.menu->NoMoney1->GetComponentInChildren<engine::Text>(true)->text, "NO MONEY");
  EXPECT_EQ(run_.menu->TotalCoinsText[0]->text, "4800");
  run_.Frames(1);
  EXPECT_TRUE(notice_->activeSelf()) << "the menu says progress is not being saved";

  FaultyVfs::Get().SetFreeSpace(-1);
  run_.menu->Add_Gernade(1);
  EXPECT_EQ(Coins(), 4650) << "the first purchase with room takes its own price only";
  EXPECT_EQ(Prefs::GetInt(keys::kGernade), grenades + 2);
  run_.Frames(1);
  EXPECT_FALSE(notice_->activeSelf());

  Prefs::Use(engine::SqlitePrefs::Open(path_));
  EXPECT_EQ(Coins(), 4650);
  EXPECT_EQ(Prefs::GetInt(keys::kHealCount), kits + 1);
  EXPECT_EQ(Prefs::GetInt(keys::kGernade), grenades + 2);
  EXPECT_EQ(Prefs::GetInt(keys::WeaponOwnedKey(5)), 0);
}

}  // namespace
}  // namespace outpost::test
