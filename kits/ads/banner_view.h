// BannerView: one banner of the ad network at a screen position and size. It loads on
// LoadAd and then shows unless hidden; Show and Hide only change whether it is drawn. The
// view's ad goes when the view is destroyed (or the object is). Leans on
// simulated_networks.h and the engine's Event.
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "kits/ads/ad_types.h"

namespace outpost::ads {

struct BannerRecord;
class SimulatedNetworks;

class BannerView {
 public:
  BannerView(std::string unitId, BannerSize size, ScreenPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  bool visible() const;  // shown (drawn once it has loaded)
  bool loaded() const;
  bool destroyed() const;
  const std::string& unitId() const;
  const BannerSize& size() const;
  ScreenPosition position() const;

  engine::Event<BannerView*, const AdEventArgs&> onAdLoaded;
  engine::Event<BannerView*, const AdEventArgs&> onAdFailedToLoad;

 private:
  std::shared_ptr<BannerRecord> record_;
  std::weak_ptr<SimulatedNetworks> networks_;
};

}  // namespace outpost::ads
