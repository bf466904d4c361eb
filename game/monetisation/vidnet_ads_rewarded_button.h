// VidnetAdsRewardedButton: the rewarded-video offers behind the scenes' offer buttons. An
// offer checks that the placement has a video, remembers which offer it was and plays the
// video; a video watched to the end pays the coin offer 300 coins and refreshes the menu's
// coin labels, even when the offer's scene was unloaded while the video played. The skip-level
// and double-coin offers show their notice when no video is ready and pay through the live
// mission (MissionOffers) when one is watched to the end. Leans on the ads kit, the progress
// keys, CoinDisplays (the live menu controller) and MissionOffers (the live mission).
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "kits/ads/ad_types.h"

namespace outpost {

class VidnetAdsRewardedButton : public engine::Component {
  OUTPOST_COMPONENT(VidnetAdsRewardedButton, engine::Component)

 public:
  static constexpr int kSkipLevel = 2;
  static constexpr int kDoubleCoin = 3;
  static constexpr int kCoin100 = 4;
  static constexpr int kCoinPayout = 300;

  std::string zoneId = "rewardedVideo";
  static bool here;
  int CarNo = 0;
  engine::Ref<engine::GameObject> Coin100Text;
  engine::Ref<engine::GameObject> SkipLevelText;
  engine::Ref<engine::GameObject> DoubleCoinText;
  static engine::Ref<VidnetAdsRewardedButton> instance;

  // Each new component, active or not, is the one `instance` names.
  VidnetAdsRewardedButton();
  VidnetAdsRewardedButton(const VidnetAdsRewardedButton& other);
  ~VidnetAdsRewardedButton() override;

  void SkipLevel();
  void DoubleCoin();
  void Coin100();
  void AdVidShow();
  void CheckRewardedButton(engine::Button* button);
  void CheckRewardedObject(engine::GameObject* object);
  void HandleShowResult(ads::ShowResult result);
  void Skip() {}
  void Coin2X() {}
  void Adback() {}
  void HideNow() {}
  void Coin_100() {}

  static void Reflect(engine::Reflector<VidnetAdsRewardedButton>& r);

 private:
  void Offer(int kind, const engine::Ref<engine::GameObject>& notice);
  // Bound forms: a scene button checks itself; the object argument is never touched.
  void CheckOwnButton() { CheckRewardedButton(GetComponent<engine::Button>()); }
  void CheckObject() { CheckRewardedObject(gameObject()); }
  void HandleShowResultOp(int result) { HandleShowResult(static_cast<ads::ShowResult>(result)); }
  // Settles a video's result for the offer kind taken last.
  static void PayOut(ads::ShowResult result, int kind);
  static void PayMission(int kind);

  // The offer taken last, kept past this component's end for a video still playing.
  std::shared_ptr<int> lastOffer_ = std::make_shared<int>(0);
};

}  // namespace outpost
