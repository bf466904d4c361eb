// Interstitials: load delay and fill, the order of their events, one show each, and the
// full-screen overlay the player closes.
#include "kits/ads/interstitial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"
#include "engine/core/gameobject.h"
#include "kits/ads/ad_network.h"
#include "kits/ads/vidnet.h"

namespace outpost::ads::test {
namespace {

// The listeners made here hold the fixture and not the ad, so events can still be read after a
// test has destroyed its ad. Make hands ownership to the test, which decides when that happens.
class InterstitialTest : public AdsTest {
 protected:
  // An interstitial that writes each event it hears into events.
  std::unique_ptr<Interstitial> Make(std::string unit = std::string(kSampleInterstitialUnitId)) {
    auto ad = std::make_unique<Interstitial>(std::move(unit));
    // Builds one listener for each event word. The inner lambda keeps only the pointer to the
    // word, which is fine for string literals because they live as long as the program. An event
    // with a message is written as word, colon, message, for example "failed: no fill".
    auto note = [this](const char* what) {
      return [this, what](Interstitial*, const AdEventArgs& a) {
        events.push_back(a.message.empty() ? what : std::string(what) + ": " + a.message);
      };
    };
    ad->onAdLoaded.AddListener(note("loaded"));
    ad->onAdFailedToLoad.AddListener(note("failed"));
    ad->onAdOpening.AddListener(note("opening"));
    ad->onAdClosed.AddListener(note("closed"));
    ad->onAdLeavingApplication.AddListener(note("left"));
    return ad;
  }
  engine::GameObject* Overlay() { return engine::GameObject::Find("/AdsOverlay/Interstitial"); }
  // Reads the panel's own active flag through the overlay root. A root that does not exist yet
  // counts as not up, but once there is a root it must have an Interstitial child, since the
  // result of Find is used unchecked.
  bool OverlayUp() {
    engine::GameObject* o = service->overlay().root();
    return o && o->transform()->Find("Interstitial")->gameObject()->activeSelf();
  }
  std::vector<std::string> events;
};

TEST_F(InterstitialTest, EventsArriveInTheOrderThePlayerCausesThem) {
  auto ad = Make();
  ad->LoadAd(AdRequest{});
  EXPECT_EQ(ad->State(), "loading");
  Run(0.25);
  EXPECT_FALSE(ad->IsLoaded());
  Run(0.1);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_EQ(ad->State(), "shown");
  EXPECT_FALSE(ad->IsLoaded()) << "an interstitial shows once";
  Run(1.0 / 60);
  EXPECT_TRUE(OverlayUp());
  // Following the ad reports "left" and does not end the show. Only the close that follows
  // produces "closed", so the two calls fix the last two entries of the list.
  net().VisitAdvertiser();
  net().CloseInterstitial();
  Run(1.0 / 60);
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "left", "closed"}));
  EXPECT_EQ(Count("interstitial_requests"), 1);
  EXPECT_EQ(Count("interstitial_loads"), 1);
  EXPECT_EQ(Count("interstitial_shows"), 1);
  EXPECT_EQ(Count("interstitial_leaves"), 1);
  EXPECT_EQ(Count("interstitial_closes"), 1);
}

TEST_F(InterstitialTest, TheOverlayButtonsCloseAndLeave) {
  auto ad = Make();
  ad->LoadAd(AdRequest{});
  Run(0.5);
  ad->Show();
  EXPECT_TRUE(OverlayUp()) << "the overlay follows the show at once";
  engine::GameObject* visit = engine::GameObject::Find("/AdsOverlay/Interstitial/Card/Visit");
  engine::GameObject* close = engine::GameObject::Find("/AdsOverlay/Interstitial/Close");
  ASSERT_NE(visit, nullptr);
  ASSERT_NE(close, nullptr);
  // The clicks go through the overlay's buttons instead of calling the network directly, yet must
  // lead to the same four events as the test above.
  EXPECT_TRUE(ui->ClickOn(visit));
  EXPECT_TRUE(OverlayUp()) << "following the ad leaves it open";
  EXPECT_TRUE(ui->ClickOn(close));
  Run(1.0 / 60);
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "left", "closed"}));
}

