// SimulatedNetworks: the state and rules of the two ad networks the game talks to, run on
// this machine with no network traffic. The ad network serves banners and interstitials, the
// rewarded-video network ("Vidnet") videos per placement. Loads finish after a short delay of
// unscaled time and succeed while the kind has fill; videos play for a set time of unscaled
// time, so they run on while the game is paused. Events reach the game on the main thread
// from Tick, once per frame; nothing here waits, so ads never hold the game up.
// Leans on the engine clock and ad_types.h; banner_view.h, interstitial.h and vidnet.h are
// the faces the game uses.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/ads/ad_types.h"

namespace outpost::ads {

class BannerView;
class Interstitial;

struct AdOptions {
  bool bannerFill = true;
  bool interstitialFill = true;
  bool rewardedFill = true;
  float loadSeconds = 0.3f;   // unscaled seconds from a request to its loaded or failed event
  float videoSeconds = 5.0f;  // unscaled seconds a rewarded video plays
  std::string defaultPlacement = "video";
  std::vector<std::string> placements = {"video", "rewardedVideo"};
};

struct AdCounters {
  int bannerRequests = 0;
  int bannerClicks = 0;
  int interstitialRequests = 0;
  int interstitialLoads = 0;
  int interstitialFailures = 0;
  int interstitialShows = 0;
  int interstitialCloses = 0;
  int interstitialLeaves = 0;
  int rewardedShows = 0;
  int rewardedFinished = 0;
  int rewardedSkipped = 0;
  int rewardedFailed = 0;
};

enum class LoadState { Idle, Loading, Loaded, Failed };

struct BannerRecord {
  int id = 0;
  std::string unitId;
  BannerSize size;
  ScreenPosition position = ScreenPosition::Top;
  LoadState load = LoadState::Idle;
  double readyAt = 0;
  bool visible = true;  // a view shows once loaded unless it was hidden
  bool destroyed = false;
  BannerView* owner = nullptr;  // cleared when the view goes
};

struct InterstitialRecord {
  int id = 0;
  std::string unitId;
  LoadState load = LoadState::Idle;
  double readyAt = 0;
  bool shown = false;  // an interstitial shows once
  bool destroyed = false;
  Interstitial* owner = nullptr;
};

struct VideoPlayback {
  bool playing = false;
  std::string placement;
  double startedAt = 0;
  double endsAt = 0;
  std::optional<ShowResult> scripted;  // ends the video on the next frame
  std::function<void(ShowResult)> onResult;
};

class SimulatedNetworks : public std::enable_shared_from_this<SimulatedNetworks> {
 public:
  explicit SimulatedNetworks(AdOptions options = {});

  // The networks of the current world (its AdService, installed on first use).
  static std::shared_ptr<SimulatedNetworks> Current();

  AdOptions& options() { return options_; }
  const AdCounters& counters() const { return counters_; }
  // A counter by its scenario name ("interstitial_shows", ...); empty when unknown.
  std::optional<int> Counter(std::string_view name) const;
  static const std::vector<std::string>& CounterNames();
  // Unscaled seconds of the current world.
  static double Now();

  // [SECTION] Fill and scripting
  // Off: loads of that kind fail from now on and ads of it that are loaded but not shown are
  // withdrawn. On: loads succeed again and the video network fills its placements.
  void SetFill(AdKind kind, bool on);
  bool Fill(AdKind kind) const;
  // The next rewarded video that starts ends this way on the frame after it started.
  void ScriptNextResult(ShowResult result) { scriptedResult_ = result; }

  // [SECTION] Ad network
  void InitializeAdNetwork(std::string appId);
  const std::string& appId() const { return appId_; }
  std::shared_ptr<BannerRecord> AddBanner(BannerView* owner, std::string unitId, BannerSize size,
                                          ScreenPosition position);
  void LoadBanner(BannerRecord& banner);
  void ClickBanner(int bannerId);
  std::shared_ptr<InterstitialRecord> AddInterstitial(Interstitial* owner, std::string unitId);
  void LoadInterstitial(InterstitialRecord& ad);
  // Opens a loaded interstitial over the game (its opening event fires at once); false when
  // it has not loaded or another full-screen ad is up.
  bool ShowInterstitial(InterstitialRecord& ad);
  // The player's buttons on the interstitial: close it, or follow the ad (the game is left).
  void CloseInterstitial();
  void VisitAdvertiser();

  // [SECTION] Rewarded-video network
  void InitializeVidnet(std::string gameId, bool testMode);
  bool vidnetInitialized() const { return vidnetInitialized_; }
  bool vidnetTestMode() const { return vidnetTestMode_; }
  const std::string& vidnetGameId() const { return gameId_; }
  // Ready: initialised, filled, not busy with a full-screen ad. Unknown placements never are.
  bool IsReady(const std::string& placement) const;
  // Plays a ready video, or reports failed on the next frame.
  void Show(const std::string& placement, std::function<void(ShowResult)> onResult);
  // The player's skip button.
  void SkipVideo();
  const VideoPlayback& video() const { return video_; }
  float VideoSecondsLeft() const;

  // [SECTION] What is on screen
  bool FullScreenAdShowing() const { return showing_ != nullptr || video_.playing; }
  const std::shared_ptr<InterstitialRecord>& showingInterstitial() const { return showing_; }
  const std::vector<std::shared_ptr<BannerRecord>>& banners() const { return banners_; }
  int BannersOnScreen() const;
  static bool IsSampleUnit(const std::string& unitId);

  // Once per frame: finishes loads, ends videos, delivers events, forgets destroyed ads.
  void Tick();
  // Told whenever what the player sees changes (the overlay follows at once).
  std::function<void()> onChanged;
  void Changed() {
    if (onChanged) onChanged();
  }

 private:
  struct Placement {
    bool ready = false;
    bool loading = false;
    double readyAt = 0;
  };
  bool Valid(const std::string& unitId) const { return !unitId.empty(); }
  void StartPlacementLoad(Placement& p);
  void EndVideo(ShowResult result);

  AdOptions options_;
  AdCounters counters_;
  std::string appId_;
  std::string gameId_;
  bool vidnetInitialized_ = false;
  bool vidnetTestMode_ = false;
  int nextId_ = 1;
  std::vector<std::shared_ptr<BannerRecord>> banners_;
  std::vector<std::shared_ptr<InterstitialRecord>> interstitials_;
  std::shared_ptr<InterstitialRecord> showing_;
  std::map<std::string, Placement> placements_;
  VideoPlayback video_;
  std::optional<ShowResult> scriptedResult_;
  std::vector<std::function<void()>> pending_;  // results owed on the next frame
};

}  // namespace outpost::ads
