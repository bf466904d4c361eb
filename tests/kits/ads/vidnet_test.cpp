// The rewarded-video network: readiness per placement, results finished, skipped and failed,
// scripted results, and videos that play in unscaled time while the game is paused.
#include "kits/ads/vidnet.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ads_fixture.h"
#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace outpost::ads::test {
namespace {

class VidnetTest : public AdsTest {
 protected:
  // The base fixture is set up before Vidnet starts, the same order in which VidnetStartTest
  // installs the service before it calls Initialize.
  void SetUp() override {
    AdsTest::SetUp();
    Vidnet::Initialize("1234567", true);
  }
  // Each call makes fresh options, but all of them report into the one results vector, so a test
  // with several videos reads its results in the order they ended.
  ShowOptions Hear() {
    return ShowOptions{[this](ShowResult r) { results.push_back(r); }};
  }
  // Needs the video panel to exist, because the found object is used unchecked. Only a missing
  // Text component falls back to an empty string.
  std::string Countdown() {
    auto* t = engine::GameObject::Find("/AdsOverlay/Video/Countdown")->GetComponent<engine::Text>();
    return t ? t->text : "";
  }
  std::vector<ShowResult> results;
};

TEST_F(VidnetTest, PlacementsBecomeReadyAfterTheLoadDelay) {
  EXPECT_TRUE(Vidnet::isInitialized());
  EXPECT_TRUE(Vidnet::testMode());
  EXPECT_FALSE(Vidnet::IsReady());
  Run(0.5);
  EXPECT_TRUE(Vidnet::IsReady());
  EXPECT_TRUE(Vidnet::IsReady("rewardedVideo"));
  EXPECT_FALSE(Vidnet::IsReady("noSuchPlacement"));
}

// A plain TEST with its own world, because the fixture would already have started Vidnet with an
// id. The 60 frames make one second, twice the time in which the placements of the test above
// become ready.
TEST(VidnetStartTest, AGameWithoutAnIdNeverGetsVideos) {
  engine::Log::SetEcho(false);
  engine::World world;
  AdService::Install(world, {});
  Vidnet::Initialize("", false);
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
  EXPECT_FALSE(Vidnet::isInitialized());
  EXPECT_FALSE(Vidnet::IsReady());
}

TEST_F(VidnetTest, AVideoWatchedToTheEndFinishesAfterFiveSeconds) {
  Run(0.5);
  Vidnet::Show("rewardedVideo", Hear());
  EXPECT_FALSE(Vidnet::IsReady("rewardedVideo")) << "busy while it plays";
  // The two runs bracket the length: nothing has been reported at 4.9 s, and the result is there
  // at 5.1 s. Loading the next video begins only after that, so the placement needs another wait.
  Run(4.9);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(net().video().playing);
  Run(0.2);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
  EXPECT_EQ(Count("rewarded_shows"), 1);
  EXPECT_EQ(Count("rewarded_finished"), 1);
  EXPECT_FALSE(Vidnet::IsReady("rewardedVideo")) << "the next video is still loading";
  Run(0.5);
  EXPECT_TRUE(Vidnet::IsReady("rewardedVideo"));
}

TEST_F(VidnetTest, SkipEndsTheVideoSkipped) {
  Run(0.5);
  Vidnet::Show(Hear());
  Run(1.0);
  engine::GameObject* skip = engine::GameObject::Find("/AdsOverlay/Video/Skip");
  ASSERT_NE(skip, nullptr);
  EXPECT_TRUE(ui->ClickOn(skip));
  // The click reports its result directly, with no frame in between. Hiding the panel is checked
  // one frame later, and the button object is kept for the next video.
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
  Run(1.0 / 60);
  EXPECT_FALSE(skip->activeInHierarchy());
  EXPECT_EQ(Count("rewarded_skipped"), 1);
}

TEST_F(VidnetTest, ShowingWhenNotReadyFailsOnTheNextFrame) {
  // No time has passed since Initialize, so the placement is still loading. The refusal counts as
  // a failure and not as a show.
  Vidnet::Show("rewardedVideo", Hear());
  EXPECT_TRUE(results.empty()) << "callbacks never run inside Show";
  Run(1.0 / 60);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
  EXPECT_EQ(Count("rewarded_shows"), 0);
  EXPECT_EQ(Count("rewarded_failed"), 1);
}

TEST_F(VidnetTest, FillOffMakesEveryPlacementUnreadyAndOnRefillsThem) {
  Run(0.5);
  net().SetFill(AdKind::Rewarded, false);
  EXPECT_FALSE(Vidnet::IsReady());
  Run(1.0);
  EXPECT_FALSE(Vidnet::IsReady());
  net().SetFill(AdKind::Rewarded, true);
  // Unlike an interstitial, a placement refills by itself after fill returns, without a new
  // request from the game.
  Run(0.5);
  EXPECT_TRUE(Vidnet::IsReady());
}

TEST_F(VidnetTest, AScriptedResultEndsTheNextVideoOnly) {
  Run(0.5);
  net().ScriptNextResult(ShowResult::Skipped);
  Vidnet::Show("rewardedVideo", Hear());
  Run(1.0 / 60);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
  // The script is used up by the first video. After the refill the second one is still running at
  // 1.0 s and ends by itself within 5.5 s.
  Run(0.5);
  Vidnet::Show("rewardedVideo", Hear());
  Run(1.0);
  EXPECT_EQ(results.size(), 1u) << "the second video plays on";
  Run(4.5);
  EXPECT_EQ(results.back(), ShowResult::Finished);
}

TEST_F(VidnetTest, AFailedScriptedVideoReportsFailed) {
  Run(0.5);
  net().ScriptNextResult(ShowResult::Failed);
  Vidnet::Show(Hear());
  Run(1.0 / 60);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(VidnetTest, TheCountdownRunsInUnscaledTimeWhileTheGameIsPaused) {
  Run(0.5);
  // At this scale the roughly 5.1 s of the test move game time by only about 0.005 s, so a
  // countdown tied to game time would hardly change. The label rounds up: about 4.98 s left reads
  // 5, and 1.98 s reads 2.
  engine::Time::SetTimeScale(0.001f);
  const float scaledStart = engine::Time::time();
  Vidnet::Show(Hear());
  Run(1.0 / 60);
  EXPECT_EQ(Countdown(), "Reward in 5 s");
  Run(3.0);
  EXPECT_EQ(Countdown(), "Reward in 2 s");
  Run(1.9);
  EXPECT_TRUE(results.empty());
  Run(0.2);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
  EXPECT_LT(engine::Time::time() - scaledStart, 0.01f) << "the game itself barely moved";
  // The time scale is static and not part of the fixture, so it is put back for whatever runs
  // next.
  engine::Time::SetTimeScale(1);
}

TEST_F(VidnetTest, TheVideoLengthIsAnOption) {
  // Options can be changed on the running network. The change is made before Show, and 2.1 s would
  // be too short for the usual five-second video.
  net().options().videoSeconds = 2;
  Run(0.5);
  Vidnet::Show(Hear());
  Run(2.1);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
}

}  // namespace
}  // namespace outpost::ads::test
