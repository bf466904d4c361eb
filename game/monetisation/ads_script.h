// AdsScript: the ad placement manager, the one component through which the game shows ads.
// It lives on a root object of the first scene, starts both ad networks, pre-loads three
// banners and an interstitial, survives every later scene load and, 1.5 s after it was
// created, loads build position 1. Menu, loading sequence and mission reach it through
// AdsScript::instance and call its banner shows and hides, its interstitial shows and its
// fallback chains between the interstitial and the rewarded-video network. It pays nothing
// out. Leans on the ads kit (kits/ads) and the scene manager.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kits/ads/ad_types.h"
#include "kits/ads/banner_view.h"
#include "kits/ads/interstitial.h"

namespace outpost {

class AdsScript : public engine::Component {
  OUTPOST_COMPONENT(AdsScript, engine::Component)

 public:
  static engine::Ref<AdsScript> instance;
  bool isTest = false;
  std::string AppId;
  std::string BannerId;
  std::string InterstitialID;
  std::string AdaptiveBannerId;
  std::string MainAppId;
  std::string MainBannerId;
  std::string MainAdaptiveBannerId;
  std::string MainInterstitialID;
  std::string VidnetId;
  std::unique_ptr<ads::BannerView> SmartBanner;
  std::unique_ptr<ads::BannerView> TopLeftBanner;
  std::unique_ptr<ads::BannerView> TopRightBanner;
  std::unique_ptr<ads::BannerView> TopRightLargeBanner;
  std::unique_ptr<ads::BannerView> TopCenterBanner;
  std::unique_ptr<ads::BannerView> BottomLeftBanner;
  std::unique_ptr<ads::BannerView> BottomLeftLargeBanner;
  std::unique_ptr<ads::BannerView> BottomRightBanner;
  std::unique_ptr<ads::BannerView> BottomRightLargeBanner;
  std::unique_ptr<ads::BannerView> BottomCenterBanner;
  std::unique_ptr<ads::BannerView> TopLeftLargeBanner;
  std::unique_ptr<ads::BannerView> BottomAdaptiveBanner;
  std::unique_ptr<ads::BannerView> topAdaptiveBanner;
  std::unique_ptr<ads::Interstitial> Interstitial;

  void Awake() override;
  void Start() override;

  // [SECTION] Banner slots: request (create hidden), show, hide
  void RequestSmartBanner();
  void ShowSmartBanner();
  void HideSmartBanner();
  void RequestTopLeftBanner();
  void ShowTopLeftBanner();
  void HideTopLeftBanner();
  void RequestTopRightBanner();
  void ShowTopRighttBanner();
  void HideTopRightBanner();
  void RequestTopRightLargeBanner();
  void ShowTopRightLargeBanner();
  void HideTopRightLargeBanner();
  void RequestTopCenterBanner();
  void ShowTopCentertBanner();
  void HideTopCenterBanner();
  void RequestBottomLeftBanner();
  void ShowBottomLeftBanner();
  void HideBottomLeftBanner();
  void RequestBottomLeftLargeBanner();
  void ShowBottomLeftLargeBanner();
  void HideBottomLeftLargeBanner();
  void RequestBottomRightBanner();
  void ShowBottomRighttBanner();
  void HideBottomRightBanner();
  void RequestBottomRightLargeBanner();
  void ShowBottomRightLargeBanner();
  void HideBottomRightLargeBanner();
  void RequestBottomCenterBanner();
  void ShowBottomCentertBanner();
  void HideBottomCenterBanner();
  void RequestTopLeftLargeBanner();
  void ShowTopLeftLargeBanner();
  void HideTopLeftLargeBanner();
  void requestBottomAdaptiveBanner();
  void showBottomAdaptiveBanner();
  void hideBottomAdaptiveBanner();
  void requestTopAdaptiveBanner();
  void showTopAdaptiveBanner();
  void hideTopAdaptiveBanner();

  // [SECTION] Interstitial and the rewarded-network chains
  void LoadAllAds();
  void RequestInterstitial();
  void ShowInterstitial();
  void showInterstitialOnly();
  void showVidnetOnly();
  void showVidnetFirstThenInterstitial();
  void showInterstitialFirstThenShowVidnet();
  void LevelComplete();
  void LevelFail();
  void LevelPause();
  void DestroyInterstitial();
  void LoadGame();
  void HandleShowResult(ads::ShowResult result);

  void HandleInterstitialLoaded(ads::Interstitial* sender, const ads::AdEventArgs& args);
  void HandleInterstitialFailedToLoad(ads::Interstitial* sender, const ads::AdEventArgs& args);
  void HandleInterstitialOpened(ads::Interstitial* sender, const ads::AdEventArgs& args);
  void HandleInterstitialClosed(ads::Interstitial* sender, const ads::AdEventArgs& args);
  void HandleInterstitialLeftApplication(ads::Interstitial* sender, const ads::AdEventArgs& args);

  // "shown", "hidden", or "empty" for a slot never requested; empty for an unknown slot name.
  std::string BannerSlotState(std::string_view slotField) const;
  static bool IsBannerSlot(std::string_view slotField);

  static void Reflect(engine::Reflector<AdsScript>& r);

 private:
  struct Slot;
  static std::span<const Slot> Slots();
  static const Slot* FindSlot(std::string_view field);
  template <void (AdsScript::*Handler)(ads::Interstitial*, const ads::AdEventArgs&)>
  void HandlerOp() {
    (this->*Handler)(nullptr, ads::AdEventArgs{});
  }
  void HandleShowResultOp(int result) { HandleShowResult(static_cast<ads::ShowResult>(result)); }
  void Request(const Slot& s);
  void Show(const Slot& s);
  void Hide(const Slot& s);
  bool InterstitialLoaded() const;
  bool duplicate_ = false;
};

}  // namespace outpost
