#include "game/monetisation/vidnet_ads_rewarded_button.h"

#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/prefs/prefs.h"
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

void VidnetAdsRewardedButton::Awake() { instance = this; }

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
  // A result that arrives after this component is gone goes nowhere.
  options.resultCallback = [self = engine::Ref<VidnetAdsRewardedButton>(this)](ads::ShowResult r) {
    if (self) self->HandleShowResult(r);
  };
  if (ads::Vidnet::IsReady(zoneId)) ads::Vidnet::Show(zoneId, options);
}

void VidnetAdsRewardedButton::CheckRewardedButton(engine::Button* button) {
  if (button) button->SetInteractable(ads::Vidnet::IsReady(zoneId));
}

void VidnetAdsRewardedButton::CheckRewardedObject(engine::GameObject*) {
  engine::Log::Write(ads::Vidnet::IsReady(zoneId) ? "True" : "False");
}

void VidnetAdsRewardedButton::HandleShowResult(ads::ShowResult result) {
  if (result != ads::ShowResult::Finished || CarNo != kCoin100) return;
  engine::Prefs::SetInt(progress::kTotalCoins,
                        engine::Prefs::GetInt(progress::kTotalCoins) + kCoinPayout);
  RefreshMenuCoinLabels();
}

void RefreshMenuCoinLabels() {
  const engine::TypeInfo* menu = engine::TypeInfo::Find("Menu");
  const engine::FieldInfo* live = menu ? menu->FindField("i") : nullptr;
  if (!live || !live->isStatic) return;
  const engine::Value v = live->get(nullptr);
  if (v.kind != engine::Value::Kind::Object || !v.object) return;
  if (engine::Component* c = v.object->GetComponentByName("Menu")) c->Call("Update_CoinText");
}

}  // namespace outpost
