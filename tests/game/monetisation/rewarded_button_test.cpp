// Rewarded offers: the coin video pays 300 on a finished video only, the offer taken last
// decides the payout (even once the offer is gone), notices show when no video is ready, and
// the live menu's labels refresh.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "game/monetisation/coin_displays.h"
#include "game/monetisation/rewarded_ready_watch.h"
#include "game/monetisation/vidnet_ads_rewarded_button.h"
#include "kits/ads/vidnet.h"
#include "monetisation_fixture.h"

namespace outpost::test {
namespace {

// Stands in for the menu controller, which sits above this library.
class FakeMenu : public engine::Component, public CoinDisplays {
  OUTPOST_COMPONENT(FakeMenu, engine::Component)

 public:
  static engine::Ref<FakeMenu> i;
  int refreshes = 0;
  int coinsShown = -1;
  int gainShown = 0;
  void Update_CoinText() override {
    ++refreshes;
    coinsShown = engine::Prefs::GetInt("totalcoins");
  }
  void ShowCoinGain(int coins) override { gainShown += coins; }
  static CoinDisplays* Live() { return i.get(); }
};
engine::Ref<FakeMenu> FakeMenu::i;

using engine::GameObject;
using engine::Prefs;

class RewardedButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ads::Vidnet::Initialize("4815162", true);
    GameObject* g = GameObject::Create("Offers");
    offers = g->AddComponent<VidnetAdsRewardedButton>();
    button = g->AddComponent<engine::Button>();
    offers->SkipLevelText = GameObject::Create("SkipLevelText");
    offers->DoubleCoinText = GameObject::Create("DoubleCoinText");
    offers->SkipLevelText->SetActive(false);
    offers->DoubleCoinText->SetActive(false);
    GameObject* m = GameObject::Create("MenuController");
    menu = m->AddComponent<FakeMenu>();
    FakeMenu::i = menu;
    CoinDisplays::SetLiveFinder(&FakeMenu::Live);
    run.Run(0.5);  // videos load
  }
  // Plays the offer's video to the scripted end.
  void Watch(void (VidnetAdsRewardedButton::*offer)(), ads::ShowResult result) {
    run.net().ScriptNextResult(result);
    (offers->*offer)();
    run.Run(1.0 / 60);
    run.Run(0.5);  // the placement loads its next video
  }
  BootRun run;
  VidnetAdsRewardedButton* offers = nullptr;
  engine::Button* button = nullptr;
  FakeMenu* menu = nullptr;
};

TEST_F(RewardedButtonTest, AFinishedCoinVideoPaysThreeHundredAndRefreshesTheMenu) {
  Prefs::SetInt("totalcoins", 40);
  Watch(&VidnetAdsRewardedButton::Coin100, ads::ShowResult::Finished);
  EXPECT_EQ(Prefs::GetInt("totalcoins"), 340);
  EXPECT_EQ(offers->CarNo, 4);
  EXPECT_EQ(menu->refreshes, 1);
  EXPECT_EQ(menu->coinsShown, 340) << "stored before the labels are drawn";
  EXPECT_EQ(menu->gainShown, 300);
  Watch(&VidnetAdsRewardedButton::Coin100, ads::ShowResult::Finished);
  EXPECT_EQ(Prefs::GetInt("totalcoins"), 640);
}

TEST_F(RewardedButtonTest, SkippedOrFailedVideosPayNothing) {
  for (ads::ShowResult r : {ads::ShowResult::Skipped, ads::ShowResult::Failed}) {
    Watch(&VidnetAdsRewardedButton::Coin100, r);
    EXPECT_EQ(Prefs::GetInt("totalcoins"), 0) << ads::ToString(r);
  }
  EXPECT_EQ(menu->refreshes, 0);
  EXPECT_EQ(run.Count("rewarded_shows"), 2);
}

TEST_F(RewardedButtonTest, AVideoWatchedInFullWithoutScriptingPaysToo) {
  offers->Coin100();
  run.Run(4.9);
  EXPECT_EQ(Prefs::GetInt("totalcoins"), 0);
  run.Run(0.2);
  EXPECT_EQ(Prefs::GetInt("totalcoins"), 300);
}

TEST_F(RewardedButtonTest, TheOtherOffersSetTheirKindAndPayNothingYet) {
  Watch(&VidnetAdsRewardedButton::SkipLevel, ads::ShowResult::Finished);
  EXPECT_EQ(offers->CarNo, 2);
  Watch(&VidnetAdsRewardedButton::DoubleCoin, ads::ShowResult::Finished);
  EXPECT_EQ(offers->CarNo, 3);
  EXPECT_EQ(Prefs::GetInt("totalcoins"), 0);
  EXPECT_FALSE(offers->SkipLevelText->activeSelf());
  EXPECT_FALSE(offers->DoubleCoinText->activeSelf());
}

TEST_F(RewardedButtonTest, WithoutAVideoTheNoticeShowsAndTheLastOfferStands) {
  Watch(&VidnetAdsRewardedButton::Coin100, ads::ShowResult::Skipped);
  run.net().SetFill(ads::AdKind::Rewarded, false);
  offers->DoubleCoin();
  EXPECT_TRUE(offers->DoubleCoinText->activeSelf());
  EXPECT_FALSE(offers->SkipLevelText->activeSelf());
  EXPECT_EQ(offers->CarNo, 4);
  offers->SkipLevel();
  EXPECT_TRUE(offers->SkipLevelText->activeSelf());
  offers->Coin100();
  EXPECT_EQ(run.Count("rewarded_shows"), 1);
  EXPECT_EQ(offers->CarNo, 4);
}

