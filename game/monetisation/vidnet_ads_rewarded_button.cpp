#include "game/monetisation/vidnet_ads_rewarded_button.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/monetisation/coin_displays.h"
#include "game/monetisation/mission_offers.h"
#include "game/progress/progress_keys.h"
#include "kits/ads/vidnet.h"

namespace outpost {

OUTPOST_REGISTER(VidnetAdsRewardedButton);

bool VidnetAdsRewardedButton::here = false;
engine::Ref<VidnetAdsRewardedButton> VidnetAdsRewardedButton::instance;

void VidnetAdsRewardedButton::Reflect(engine::Reflector<VidnetAdsRewardedButton>& r) {
  using V = VidnetAdsRewardedButton;
  r.Field("zoneId", &V::zoneId).Static("here", &V::here).Field("CarNo", &V::CarNo);
  r.Field("Coin100Text", &V::Coin100Text).Field("SkipLevelText", &V::SkipLevelText);
  r.Field("DoubleCoinText", &V::DoubleCoinText).Static("instance", &V::instance);
  r.Op("SkipLevel", &V::SkipLevel).Op("DoubleCoin", &V::DoubleCoin).Op("Coin100", &V::Coin100);
  r.Op("AdVidShow", &V::AdVidShow).Op("CheckRewardedButton", &V::CheckOwnButton);
  r.Op("CheckRewardedObject", &V::CheckObject);
  // Result 0 failed, 1 skipped, 2 finished.
  r.Op("HandleShowResult", &V::HandleShowResultOp);
  r.Op("Skip", &V::Skip).Op("Coin2X", &V::Coin2X).Op("Adback", &V::Adback);
  r.Op("HideNow", &V::HideNow).Op("Coin_100", &V::Coin_100);
}

VidnetAdsRewardedButton::VidnetAdsRewardedButton() { instance = this; }

VidnetAdsRewardedButton::VidnetAdsRewardedButton(const VidnetAdsRewardedButton& other)
    : engine::Component(other),
      zoneId(other.zoneId),
      CarNo(other.CarNo),
      Coin100Text(other.Coin100Text),
      SkipLevelText(other.SkipLevelText),
      DoubleCoinText(other.DoubleCoinText) {
  instance = this;
}

// A video may still be playing: it settles with the offer this component had taken last.
VidnetAdsRewardedButton::~VidnetAdsRewardedButton() { *lastOffer_ = CarNo; }

void VidnetAdsRewardedButton::SkipLevel() { Offer(kSkipLevel, SkipLevelText); }
void VidnetAdsRewardedButton::DoubleCoin() { Offer(kDoubleCoin, DoubleCoinText); }
void VidnetAdsRewardedButton::Coin100() { Offer(kCoin100, nullptr); }

void VidnetAdsRewardedButton::Offer(int kind, const engine::Ref<engine::GameObject>& notice) {
  if (ads::Vidnet::IsReady(zoneId)) {
    CarNo = kind;
    AdVidShow();
  } else if (notice) {
    notice->SetActive(true);
  }
}

void VidnetAdsRewardedButton::AdVidShow() {
  ads::ShowOptions options;
  // The player may leave the offer's scene while the video plays; a video watched to the end
  // still pays, by the offer taken last.
  options.resultCallback = [self = engine::Ref<VidnetAdsRewardedButton>(this),
                            lastOffer = lastOffer_](ads::ShowResult r) {
    if (self)
      self->HandleShowResult(r);
    else
      PayOut(r, *lastOffer);
  };
  if (ads::Vidnet::IsReady(zoneId)) ads::Vidnet::Show(zoneId, options);
}

void VidnetAdsRewardedButton::CheckRewardedButton(engine::Button* button) {
  if (button) button->SetInteractable(ads::Vidnet::IsReady(zoneId));
}

void VidnetAdsRewardedButton::CheckRewardedObject(engine::GameObject*) {
  engine::Log::Write(ads::Vidnet::IsReady(zoneId) ? "True" : "False");
}

void VidnetAdsRewardedButton::HandleShowResult(ads::ShowResult result) { PayOut(result, CarNo); }

void VidnetAdsRewardedButton::PayOut(ads::ShowResult result, int kind) {
  if (result != ads::ShowResult::Finished) return;
  if (kind == kSkipLevel || kind == kDoubleCoin) {
    PayMission(kind);
    return;
  }
  if (kind != kCoin100) return;
  engine::Prefs::SetInt(progress::kTotalCoins,
                        engine::Prefs::GetInt(progress::kTotalCoins) + kCoinPayout);
  engine::Log::Write("rewarded video: +" + std::to_string(kCoinPayout) + " coins");
  // Stored first; without a live menu only the redraw is skipped.
  if (CoinDisplays* menu = CoinDisplays::Live()) {
    menu->Update_CoinText();
    menu->ShowCoinGain(kCoinPayout);
  }
}

}  // namespace outpost

namespace outpost {

// The mission's offers pay through the live mission; a video that ends after its mission was
// left has nothing left to double or skip.
void VidnetAdsRewardedButton::PayMission(int kind) {
  MissionOffers* mission = MissionOffers::Live();
  if (!mission) {
    engine::Log::Write(std::string("rewarded video: no mission to ") +
                       (kind == kSkipLevel ? "skip" : "double the coins of"));
    return;
  }
  if (kind == kSkipLevel)
    mission->SkipLevelPayout();
  else
    mission->DoubleCoinPayout();
}

}  // namespace outpost
