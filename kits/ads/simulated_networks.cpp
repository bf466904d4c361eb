/*
 * Simulates two ad networks, one for banners and interstitials and one for rewarded videos, on the
 * world's unscaled clock. A load request only stamps a ready time; Tick later settles it against
 * the fill options and raises the owner's events. Interstitials and videos compete for one
 * full-screen slot, so neither opens while the other is up. State is updated before handlers and
 * callbacks run, because they may call straight back into this object.
 */
#include "kits/ads/simulated_networks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "kits/ads/ad_network.h"
#include "kits/ads/ad_service.h"
#include "kits/ads/banner_view.h"
#include "kits/ads/interstitial.h"

namespace outpost::ads {

namespace {
// Pairs a counter's name with a pointer to its AdCounters member. Counter and CounterNames walk
// the same table, so a new row reaches both.
struct CounterDef {
  const char* name;
  int AdCounters::*field;
};
constexpr CounterDef kCounters[] = {
    {"banner_requests", &AdCounters::bannerRequests},
    {"banner_clicks", &AdCounters::bannerClicks},
    {"interstitial_requests", &AdCounters::interstitialRequests},
    {"interstitial_loads", &AdCounters::interstitialLoads},
    {"interstitial_failures", &AdCounters::interstitialFailures},
    {"interstitial_shows", &AdCounters::interstitialShows},
    {"interstitial_closes", &AdCounters::interstitialCloses},
    {"interstitial_leaves", &AdCounters::interstitialLeaves},
    {"rewarded_shows", &AdCounters::rewardedShows},
    {"rewarded_finished", &AdCounters::rewardedFinished},
    {"rewarded_skipped", &AdCounters::rewardedSkipped},
    {"rewarded_failed", &AdCounters::rewardedFailed},
};
// Kept out of the table because it is counted from the banner list on demand and has no stored
// field.
constexpr const char* kBannersOnScreen = "banners_on_screen";
}  // namespace

SimulatedNetworks::SimulatedNetworks(AdOptions options) : options_(std::move(options)) {}

std::shared_ptr<SimulatedNetworks> SimulatedNetworks::Current() {
  return AdService::Current().shared();
}

// Unscaled time lets loads and videos run on while game time is slowed or stopped. Without a world
// the clock stands at 0.
double SimulatedNetworks::Now() {
  engine::World* w = engine::World::Current();
  return w ? w->time().unscaledTime : 0.0;
}

std::optional<int> SimulatedNetworks::Counter(std::string_view name) const {
  if (name == kBannersOnScreen) return BannersOnScreen();
  for (const CounterDef& c : kCounters)
    if (name == c.name) return counters_.*c.field;
  // An unknown name gives no value, which callers can tell apart from a count of zero.
  return std::nullopt;
}

const std::vector<std::string>& SimulatedNetworks::CounterNames() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> v;
    for (const CounterDef& c : kCounters) v.emplace_back(c.name);
    v.emplace_back(kBannersOnScreen);
    return v;
  }();
  return kNames;
}

// [SECTION] Fill

void SimulatedNetworks::SetFill(AdKind kind, bool on) {
  switch (kind) {
    case AdKind::Banner:
      options_.bannerFill = on;
      // Turning fill off fails loaded banners without raising their events. Turning it on again
      // does not revive them; they need a new load request.
      if (!on)
        for (auto& b : banners_)
          if (b->load == LoadState::Loaded) b->load = LoadState::Failed;
      Changed();
      break;
    case AdKind::Interstitial:
      options_.interstitialFill = on;
      // Loads still under way are left alone, since Tick reads the fill option when they come due.
      if (!on)
        for (auto& a : interstitials_)
          if (a->load == LoadState::Loaded && !a->shown) a->load = LoadState::Failed;
      break;
    case AdKind::Rewarded:
      options_.rewardedFill = on;
      // Off discards both ready and loading videos; on starts a load for each placement that has
      // neither. A video already playing is not touched.
      for (auto& [name, p] : placements_) {
        if (!on) {
          p.ready = false;
          p.loading = false;
        } else if (!p.ready && !p.loading && vidnetInitialized_) {
          StartPlacementLoad(p);
        }
      }
      break;
  }
}

bool SimulatedNetworks::Fill(AdKind kind) const {
  switch (kind) {
    case AdKind::Banner:
      return options_.bannerFill;
    case AdKind::Interstitial:
      return options_.interstitialFill;
    case AdKind::Rewarded:
      return options_.rewardedFill;
  }
  return false;
}

// [SECTION] Ad network

void SimulatedNetworks::InitializeAdNetwork(std::string appId) {
  appId_ = std::move(appId);
  engine::Log::Write("ads: ad network initialised with " + (appId_.empty() ? "no app id" : appId_));
}

bool SimulatedNetworks::IsSampleUnit(const std::string& unitId) {
  return unitId == kSampleBannerUnitId || unitId == kSampleInterstitialUnitId;
}

