#include "game/mission/mission_hud.h"

#include <string>

#include "game/mission/gameplay.h"

namespace outpost {

OUTPOST_REGISTER(MissionHud);

void MissionHud::Reflect(engine::Reflector<MissionHud>& r) {
  r.Field("controls", &MissionHud::controls).Field("allies", &MissionHud::allies);
  r.Field("bonusButton", &MissionHud::bonusButton);
  r.Field("doubleCoinOffer", &MissionHud::doubleCoinOffer).Field("coinsWon", &MissionHud::coinsWon);
  r.Op("OpenReward", &MissionHud::OpenReward);
}

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void MissionHud::Update() {
  Gameplay* g = Gameplay::ins.get();
  if (!g) return;
  const bool decided = g->CompleteFlag || g->FailFlag;
  Show(controls, !decided);
  Show(allies, (g->TeamAiDesert && g->TeamAiDesert->activeSelf()) ||
                   (g->TeamAiSnow && g->TeamAiSnow->activeSelf()));
  Show(bonusButton, g->CompleteFlag && !rewardOpened_);
  Show(doubleCoinOffer, g->CompleteFlag && !g->doubleCoinsPaid());
  if (coinsWon) {
    std::string paid = "+";  // not "+" + to_string(n): GCC 12 warns falsely on that form
    paid += std::to_string(Gameplay::kWinCoins * (g->doubleCoinsPaid() ? 2 : 1));
    coinsWon->text = paid;
  }
  if (decided) return;
  if (engine::Input::GetKeyDown(kAutoFireKey) && g->A_Fire && !g->PauseFlag)
    g->A_Fire->SetIsOn(!g->A_Fire->isOn());
}

void MissionHud::OpenReward() {
  Gameplay* g = Gameplay::ins.get();
  if (!g || !g->CompleteFlag || rewardOpened_) return;
  rewardOpened_ = true;
  if (g->CompletePannel) g->CompletePannel->SetActive(false);
  if (g->RewardPannel) g->RewardPannel->SetActive(true);
}

}  // namespace outpost