TEST_F(InterstitialTest, ShowingAnAdThatHasNotLoadedDoesNothing) {
  auto ad = Make();
  // Shows too early in two ways, before a request and while it is loading. Neither call is
  // remembered: when the ad arrives during the run it stays unshown, and "loaded" is the only
  // event.
  ad->Show();
  ad->LoadAd(AdRequest{});
  ad->Show();
  Run(0.5);
  EXPECT_EQ(Count("interstitial_shows"), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
  EXPECT_FALSE(OverlayUp());
}

TEST_F(InterstitialTest, WithoutFillTheLoadFailsAndIsNotRetried) {
  net().SetFill(AdKind::Interstitial, false);
  auto ad = Make();
  ad->LoadAd(AdRequest{});
  // Two seconds is several times the load delay, so a retry would show up as a second request or a
  // second "failed" entry.
  Run(2.0);
  EXPECT_EQ(ad->State(), "failed");
  EXPECT_EQ(events, (std::vector<std::string>{"failed: no fill"}));
  EXPECT_EQ(Count("interstitial_requests"), 1);
  EXPECT_EQ(Count("interstitial_failures"), 1);
}

TEST_F(InterstitialTest, FillSwitchedOffWithdrawsALoadedAd) {
  auto ad = Make();
  ad->LoadAd(AdRequest{});
  Run(0.5);
  ASSERT_TRUE(ad->IsLoaded());
  net().SetFill(AdKind::Interstitial, false);
  EXPECT_FALSE(ad->IsLoaded());
  // Turning fill back on does not revive the withdrawn ad. The same object can be used again,
  // though, once LoadAd has been called a second time.
  net().SetFill(AdKind::Interstitial, true);
  EXPECT_FALSE(ad->IsLoaded()) << "a withdrawn ad needs a new request";
  ad->LoadAd(AdRequest{});
  Run(0.5);
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(InterstitialTest, DestroyingTheShownAdLeavesItOnScreenButSilencesIt) {
  auto ad = Make();
  ad->LoadAd(AdRequest{});
  Run(0.5);
  ad->Show();
  // The network keeps the show going without the Interstitial object. The close is still counted,
  // but the destroyed ad's listeners hear nothing, so events ends at "opening".
  ad.reset();
  Run(0.5);
  EXPECT_TRUE(OverlayUp()) << "the player still has to close it";
  net().CloseInterstitial();
  Run(1.0 / 60);
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening"}));
  EXPECT_EQ(Count("interstitial_closes"), 1);
}

TEST_F(InterstitialTest, OneFullScreenAdAtATime) {
  Vidnet::Initialize("1234567", true);
  auto first = Make();
  auto second = Make();
  first->LoadAd(AdRequest{});
  second->LoadAd(AdRequest{});
  Run(0.5);
  ASSERT_TRUE(Vidnet::IsReady());
  first->Show();
  // The screen is taken, so this call is refused without using up the second ad. It neither counts
  // as a show nor queues one, and the test must call Show again after the first ad has closed.
  second->Show();
  EXPECT_TRUE(second->IsLoaded()) << "kept for later";
  EXPECT_FALSE(Vidnet::IsReady()) << "the video network waits while an interstitial is up";
  EXPECT_EQ(Count("interstitial_shows"), 1);
  net().CloseInterstitial();
  // The close frees the screen at once, since no frame runs before this check.
  EXPECT_TRUE(Vidnet::IsReady());
  second->Show();
  EXPECT_EQ(Count("interstitial_shows"), 2);
}

TEST_F(InterstitialTest, UnknownCountersHaveNoValue) {
  // A name outside CounterNames gives an empty optional and not zero, so a misspelt counter can be
  // told from one that has not counted yet.
  EXPECT_FALSE(net().Counter("interstitial_clicks").has_value());
  for (const std::string& name : SimulatedNetworks::CounterNames())
    EXPECT_TRUE(net().Counter(name).has_value()) << name;
}

}  // namespace
}  // namespace outpost::ads::test
