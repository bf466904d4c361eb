// AdOverlay: what the simulated ads look like. A canvas kept alive across scene loads and
// sorted above every scene canvas holds the banners (bordered boxes marked "AD" with their
// size), the interstitial (a full-screen card with Close and "Visit advertiser") and the
// rewarded video (a full-screen player with a countdown, a progress bar and Skip). A canvas,
// not the immediate-mode GUI, because a full-screen ad must take the taps meant for the game
// beneath it, as a real one does, and its buttons are widgets scenarios can press by path
// (/AdsOverlay/Interstitial/Close, /AdsOverlay/Video/Skip). Canvas units are dp.
// Leans on engine/ui and simulated_networks.h.
#pragma once

#include <map>
#include <memory>

#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace outpost::ads {

class SimulatedNetworks;

class AdOverlay {
 public:
  static constexpr int kSortingOrder = 32000;

  // Brings the overlay in line with the networks; builds it first when allowed to (never
  // from inside an ad call, which may come while the world tears down).
  void Sync(const std::shared_ptr<SimulatedNetworks>& networks, bool mayBuild = true);
  engine::GameObject* root() const { return root_.get(); }
  // The box drawn for a banner, or null.
  engine::GameObject* BannerBox(int bannerId) const;

 private:
  void Build(const std::shared_ptr<SimulatedNetworks>& networks);
  void SyncBanners(SimulatedNetworks& n);
  void SyncInterstitial(SimulatedNetworks& n);
  void SyncVideo(SimulatedNetworks& n);
  engine::GameObject* MakeBannerBox(SimulatedNetworks& n, int bannerId, bool tall);

  struct Box {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> badge;
  };

  engine::Ref<engine::GameObject> root_, banners_, interstitial_, video_;
  engine::Ref<engine::CanvasScaler> scaler_;
  engine::Ref<engine::Text> interstitialUnit_, videoTitle_, videoCountdown_;
  engine::Ref<engine::Image> videoBar_;
  std::weak_ptr<SimulatedNetworks> networks_;
  std::map<int, Box> boxes_;
};

}  // namespace outpost::ads