std::shared_ptr<BannerRecord> SimulatedNetworks::AddBanner(BannerView* owner, std::string unitId,
                                                           BannerSize size,
                                                           ScreenPosition position) {
  auto b = std::make_shared<BannerRecord>();
  // Banners and interstitials draw their ids from one sequence.
  b->id = nextId_++;
  b->unitId = std::move(unitId);
  b->size = size;
  b->position = position;
  b->owner = owner;
  banners_.push_back(b);
  return b;
}

// Each request restarts the wait, and a loaded banner leaves the screen count until the new load
// settles. With a delay of 1 second, a request at 10.0 is settled by the first Tick from 11.0 on.
void SimulatedNetworks::LoadBanner(BannerRecord& banner) {
  if (banner.destroyed) return;
  ++counters_.bannerRequests;
  banner.load = LoadState::Loading;
  banner.readyAt = Now() + options_.loadSeconds;
}

void SimulatedNetworks::ClickBanner(int bannerId) {
  ++counters_.bannerClicks;
  engine::Log::Write("ads: banner " + std::to_string(bannerId) +
                     " tapped (the advertiser's page is not opened here)");
}

std::shared_ptr<InterstitialRecord> SimulatedNetworks::AddInterstitial(Interstitial* owner,
                                                                       std::string unitId) {
  auto a = std::make_shared<InterstitialRecord>();
  a->id = nextId_++;
  a->unitId = std::move(unitId);
  a->owner = owner;
  interstitials_.push_back(a);
  return a;
}

void SimulatedNetworks::LoadInterstitial(InterstitialRecord& ad) {
  // A record serves one showing, so an ad that has been shown cannot be loaded again.
  if (ad.destroyed || ad.shown) return;
  ++counters_.interstitialRequests;
  ad.load = LoadState::Loading;
  ad.readyAt = Now() + options_.loadSeconds;
}

bool SimulatedNetworks::ShowInterstitial(InterstitialRecord& ad) {
  if (ad.destroyed || ad.shown || ad.load != LoadState::Loaded) return false;
  if (FullScreenAdShowing()) {
    engine::Log::Write("ads: interstitial not shown: another full-screen ad is up");
    return false;
  }
  ad.shown = true;
  ++counters_.interstitialShows;
  // The slot needs the shared pointer, found here by address. It keeps the record alive if the
  // owner destroys the ad while it is on screen.
  for (auto& a : interstitials_)
    if (a.get() == &ad) showing_ = a;
  // The slot is already taken when the overlay and the opening handler run, so a handler that
  // tries to show another ad is refused.
  Changed();
  if (ad.owner) ad.owner->onAdOpening.Invoke(ad.owner, AdEventArgs{});
  return true;
}

void SimulatedNetworks::CloseInterstitial() {
  if (!showing_) return;
  // The slot is emptied before the closed handler runs, so that handler can open another
  // full-screen ad. The local pointer keeps the record alive until the handler returns.
  auto ad = std::move(showing_);
  showing_.reset();
  ++counters_.interstitialCloses;
  Changed();
  if (ad->owner) ad->owner->onAdClosed.Invoke(ad->owner, AdEventArgs{});
}

void SimulatedNetworks::VisitAdvertiser() {
  if (!showing_) return;
  // Copied and not moved, because following the ad leaves it on screen. The copy also holds the
  // record if the handler closes the ad.
  auto ad = showing_;
  ++counters_.interstitialLeaves;
  engine::Log::Write(
      "ads: the player followed the interstitial (the advertiser's page is not opened here)");
  if (ad->owner) ad->owner->onAdLeavingApplication.Invoke(ad->owner, AdEventArgs{});
}

// [SECTION] Rewarded-video network

void SimulatedNetworks::InitializeVidnet(std::string gameId, bool testMode) {
  gameId_ = std::move(gameId);
  vidnetTestMode_ = testMode;
  // An empty id returns before any placement load starts and leaves an earlier successful
  // initialisation in force.
  if (gameId_.empty()) {
    engine::Log::Warning("ads: video network not initialised: no game id");
    return;
  }
  vidnetInitialized_ = true;
  engine::Log::Write("ads: video network initialised with game " + gameId_ +
                     (testMode ? " in test mode" : ""));
  for (const std::string& name : options_.placements) {
    Placement& p = placements_[name];
    // Initialising again does not restart a placement that is already ready or loading.
    if (!p.ready && !p.loading) StartPlacementLoad(p);
  }
}

void SimulatedNetworks::StartPlacementLoad(Placement& p) {
  // Nothing is scheduled without fill; SetFill starts the load when fill comes back.
  if (!options_.rewardedFill) return;
  p.loading = true;
  p.readyAt = Now() + options_.loadSeconds;
}

bool SimulatedNetworks::IsReady(const std::string& placement) const {
  // Readiness means the video could start now, so a fetched video reports false while another
  // full-screen ad is up.
  if (!vidnetInitialized_ || !options_.rewardedFill || FullScreenAdShowing()) return false;
  auto it = placements_.find(placement);
  return it != placements_.end() && it->second.ready;
}

