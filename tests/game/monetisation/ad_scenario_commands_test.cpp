// The ads scenario commands: fill and scripted results reach the networks; counters and banner
// slots are checked, with unknown names stopping the run.
#include "game/monetisation/ad_scenario_commands.h"

#include <gtest/gtest.h>

#include "engine/scenario/scenario_extensions.h"
#include "engine/scenario/scenario_parser.h"
#include "kits/ads/vidnet.h"
#include "monetisation_fixture.h"

namespace outpost::test {
namespace {

using engine::ScenarioExtensions;
using engine::StepResult;
using Status = StepResult::Status;

// Runs the ads commands against a booted manager and its simulated networks. The commands are
// registered first, because the helpers use the result of the lookup directly.
class AdScenarioCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAdScenarioCommands();
    ASSERT_TRUE(run.Boot());
  }
  Status Command(std::vector<std::string> a) {
    return ScenarioExtensions::FindCommand("ads")->run(a).status;
  }
  // Returns the whole result, since the tests also check the message that a failed expectation
  // gives.
  StepResult Expect(const char* kind, std::vector<std::string> a) {
    return ScenarioExtensions::FindExpect(kind)->run(a);
  }
  BootRun run;
};

TEST_F(AdScenarioCommandsTest, ReadyAndResultDriveTheNetworks) {
  // Half a second lets the loads begun at boot finish, so there is a ready video for the next line
  // to take away.
  run.Run(0.5);
  EXPECT_EQ(Command({"ready", "rewarded", "false"}), Status::Ok);
  EXPECT_FALSE(ads::Vidnet::IsReady());
  // Turning the fill off acts at once, but turning it on only allows a new load, which needs time
  // before a video can play.
  EXPECT_EQ(Command({"ready", "rewarded", "true"}), Status::Ok);
  run.Run(0.5);
  // The scripted result waits for the next video. LevelPause plays it, and the outcome is counted
  // a frame later.
  EXPECT_EQ(Command({"result", "skipped"}), Status::Ok);
  run.Manager().LevelPause();
  run.Run(1.0 / 60);
  EXPECT_EQ(run.Count("rewarded_skipped"), 1);
  EXPECT_EQ(Command({"ready", "interstitial", "false"}), Status::Ok);
  EXPECT_FALSE(run.Manager().Interstitial->IsLoaded());
  // An unknown word gives Error, which is kept apart from the Fail of an expectation that was read
  // but not met.
  EXPECT_EQ(Command({"ready", "everything", "true"}), Status::Error);
}

TEST_F(AdScenarioCommandsTest, CountersMatchNumbersAndRanges) {
  // Boot makes one interstitial request, so 1 and 0..2 hold while 2..3 does not. The message gives
  // the actual count.
  EXPECT_EQ(Expect("ads", {"interstitial_requests", "1"}).status, Status::Ok);
  EXPECT_EQ(Expect("ads", {"interstitial_requests", "0..2"}).status, Status::Ok);
  const StepResult wrong = Expect("ads", {"interstitial_requests", "2..3"});
  EXPECT_EQ(wrong.status, Status::Fail);
  EXPECT_EQ(wrong.message, "interstitial_requests is 1");
  EXPECT_EQ(Expect("ads", {"banner_requests", "3"}).status, Status::Ok);
  EXPECT_EQ(Expect("ads", {"interstitial_views", "1"}).status, Status::Error);
}

TEST_F(AdScenarioCommandsTest, BannerSlotsReadShownHiddenOrEmpty) {
  // Boot has already requested the top left banner, which waits hidden. The smart banner was never
  // requested, so its slot is empty.
  EXPECT_EQ(Expect("banner", {"TopLeftBanner", "hidden"}).status, Status::Ok);
  EXPECT_EQ(Expect("banner", {"SmartBanner", "empty"}).status, Status::Ok);
  run.Manager().ShowTopRighttBanner();
  EXPECT_EQ(Expect("banner", {"TopRightBanner", "shown"}).status, Status::Ok);
  const StepResult wrong = Expect("banner", {"TopRightBanner", "hidden"});
  EXPECT_EQ(wrong.status, Status::Fail);
  EXPECT_EQ(wrong.message, "TopRightBanner is shown");
  // A misspelt slot must be an Error; reading it as empty would make a typing mistake look like an
  // ordinary mismatch.
  EXPECT_EQ(Expect("banner", {"TopRightBaner", "shown"}).status, Status::Error);
}

// The parser checks the ads lines with the words registered here, and names a bad line.
TEST_F(AdScenarioCommandsTest, TheParserChecksTheAdsLines) {
  engine::ScenarioParseError err;
  EXPECT_TRUE(
      engine::ParseScenario("ads ready interstitial false\n"
                            "ads result skipped\n"
                            "expect ads rewarded_shows 0..2\n"
                            "expect banner TopLeftBanner hidden\n",
                            err))
      << err.line << ": " << err.message;
  // Each text has one bad line. The second puts a good line before it, so the reported number must
  // be counted and cannot simply be 1.
  const std::pair<const char*, int> bad[] = {
      {"ads ready video true\n", 1},
      {"wait 1\nads result done\n", 2},
      {"ads\n", 1},
      {"ads ready banner\n", 1},
      {"expect ads rewarded_shows many\n", 1},
      {"expect banner TopLeftBanner visible\n", 1},
  };
  for (auto [text, line] : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(engine::ParseScenario(text, err));
    EXPECT_EQ(err.line, line);
    // Finding the text at position 0 means that the message begins with it.
    EXPECT_EQ(err.message.rfind("expected: ", 0), 0u) << err.message;
  }
}

}  // namespace
}  // namespace outpost::test
