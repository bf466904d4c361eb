// AdService: the simulated ad networks' part of every frame. It owns the networks' state,
// moves them on at the start of each frame and keeps the ad overlay in step: at once when
// what the player sees changes, and again before the UI is drawn. The game loop installs it at
// start with the run's options; a world without one gets one with the default options on first use
// (install it before the first frame, never from inside a frame). Leans on simulated_networks.h and
// ad_overlay.h.
#pragma once

#include <memory>

#include "engine/core/world.h"
#include "kits/ads/ad_overlay.h"
#include "kits/ads/simulated_networks.h"

namespace outpost::ads {

class AdService : public engine::WorldSystem {
 public:
  explicit AdService(AdOptions options);
  ~AdService() override;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // The current world's service, or null.
  static AdService* Find();
  // The current world's service, installed with the default options when there is none.
  static AdService& Current();
  // Installs a service on w, or gives the one there these options.
  static AdService& Install(engine::World& w, const AdOptions& options);

  SimulatedNetworks& networks() { return *networks_; }
  std::shared_ptr<SimulatedNetworks> shared() { return networks_; }
  AdOverlay& overlay() { return overlay_; }

  void BeginFrame() override;
  void AfterLateUpdate() override;

 private:
  void SyncOverlayNow(bool mayBuild);
  std::shared_ptr<SimulatedNetworks> networks_;
  AdOverlay overlay_;
};

}  // namespace outpost::ads