void SimulatedNetworks::Show(const std::string& placement,
                             std::function<void(ShowResult)> onResult) {
  if (!IsReady(placement)) {
    engine::Log::Write("ads: video '" + placement + "' not ready; show failed");
    // A failure is queued for a later Tick, so the caller does not get its result from inside
    // Show.
    if (onResult) pending_.push_back([cb = std::move(onResult)] { cb(ShowResult::Failed); });
    ++counters_.rewardedFailed;
    return;
  }
  Placement& p = placements_[placement];
  p.ready = false;
  ++counters_.rewardedShows;
  video_ = VideoPlayback{};
  video_.playing = true;
  video_.placement = placement;
  video_.startedAt = Now();
  video_.endsAt = video_.startedAt + options_.videoSeconds;
  video_.onResult = std::move(onResult);
  // A scripted result is used up by one video. Tick ends that video with it without waiting for
  // endsAt.
  video_.scripted = scriptedResult_;
  scriptedResult_.reset();
  Changed();
}

void SimulatedNetworks::SkipVideo() {
  if (video_.playing) EndVideo(ShowResult::Skipped);
}

float SimulatedNetworks::VideoSecondsLeft() const {
  if (!video_.playing) return 0;
  // Clamped because the clock can pass endsAt before Tick ends the video.
  return static_cast<float>(std::max(0.0, video_.endsAt - Now()));
}

void SimulatedNetworks::EndVideo(ShowResult result) {
  // The callback and the placement name are taken out before the reset wipes them. The callback
  // runs last, with the slot free and the next load begun, so it may start a video from another
  // ready placement.
  auto callback = std::move(video_.onResult);
  const std::string placement = video_.placement;
  video_ = VideoPlayback{};
  switch (result) {
    case ShowResult::Finished:
      ++counters_.rewardedFinished;
      break;
    case ShowResult::Skipped:
      ++counters_.rewardedSkipped;
      break;
    case ShowResult::Failed:
      ++counters_.rewardedFailed;
      break;
  }
  engine::Log::Write(std::string("ads: video '") + placement + "' " + ToString(result));
  // The network fetches the placement's next video.
  Placement& p = placements_[placement];
  if (!p.loading) StartPlacementLoad(p);
  Changed();
  if (callback) callback(result);
}

// [SECTION] Frames

int SimulatedNetworks::BannersOnScreen() const {
  return static_cast<int>(std::count_if(banners_.begin(), banners_.end(), [](const auto& b) {
    return !b->destroyed && b->visible && b->load == LoadState::Loaded;
  }));
}

void SimulatedNetworks::Tick() {
  const double now = Now();
  // Taken out before running: a callback whose own Show fails queues its result for the next Tick
  // and does not alter the list being walked.
  auto owed = std::move(pending_);
  pending_.clear();
  for (auto& fn : owed) fn();

  // Copies: a handler may request, show or destroy ads while it runs.
  const auto banners = banners_;
  for (const auto& b : banners) {
    // The 1e-9 absorbs rounding in summed frame times: a load due at 1.0 settles at a clock of
    // 0.9999999995 and not a frame later.
    if (b->destroyed || b->load != LoadState::Loading || now + 1e-9 < b->readyAt) continue;
    // Fill counts as it stands when the load comes due, not when it was requested.
    const bool ok = options_.bannerFill && Valid(b->unitId);
    b->load = ok ? LoadState::Loaded : LoadState::Failed;
    Changed();
    if (!b->owner) continue;
    if (ok)
      b->owner->onAdLoaded.Invoke(b->owner, AdEventArgs{});
    else
      b->owner->onAdFailedToLoad.Invoke(
          b->owner, AdEventArgs{Valid(b->unitId) ? "no fill" : "invalid ad unit id"});
  }
  const auto ads = interstitials_;
  for (const auto& a : ads) {
    if (a->destroyed || a->load != LoadState::Loading || now + 1e-9 < a->readyAt) continue;
    const bool ok = options_.interstitialFill && Valid(a->unitId);
    a->load = ok ? LoadState::Loaded : LoadState::Failed;
    ++(ok ? counters_.interstitialLoads : counters_.interstitialFailures);
    if (!a->owner) continue;
    if (ok)
      a->owner->onAdLoaded.Invoke(a->owner, AdEventArgs{});
    else
      a->owner->onAdFailedToLoad.Invoke(
          a->owner, AdEventArgs{Valid(a->unitId) ? "no fill" : "invalid ad unit id"});
  }
  // Walked in place, as no handler runs inside this loop to change the map.
  for (auto& [name, p] : placements_) {
    if (!p.loading || now + 1e-9 < p.readyAt) continue;
    p.loading = false;
    p.ready = options_.rewardedFill;
  }
  // Comes after the handlers above, so a video one of them starts with a scripted result also ends
  // in this Tick.
  if (video_.playing) {
    if (video_.scripted)
      EndVideo(*video_.scripted);
    else if (now + 1e-9 >= video_.endsAt)
      EndVideo(ShowResult::Finished);
  }

  // Destroyed records go last, once the loops are done with them. A destroyed interstitial stays
  // listed while it is showing and is dropped by a Tick after it closes.
  std::erase_if(banners_, [](const auto& b) { return b->destroyed; });
  std::erase_if(interstitials_, [&](const auto& a) { return a->destroyed && a != showing_; });
}

}  // namespace outpost::ads
