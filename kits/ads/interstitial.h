// Interstitial: one full-screen ad of the ad network. LoadAd fetches it (loaded or failed
// to load after a short delay); Show opens it over the game until the player closes it. It
// shows once. Destroying it stops its events; an ad already on screen stays until closed.
// Leans on simulated_networks.h and the engine's Event.
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "kits/ads/ad_types.h"

namespace outpost::ads {

struct InterstitialRecord;
class SimulatedNetworks;

class Interstitial {
 public:
  explicit Interstitial(std::string unitId);
  ~Interstitial();
  Interstitial(const Interstitial&) = delete;
  Interstitial& operator=(const Interstitial&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  void Destroy();

  bool destroyed() const;
  // "loading", "loaded", "failed", "shown", "destroyed" or "idle".
  std::string State() const;
  const std::string& unitId() const;

  using AdEvent = engine::Event<Interstitial*, const AdEventArgs&>;
  AdEvent onAdLoaded;
  AdEvent onAdFailedToLoad;
  AdEvent onAdOpening;
  AdEvent onAdClosed;
  AdEvent onAdLeavingApplication;

 private:
  std::shared_ptr<InterstitialRecord> record_;
  std::weak_ptr<SimulatedNetworks> networks_;
};

}  // namespace outpost::ads
