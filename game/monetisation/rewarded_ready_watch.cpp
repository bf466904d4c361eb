/*
 * Asks for the placement's readiness on every Update but touches the button only when the answer
 * differs from the last one, held in checked_ and ready_.
 */
#include "game/monetisation/rewarded_ready_watch.h"

#include "kits/ads/vidnet.h"

namespace outpost {

OUTPOST_REGISTER(RewardedReadyWatch);

void RewardedReadyWatch::Reflect(engine::Reflector<RewardedReadyWatch>& r) {
  r.Field("offer", &RewardedReadyWatch::offer).Field("button", &RewardedReadyWatch::button);
}

// Shown again, the button is brought up to date at once.
void RewardedReadyWatch::OnEnable() {
  // Forgets the last answer, so the Check below sets the button even when the readiness has not
  // changed since.
  checked_ = false;
  Check();
}

void RewardedReadyWatch::Update() { Check(); }

void RewardedReadyWatch::Check() {
  if (!offer || !button) return;
  const bool ready = ads::Vidnet::IsReady(offer->zoneId);
  if (checked_ && ready == ready_) return;
  checked_ = true;
  ready_ = ready;
  offer->CheckRewardedButton(button.get());
}

}  // namespace outpost