TEST_F(RewardedButtonTest, ThePayoutFollowsTheLastOfferTaken) {
  offers->Coin100();  // plays the default 5 s
  offers->CarNo = 2;  // another offer taken while it plays
  run.Run(5.1);
  EXPECT_EQ(Prefs::GetInt("totalcoins"), 0);
}

TEST_F(RewardedButtonTest, CoinsAreCreditedWithNoMenuRunning) {
  FakeMenu::i = nullptr;
  Watch(&VidnetAdsRewardedButton::Coin100, ads::ShowResult::Finished);
  EXPECT_EQ(Prefs::GetInt("totalcoins"), 300);
  EXPECT_EQ(menu->refreshes, 0);
}

// The menu and its offer unloaded while the video plays: the coins still come, by the offer
// the component had taken last; a live menu (another one by then) shows them.
TEST_F(RewardedButtonTest, AResultAfterTheOfferIsGoneStillPaysByItsLastOffer) {
  struct Case {
    int lastOffer;
    ads::ShowResult result;
    int paid;
  };
  const Case cases[] = {{VidnetAdsRewardedButton::kCoin100, ads::ShowResult::Finished, 300},
                        {VidnetAdsRewardedButton::kCoin100, ads::ShowResult::Skipped, 0},
                        {VidnetAdsRewardedButton::kDoubleCoin, ads::ShowResult::Finished, 0}};
  int expected = 0;
  for (const Case& c : cases) {
    GameObject* g = GameObject::Create("GoneOffers");
    auto* gone = g->AddComponent<VidnetAdsRewardedButton>();
    run.net().ScriptNextResult(c.result);
    gone->Coin100();
    gone->CarNo = c.lastOffer;
    engine::Destroy(g);
    run.Run(0.6);
    expected += c.paid;
    EXPECT_EQ(Prefs::GetInt("totalcoins"), expected)
        << c.lastOffer << " " << ads::ToString(c.result);
  }
  EXPECT_EQ(menu->refreshes, 1);
  EXPECT_EQ(menu->coinsShown, 300);
}

TEST_F(RewardedButtonTest, ReadinessChecksForButtonsAndTheLog) {
  offers->CheckRewardedButton(button);
  EXPECT_TRUE(button->interactable);
  offers->CheckRewardedObject(nullptr);
  EXPECT_EQ(engine::Log::Lines().back(), "True");
  run.net().SetFill(ads::AdKind::Rewarded, false);
  EXPECT_TRUE(offers->Call("CheckRewardedButton"));
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(offers->Call("CheckRewardedObject"));
  EXPECT_EQ(engine::Log::Lines().back(), "False");
}

// The offer's button is greyed out while no video is ready: before one loads, while one plays,
// and while the network has none; it comes back once one is ready again.
TEST_F(RewardedButtonTest, TheWatchedButtonFollowsReadinessAsItChanges) {
  auto* watch = offers->gameObject()->AddComponent<RewardedReadyWatch>();
  watch->offer = offers;
  watch->button = button;
  run.Run(1.0 / 60);
  EXPECT_TRUE(button->interactable);
  offers->Coin100();  // plays 5 s
  run.Run(1.0 / 60);
  EXPECT_FALSE(button->interactable) << "busy playing";
  run.net().SetFill(ads::AdKind::Rewarded, false);
  run.Run(5.5);
  EXPECT_FALSE(button->interactable) << "nothing to show";
  button->interactable = true;  // left alone while readiness stays as it was
  run.Run(1.0 / 60);
  EXPECT_TRUE(button->interactable);
  button->interactable = false;
  run.net().SetFill(ads::AdKind::Rewarded, true);
  offers->gameObject()->SetActive(false);
  offers->gameObject()->SetActive(true);  // a page shown again checks at once
  run.Run(1.0);
  EXPECT_TRUE(button->interactable);
}

TEST_F(RewardedButtonTest, OffersUseTheirOwnPlacement) {
  EXPECT_EQ(offers->zoneId, "rewardedVideo");
  offers->zoneId = "noSuchPlacement";
  offers->Coin100();
  EXPECT_EQ(run.Count("rewarded_shows"), 0);
  EXPECT_EQ(offers->CarNo, 0);
}

TEST_F(RewardedButtonTest, InstanceNamesTheComponentCreatedLastEvenOnAHiddenPage) {
  GameObject* page = GameObject::Create("HiddenPage");
  page->SetActive(false);
  auto* hidden = page->AddComponent<VidnetAdsRewardedButton>();
  EXPECT_EQ(VidnetAdsRewardedButton::instance.get(), hidden);
  engine::Destroy(page);
  run.Run(1.0 / 60);
  EXPECT_EQ(VidnetAdsRewardedButton::instance.get(), nullptr);
}

TEST_F(RewardedButtonTest, FieldsInDeclarationOrder) {
  std::vector<std::string> names;
  for (const engine::FieldInfo* f : VidnetAdsRewardedButton::StaticType().AllFields())
    names.push_back(f->name);
  EXPECT_EQ(names, (std::vector<std::string>{"zoneId", "here", "CarNo", "Coin100Text",
                                             "SkipLevelText", "DoubleCoinText", "instance"}));
  EXPECT_EQ(VidnetAdsRewardedButton::instance.get(), offers);
}

}  // namespace
}  // namespace outpost::test
