/*
 * Lets a scenario script steer the simulated ad networks and check what the ad code did with them.
 * Each command comes as a pair: a check that returns an empty string for good words or a usage
 * text, and a run that reads the words again and acts. The runs change or read SimulatedNetworks,
 * while the banner expectation asks the running AdsScript. Wrong words or unknown names end in
 * Error, a state that differs from the expected one in Fail.
 */
#include "game/monetisation/ad_scenario_commands.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/scenario/scenario_extensions.h"
#include "engine/scenario/scenario_parser.h"
#include "game/monetisation/ads_script.h"
#include "kits/ads/simulated_networks.h"

namespace outpost {

namespace {

using engine::StepResult;
using Args = std::vector<std::string>;

// The words the ads commands take, each known once: for the parser's check and for the run.
std::optional<ads::AdKind> AdKindNamed(const std::string& w) {
  if (w == "interstitial") return ads::AdKind::Interstitial;
  if (w == "rewarded") return ads::AdKind::Rewarded;
  if (w == "banner") return ads::AdKind::Banner;
  return std::nullopt;
}
std::optional<ads::ShowResult> ShowResultNamed(const std::string& w) {
  if (w == "finished") return ads::ShowResult::Finished;
  if (w == "skipped") return ads::ShowResult::Skipped;
  if (w == "failed") return ads::ShowResult::Failed;
  return std::nullopt;
}
bool IsBannerState(const std::string& w) { return w == "shown" || w == "hidden" || w == "empty"; }

constexpr const char* kAdsUsage = "expected: ads ready KIND BOOL, or ads result RESULT";
constexpr const char* kExpectAdsUsage = "expected: expect ads COUNTER VALUE";
constexpr const char* kExpectBannerUsage = "expected: expect banner SLOT shown|hidden|empty";

// [SECTION] Checks of the words, before the run

std::string CheckAds(const engine::ScenarioWords& w) {
  const Args& a = w.args;
  bool flag = false;
  if (!a.empty() && a[0] == "ready") {
    if (a.size() != 3 || !AdKindNamed(a[1]) || !engine::ParseBool(a[2], flag))
      return "expected: ads ready interstitial|rewarded|banner true|false";
    return "";
  }
  if (!a.empty() && a[0] == "result") {
    if (a.size() != 2 || !ShowResultNamed(a[1]))
      return "expected: ads result finished|skipped|failed";
    return "";
  }
  return kAdsUsage;
}

std::string CheckExpectAds(const engine::ScenarioWords& w) {
  engine::NumberOrRange n;
  // The conditional takes the whole && chain as its test. The counter's name is not checked here;
  // ExpectAds finds an unknown one during the run.
  return w.args.size() == 2 && engine::ParseNumberOrRange(w.args[1], n) ? "" : kExpectAdsUsage;
}

// Checks only the count and the state word, so a wrong slot name passes here and is reported by
// ExpectBanner.
std::string CheckExpectBanner(const engine::ScenarioWords& w) {
  return w.args.size() == 2 && IsBannerState(w.args[1]) ? "" : kExpectBannerUsage;
}

// [SECTION] Runs (called with checked words; a direct caller still gets an error, not a crash)

StepResult AdsCommand(const Args& a) {
  auto networks = ads::SimulatedNetworks::Current();
  bool on = false;
  // The same tests as in CheckAds, so the dereferences below always have a value, even for a
  // caller that skipped the check.
  if (a.size() == 3 && a[0] == "ready" && AdKindNamed(a[1]) && engine::ParseBool(a[2], on)) {
    networks->SetFill(*AdKindNamed(a[1]), on);
    return StepResult::Ok();
  }
  if (a.size() == 2 && a[0] == "result" && ShowResultNamed(a[1])) {
    networks->ScriptNextResult(*ShowResultNamed(a[1]));
    return StepResult::Ok();
  }
  return StepResult::Error(kAdsUsage);
}

StepResult ExpectAds(const Args& a) {
  engine::NumberOrRange want;
  if (a.size() != 2 || !engine::ParseNumberOrRange(a[1], want))
    return StepResult::Error(kExpectAdsUsage);
  const auto value = ads::SimulatedNetworks::Current()->Counter(a[0]);
  if (!value) {
    std::string known;
    // Lists the valid names in the error, so that a misspelt counter can be corrected from the
    // message alone.
    for (const std::string& n : ads::SimulatedNetworks::CounterNames())
      known += (known.empty() ? "" : ", ") + n;
    return StepResult::Error("no ads counter " + a[0] + " (counters: " + known + ")");
  }
  const double v = *value;
  // A single number is held in lo. Both forms allow 1e-9 of rounding: for 2..4 the value 4 passes
  // and 5 fails, for a plain 3 only 3 itself passes among whole numbers.
  const bool ok =
      want.isRange ? v >= want.lo - 1e-9 && v <= want.hi + 1e-9 : std::abs(v - want.lo) < 1e-9;
  return ok ? StepResult::Ok() : StepResult::Fail(a[0] + " is " + std::to_string(*value));
}

StepResult ExpectBanner(const Args& a) {
  if (a.size() != 2 || !IsBannerState(a[1])) return StepResult::Error(kExpectBannerUsage);
  // Tested before the manager, so a misspelt slot is an Error whether or not a manager is running.
  if (!AdsScript::IsBannerSlot(a[0]))
    return StepResult::Error("AdsScript has no banner slot " + a[0]);
  AdsScript* manager = AdsScript::instance.get();
  if (!manager)
    return StepResult::Fail("no ad placement manager is running (AdsScript.instance is none)");
  const std::string state = manager->BannerSlotState(a[0]);
  return state == a[1] ? StepResult::Ok() : StepResult::Fail(a[0] + " is " + state);
}

}  // namespace

// "ads" is registered twice without a clash, once as a command and once as an expectation.
void RegisterAdScenarioCommands() {
  engine::ScenarioExtensions::RegisterCommand("ads", CheckAds, AdsCommand);
  engine::ScenarioExtensions::RegisterExpect("ads", CheckExpectAds, ExpectAds);
  engine::ScenarioExtensions::RegisterExpect("banner", CheckExpectBanner, ExpectBanner);
}

}  // namespace outpost
