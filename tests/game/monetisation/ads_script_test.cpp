// The ad placement manager: start-up and hand-over, identifiers, banner slots, the
// interstitial life cycle and the fallback chains to the rewarded network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "kits/ads/ad_network.h"
#include "kits/ads/vidnet.h"
#include "monetisation_fixture.h"

namespace outpost::test {
namespace {

using engine::Log;
using engine::SceneManager;

// Drives a booted ad manager through simulated networks. The run is held by pointer so that a test
// can replace it with one in another mode or with slower ads before booting.
class AdsScriptTest : public ::testing::Test {
 protected:
  void Boot() { ASSERT_TRUE(run->Boot()); }
  void Run(double seconds) { run->Run(seconds); }
  AdsScript& Manager() { return run->Manager(); }
  ads::SimulatedNetworks& net() { return run->net(); }
  int Count(const char* name) { return run->Count(name); }
  engine::World& world() { return run->world; }
  std::unique_ptr<BootRun> run = std::make_unique<BootRun>();
};

TEST_F(AdsScriptTest, StartUpPreloadsThreeBannersAndAnInterstitialThenHandsOver) {
  Boot();
  ASSERT_TRUE(AdsScript::instance);
  AdsScript& m = Manager();
  // These three slots are filled at start-up but not shown. The ten slots in the next loop stay
  // empty until something requests them.
  for (const char* shown : {"BottomRightLargeBanner", "TopLeftBanner", "TopRightBanner"})
    EXPECT_EQ(m.BannerSlotState(shown), "hidden") << shown;
  for (const char* empty :
       {"SmartBanner", "TopRightLargeBanner", "TopCenterBanner", "BottomLeftBanner",
        "BottomLeftLargeBanner", "BottomRightBanner", "BottomCenterBanner", "TopLeftLargeBanner",
        "BottomAdaptiveBanner", "topAdaptiveBanner"})
    EXPECT_EQ(m.BannerSlotState(empty), "empty") << empty;
  EXPECT_EQ(m.Interstitial->State(), "loading");
  EXPECT_EQ(Count("banner_requests"), 3);
  EXPECT_EQ(Count("interstitial_requests"), 1);

  // Half a second is enough for the simulated loads to finish. The hidden banners must not appear
  // on screen just because their ads have arrived.
  Run(0.5);
  EXPECT_EQ(m.Interstitial->State(), "loaded");
  EXPECT_EQ(Count("banners_on_screen"), 0) << "pre-loaded banners stay hidden";
  // The manager has been moved to the scene that is kept across loads, which is why the same
  // object is still there after the hand-over below.
  EXPECT_EQ(m.gameObject()->scene(), world().keptScene());
  // This makes 1.45 s since boot, just before the hand-over at 1.5 s; the next 0.1 s passes it.
  Run(0.95);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
  Run(0.1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  ASSERT_TRUE(AdsScript::instance) << "the manager survives the load";
  EXPECT_EQ(AdsScript::instance.get(), &m);
}

TEST_F(AdsScriptTest, TestModeUsesTheNetworksSampleIdentifiers) {
  Boot();
  AdsScript& m = Manager();
  EXPECT_EQ(m.AppId, ads::kSampleAppId);
  EXPECT_EQ(m.BannerId, ads::kSampleBannerUnitId);
  EXPECT_EQ(m.InterstitialID, ads::kSampleInterstitialUnitId);
  // In test mode the adaptive banner has no identifier of its own and shares the ordinary
  // banner's. In production the two differ.
  EXPECT_EQ(m.AdaptiveBannerId, m.BannerId);
  EXPECT_EQ(net().appId(), ads::kSampleAppId);
  EXPECT_TRUE(ads::Vidnet::testMode());
  // The video network's game identifier is checked apart from the rest: in test mode it is
  // testMode that marks the run as a test, not a sample identifier.
  EXPECT_EQ(net().vidnetGameId(), "4815162");
}

TEST_F(AdsScriptTest, ProductionUsesTheSceneIdentifiers) {
  // The old run is destroyed before the new one is built. Assigning alone would build the second
  // while the first was still alive. The argument false selects production.
  run.reset();
  run = std::make_unique<BootRun>(false);
  Boot();
  AdsScript& m = Manager();
  EXPECT_EQ(m.AppId, "sim-app~4815162342");
  EXPECT_EQ(m.BannerId, "sim-app~4815162342/2000000001");
  EXPECT_EQ(m.InterstitialID, "sim-app~4815162342/2000000002");
  EXPECT_EQ(m.AdaptiveBannerId, "sim-app~4815162342/2000000003");
  EXPECT_FALSE(ads::Vidnet::testMode());
  EXPECT_TRUE(ads::Vidnet::isInitialized());
  EXPECT_EQ(m.TopLeftBanner->unitId(), m.BannerId);
  // Start-up leaves this slot empty, so it is requested here to show that an adaptive banner
  // really uses the adaptive identifier, and not just that the field holds it.
  m.requestTopAdaptiveBanner();
  EXPECT_EQ(m.topAdaptiveBanner->unitId(), m.AdaptiveBannerId);
}

TEST_F(AdsScriptTest, TheHandOverDoesNotWaitForSlowAds) {
  ads::AdOptions slow;
  // Loads take 10 s, far longer than the 1.5 s before the hand-over, so the next scene must arrive
  // while the interstitial is still loading.
  slow.loadSeconds = 10;
  run.reset();
  run = std::make_unique<BootRun>(true, slow);
  Boot();
  Run(1.5);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(Manager().Interstitial->State(), "loading");
}

// The first scene visited again: its manager removes itself and requests no second set of
// ads, but the run still moves on to position 1 after 1.5 s.
TEST_F(AdsScriptTest, ASecondManagerRemovesItselfRequestsNothingAndStillHandsOver) {
  Boot();
  // Past the hand-over, so the first manager is already in the kept scene when the first scene is
  // loaded again and brings a second one.
  Run(1.6);
  AdsScript* first = AdsScript::instance.get();
  const int banners = Count("banner_requests"), inters = Count("interstitial_requests");
  ASSERT_TRUE(SceneManager::LoadNow(0));
  // One frame gives the second manager time to remove itself. The counts must not have moved from
  // those taken before the load.
  Run(1.0 / 60);
  EXPECT_EQ(AdsScript::instance.get(), first);
  EXPECT_EQ(Count("banner_requests"), banners);
  EXPECT_EQ(Count("interstitial_requests"), inters);
  // Managers are counted across all loaded scenes, leaving out any that are already waiting to be
  // destroyed. The one left is the first, as the pointer check above shows.
  int managers = 0;
  for (engine::Scene* s : world().loadedScenes())
    for (auto& r : s->roots())
      if (!r->destroyPending() && r->GetComponent<AdsScript>()) ++managers;
  EXPECT_EQ(managers, 1);
  // With the single frame above this is about 1.42 s after the reload, still short of 1.5 s; the
  // next 0.15 s passes it.
  Run(1.4);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
  Run(0.15);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
  // Two more seconds would be enough for a second hand-over if one were still pending.
  Run(2.0);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Next") << "handed over once";
  EXPECT_EQ(Count("banner_requests"), banners);
}

// One row for each banner slot: the field name used to read its state, the operations that fill,
// show and hide it, and the size and position its view must have. Member pointers let one loop
// drive them all.
struct SlotCase {
  const char* field;
  void (AdsScript::*request)();
  void (AdsScript::*show)();
  void (AdsScript::*hide)();
  ads::BannerSize::Kind kind;
  ads::ScreenPosition position;
};

TEST_F(AdsScriptTest, EverySlotRequestsHiddenThenShowsAndHides) {
  using K = ads::BannerSize::Kind;
  using P = ads::ScreenPosition;
  using A = AdsScript;
  // No two rows share both a size kind and a position, so looking up a view by that pair can only
  // find the slot's own. Smart, ordinary and adaptive banners may all sit at the top, for example,
  // because their kinds differ.
  const SlotCase cases[] = {
      {"SmartBanner", &A::RequestSmartBanner, &A::ShowSmartBanner, &A::HideSmartBanner, K::Smart,
       P::Top},
      {"TopLeftBanner", &A::RequestTopLeftBanner, &A::ShowTopLeftBanner, &A::HideTopLeftBanner,
       K::Banner, P::TopLeft},
      {"TopRightBanner", &A::RequestTopRightBanner, &A::ShowTopRighttBanner, &A::HideTopRightBanner,
       K::Banner, P::TopRight},
      {"TopRightLargeBanner", &A::RequestTopRightLargeBanner, &A::ShowTopRightLargeBanner,
       &A::HideTopRightLargeBanner, K::MediumRectangle, P::TopRight},
      {"TopCenterBanner", &A::RequestTopCenterBanner, &A::ShowTopCentertBanner,
       &A::HideTopCenterBanner, K::Banner, P::Top},
      {"BottomLeftBanner", &A::RequestBottomLeftBanner, &A::ShowBottomLeftBanner,
       &A::HideBottomLeftBanner, K::Banner, P::BottomLeft},
      {"BottomLeftLargeBanner", &A::RequestBottomLeftLargeBanner, &A::ShowBottomLeftLargeBanner,
       &A::HideBottomLeftLargeBanner, K::MediumRectangle, P::BottomLeft},
      {"BottomRightBanner", &A::RequestBottomRightBanner, &A::ShowBottomRighttBanner,
       &A::HideBottomRightBanner, K::Banner, P::BottomRight},
      {"BottomRightLargeBanner", &A::RequestBottomRightLargeBanner, &A::ShowBottomRightLargeBanner,
       &A::HideBottomRightLargeBanner, K::MediumRectangle, P::BottomRight},
      {"BottomCenterBanner", &A::RequestBottomCenterBanner, &A::ShowBottomCentertBanner,
       &A::HideBottomCenterBanner, K::Banner, P::Bottom},
      {"TopLeftLargeBanner", &A::RequestTopLeftLargeBanner, &A::ShowTopLeftLargeBanner,
       &A::HideTopLeftLargeBanner, K::MediumRectangle, P::TopLeft},
      {"BottomAdaptiveBanner", &A::requestBottomAdaptiveBanner, &A::showBottomAdaptiveBanner,
       &A::hideBottomAdaptiveBanner, K::AnchoredAdaptive, P::Bottom},
      {"topAdaptiveBanner", &A::requestTopAdaptiveBanner, &A::showTopAdaptiveBanner,
       &A::hideTopAdaptiveBanner, K::AnchoredAdaptive, P::Top},
  };
  Boot();
  AdsScript& m = Manager();
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.field);
    const ads::BannerView* before = nullptr;
    // Slots filled at start-up skip this check, since they already have a view. For the others,
    // showing an empty slot must do nothing: it neither fails nor makes a request of its own.
    if (m.BannerSlotState(c.field) == "empty") {
      (m.*c.show)();  // nothing to show yet
      EXPECT_EQ(m.BannerSlotState(c.field), "empty");
    }
    (m.*c.request)();
    EXPECT_EQ(m.BannerSlotState(c.field), "hidden");
    // Looks for the view among the network's banners, not in the manager's field, so the size and
    // position checked are those the network was given. Destroyed banners and those without an
    // owner are passed over, because a request on a filled slot leaves the old one behind.
    for (const auto& b : net().banners())
      if (!b->destroyed && b->owner && b->size.kind == c.kind && b->position == c.position)
        before = b->owner;
    ASSERT_NE(before, nullptr) << "a view of the slot's size at its position";
    (m.*c.show)();
    EXPECT_EQ(m.BannerSlotState(c.field), "shown");
    (m.*c.hide)();
    EXPECT_EQ(m.BannerSlotState(c.field), "hidden");
  }
  // An adaptive banner takes its width from the screen, here 1280, where the other kinds have
  // sizes of their own.
  EXPECT_EQ(m.topAdaptiveBanner->size().width, 1280) << "full screen width";
  EXPECT_EQ(m.topAdaptiveBanner->size().height, 90);
  EXPECT_EQ(m.TopRightLargeBanner->size().height, 250);
}

TEST_F(AdsScriptTest, ARequestReplacesTheSlotsViewAndItsAd) {
  Boot();
  AdsScript& m = Manager();
  Run(0.5);
  m.ShowTopLeftBanner();
  EXPECT_EQ(Count("banners_on_screen"), 1);
  // The slot is showing when it is requested again. The new view starts hidden even so, and the
  // slot has to be shown again before anything appears.
  m.RequestTopLeftBanner();
  Run(0.5);
  EXPECT_EQ(Count("banners_on_screen"), 0) << "the shown banner went with its view";
  // Still three and not four: the replaced banner is gone from the network as well as from the
  // slot.
  EXPECT_EQ(net().banners().size(), 3u);
  m.ShowTopLeftBanner();
  EXPECT_EQ(Count("banners_on_screen"), 1);
}

TEST_F(AdsScriptTest, AShownBannerIsOnScreenOnceLoaded) {
  Boot();
  AdsScript& m = Manager();
  // Showing comes before the loads finish. The wish to be shown is kept, and each banner appears
  // by itself once its ad arrives.
  m.ShowTopRighttBanner();
  m.ShowTopLeftBanner();
  EXPECT_EQ(Count("banners_on_screen"), 0) << "still loading";
  Run(0.5);
  // Two and not three, because the large banner loaded at start-up was never shown.
  EXPECT_EQ(Count("banners_on_screen"), 2);
  m.HideTopRightBanner();
  EXPECT_EQ(Count("banners_on_screen"), 1);
}

// Sets which networks are ready before an operation runs, and counts only the interstitial
// requests made after that point.
class ChainTest : public AdsScriptTest {
 protected:
  // Boots, lets every load finish, then sets what is ready.
  void Ready(bool interstitial, bool rewarded) {
    Boot();
    // The interstitial's fill is cut before time passes, so the load begun at boot fails. The
    // video's is cut after the load, which takes away one that was ready.
    if (!interstitial) net().SetFill(ads::AdKind::Interstitial, false);
    Run(0.5);
    if (!rewarded) net().SetFill(ads::AdKind::Rewarded, false);
    // Both states are checked here, so a wrong starting point shows up before the chain itself is
    // judged.
    ASSERT_EQ(Manager().Interstitial->IsLoaded(), interstitial);
    ASSERT_EQ(ads::Vidnet::IsReady(), rewarded);
    // Boot has already made a request; taking the count here keeps it out of NewRequests.
    requestsBefore = Count("interstitial_requests");
  }
  int NewRequests() { return Count("interstitial_requests") - requestsBefore; }
  int requestsBefore = 0;
};

TEST_F(ChainTest, EachChainPicksTheFirstReadyNetwork) {
  // Each row gives what is ready and what must follow. Showing an interstitial uses it up, so
  // another is requested at once: one show, one new request. ShowInterstitial also requests one
  // when none is loaded, while showInterstitialOnly does not. The chain that tries the
  // interstitial first requests one when it falls back to the video, but none when neither is
  // ready.
  struct Case {
    const char* name;
    void (AdsScript::*op)();
    bool interstitial, rewarded;
    int interstitialShows, rewardedShows, newRequests;
  } cases[] = {
      {"ShowInterstitial loaded", &AdsScript::ShowInterstitial, true, false, 1, 0, 1},
      {"ShowInterstitial not loaded", &AdsScript::ShowInterstitial, false, false, 0, 0, 1},
      {"showInterstitialOnly loaded", &AdsScript::showInterstitialOnly, true, false, 1, 0, 1},
      {"showInterstitialOnly not loaded", &AdsScript::showInterstitialOnly, false, true, 0, 0, 0},
      {"showVidnetOnly ready", &AdsScript::showVidnetOnly, true, true, 0, 1, 0},
      {"showVidnetOnly not ready", &AdsScript::showVidnetOnly, true, false, 0, 0, 0},
      {"LevelPause ready", &AdsScript::LevelPause, true, true, 0, 1, 0},
      {"LevelPause not ready", &AdsScript::LevelPause, true, false, 0, 0, 0},
      {"LevelComplete ready", &AdsScript::LevelComplete, true, true, 0, 1, 0},
      {"LevelComplete falls to the interstitial", &AdsScript::LevelComplete, true, false, 1, 0, 1},
      {"LevelComplete neither", &AdsScript::LevelComplete, false, false, 0, 0, 1},
      {"LevelFail ready", &AdsScript::LevelFail, true, true, 0, 1, 0},
      {"LevelFail neither", &AdsScript::LevelFail, false, false, 0, 0, 1},
      {"showVidnetFirstThenInterstitial", &AdsScript::showVidnetFirstThenInterstitial, true, false,
       1, 0, 1},
      {"interstitial first, loaded", &AdsScript::showInterstitialFirstThenShowVidnet, true, true, 1,
       0, 1},
      {"interstitial first, video", &AdsScript::showInterstitialFirstThenShowVidnet, false, true, 0,
       1, 1},
      {"interstitial first, neither", &AdsScript::showInterstitialFirstThenShowVidnet, false, false,
       0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run.reset();
    // Each row boots afresh, since the one before may have used up an ad, changed the fill or
    // written to the log.
    run = std::make_unique<BootRun>();
    Ready(c.interstitial, c.rewarded);
    (Manager().*c.op)();
    EXPECT_EQ(Count("interstitial_shows"), c.interstitialShows);
    EXPECT_EQ(Count("rewarded_shows"), c.rewardedShows);
    EXPECT_EQ(NewRequests(), c.newRequests);
    // The opened event must be logged in the rows that show an interstitial and be absent from the
    // others.
    EXPECT_EQ(Log::Contains("HandleInterstitialOpened event received"), c.interstitialShows > 0);
  }
}

TEST_F(ChainTest, TheInterstitialFirstChainHearsTheVideosResult) {
  // Finished and failed videos both lead to the log line; a skipped one does not, although it ends
  // the video just the same.
  struct Case {
    ads::ShowResult result;
    bool logged;
  } cases[] = {{ads::ShowResult::Finished, true},
               {ads::ShowResult::Failed, true},
               {ads::ShowResult::Skipped, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ads::ToString(c.result));
    run.reset();
    run = std::make_unique<BootRun>();
    // With no interstitial ready, the chain has to fall back to the video, the only case in which
    // it has a result to hear.
    Ready(false, true);
    // The result has to be scripted before the video is shown, because it applies to the next one.
    net().ScriptNextResult(c.result);
    Manager().showInterstitialFirstThenShowVidnet();
    EXPECT_FALSE(Log::Contains("Loading Screen Switched Off")) << "not before the video ends";
    // The result arrives in a later frame and not inside the call, which is why the line is
    // checked both before and after this step.
    Run(1.0 / 60);
    EXPECT_EQ(Log::Contains("Loading Screen Switched Off"), c.logged);
  }
}

TEST_F(ChainTest, TheOtherChainsPlayTheVideoWithoutListening) {
  // The interstitial is ready too, but LevelComplete takes the video first. The video is then
  // counted as finished, so the missing log line cannot mean that it never ended.
  Ready(true, true);
  net().ScriptNextResult(ads::ShowResult::Finished);
  Manager().LevelComplete();
  Run(1.0 / 60);
  EXPECT_EQ(Count("rewarded_finished"), 1);
  EXPECT_FALSE(Log::Contains("Loading Screen Switched Off"));
}

TEST_F(ChainTest, ADestroyedInterstitialIsNeverShownAndTheNextShowRequestsAnother) {
  Ready(true, false);
  Manager().DestroyInterstitial();
  EXPECT_EQ(Manager().Interstitial->State(), "destroyed");
  // Showing the destroyed interstitial does nothing here, not even a request, since this operation
  // only requests after a show.
  Manager().showInterstitialOnly();
  EXPECT_EQ(NewRequests(), 0);
  // This one finds nothing to show and requests a replacement, so the show itself has to wait for
  // a later call.
  Manager().ShowInterstitial();
  EXPECT_EQ(Count("interstitial_shows"), 0);
  EXPECT_EQ(NewRequests(), 1);
  // Gives the replacement time to load; without it the second call would again find nothing ready.
  Run(0.5);
  Manager().ShowInterstitial();
  EXPECT_EQ(Count("interstitial_shows"), 1);
}

TEST_F(ChainTest, AFailedInterstitialIsNotRetriedUntilAShowAsks) {
  Ready(false, false);
  // Five seconds is ten times what a load needs here, so an automatic retry would have been
  // counted by now.
  Run(5.0);
  EXPECT_EQ(NewRequests(), 0);
  EXPECT_EQ(Manager().Interstitial->State(), "failed");
}

TEST_F(AdsScriptTest, FieldsReadInDeclarationOrderUnderTheirNames) {
  std::vector<std::string> names;
  // The order is compared as well as the names, so moving a field's declaration or registration
  // fails this test as surely as renaming it.
  for (const engine::FieldInfo* f : AdsScript::StaticType().AllFields()) names.push_back(f->name);
  const std::vector<std::string> want = {"instance",
                                         "isTest",
                                         "AppId",
                                         "BannerId",
                                         "InterstitialID",
                                         "AdaptiveBannerId",
                                         "MainAppId",
                                         "MainBannerId",
                                         "MainAdaptiveBannerId",
                                         "MainInterstitialID",
                                         "VidnetId",
                                         "SmartBanner",
                                         "TopLeftBanner",
                                         "TopRightBanner",
                                         "TopRightLargeBanner",
                                         "TopCenterBanner",
                                         "BottomLeftBanner",
                                         "BottomLeftLargeBanner",
                                         "BottomRightBanner",
                                         "BottomRightLargeBanner",
                                         "BottomCenterBanner",
                                         "TopLeftLargeBanner",
                                         "BottomAdaptiveBanner",
                                         "topAdaptiveBanner",
                                         "Interstitial"};
  EXPECT_EQ(names, want);
  Boot();
  // A filled slot reads as the text of its state, and an empty one as no value at all.
  EXPECT_EQ(Manager().GetField("TopLeftBanner").text, "hidden");
  EXPECT_EQ(Manager().GetField("SmartBanner").kind, engine::Value::Kind::None);
  // No time has passed since boot, so the first request is still under way.
  EXPECT_EQ(Manager().GetField("Interstitial").text, "loading");
  // Operations can be called by name, which ties those names to their exact spelling, doubled
  // letters included.
  EXPECT_TRUE(Manager().Call("ShowTopRighttBanner"));
  EXPECT_EQ(Manager().GetField("TopRightBanner").text, "shown");
  EXPECT_TRUE(Manager().HasOp("showInterstitialFirstThenShowVidnet"));
  // The handler is called directly with no video played, so the log line below can only come from
  // this call.
  EXPECT_TRUE(Manager().Call("HandleShowResult", 2));
  EXPECT_TRUE(Log::Contains("Loading Screen Switched Off"));
}

}  // namespace
}  // namespace outpost::test
