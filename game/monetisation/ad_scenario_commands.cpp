#include "game/monetisation/ad_scenario_commands.h"

#include <cmath>
#include <string>

#include "engine/scenario/scenario_extensions.h"
#include "engine/scenario/scenario_parser.h"
#include "game/monetisation/ads_script.h"
#include "kits/ads/simulated_networks.h"

namespace outpost {

namespace {

using engine::StepResult;
using Args = std::vector<std::string>;

StepResult AdsCommand(const Args& a) {
  auto networks = ads::SimulatedNetworks::Current();
  if (a.size() == 3 && a[0] == "ready") {
    bool on = false;
    if (!engine::ParseBool(a[2], on))
      return StepResult::Error("expected true or false, not " + a[2]);
    ads::AdKind kind;
    if (a[1] == "interstitial")
      kind = ads::AdKind::Interstitial;
    else if (a[1] == "rewarded")
      kind = ads::AdKind::Rewarded;
    else if (a[1] == "banner")
      kind = ads::AdKind::Banner;
    else
      return StepResult::Error("unknown ad kind " + a[1]);
    networks->SetFill(kind, on);
    return StepResult::Ok();
  }
  if (a.size() == 2 && a[0] == "result") {
    if (a[1] == "finished")
      networks->ScriptNextResult(ads::ShowResult::Finished);
    else if (a[1] == "skipped")
      networks->ScriptNextResult(ads::ShowResult::Skipped);
    else if (a[1] == "failed")
      networks->ScriptNextResult(ads::ShowResult::Failed);
    else
      return StepResult::Error("unknown video result " + a[1]);
    return StepResult::Ok();
  }
  return StepResult::Error("expected: ads ready KIND BOOL, or ads result RESULT");
}

StepResult ExpectAds(const Args& a) {
  if (a.size() != 2) return StepResult::Error("expected: expect ads COUNTER VALUE");
  const auto value = ads::SimulatedNetworks::Current()->Counter(a[0]);
  if (!value) {
    std::string known;
    for (const std::string& n : ads::SimulatedNetworks::CounterNames())
      known += (known.empty() ? "" : ", ") + n;
    return StepResult::Error("no ads counter " + a[0] + " (counters: " + known + ")");
  }
  engine::NumberOrRange want;
  if (!engine::ParseNumberOrRange(a[1], want))
    return StepResult::Error("not a number or range: " + a[1]);
  const double v = *value;
  const bool ok =
      want.isRange ? v >= want.lo - 1e-9 && v <= want.hi + 1e-9 : std::abs(v - want.lo) < 1e-9;
  return ok ? StepResult::Ok() : StepResult::Fail(a[0] + " is " + std::to_string(*value));
}

StepResult ExpectBanner(const Args& a) {
  if (a.size() != 2) return StepResult::Error("expected: expect banner SLOT shown|hidden|empty");
  if (!AdsScript::IsBannerSlot(a[0]))
    return StepResult::Error("AdsScript has no banner slot " + a[0]);
  AdsScript* manager = AdsScript::instance.get();
  if (!manager)
    return StepResult::Fail("no ad placement manager is running (AdsScript.instance is none)");
  const std::string state = manager->BannerSlotState(a[0]);
  return state == a[1] ? StepResult::Ok() : StepResult::Fail(a[0] + " is " + state);
}

}  // namespace

void RegisterAdScenarioCommands() {
  engine::ScenarioExtensions::RegisterCommand("ads", AdsCommand);
  engine::ScenarioExtensions::RegisterExpect("ads", ExpectAds);
  engine::ScenarioExtensions::RegisterExpect("banner", ExpectBanner);
}

}  // namespace outpost
