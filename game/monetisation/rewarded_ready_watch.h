// RewardedReadyWatch: keeps an offer's button clickable exactly while its placement has a video
// ready, by calling the offer's CheckRewardedButton whenever the readiness changes (a video
// loads, one starts playing, the network runs dry). Leans on the ads kit and
// VidnetAdsRewardedButton.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "game/monetisation/vidnet_ads_rewarded_button.h"

namespace outpost {

class RewardedReadyWatch : public engine::Component {
  OUTPOST_COMPONENT(RewardedReadyWatch, engine::Component)

 public:
  engine::Ref<VidnetAdsRewardedButton> offer;
  engine::Ref<engine::Button> button;

  void OnEnable() override;
  void Update() override;
  static void Reflect(engine::Reflector<RewardedReadyWatch>& r);

 private:
  void Check();
  bool checked_ = false;
  bool ready_ = false;
};

}  // namespace outpost
