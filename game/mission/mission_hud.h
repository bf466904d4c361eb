// MissionHud: the HUD's and result panels' own behaviour around the mission controller. The
// controls leave the screen once the mission is won or lost; the allies' counter shows only
// where a squad fights beside the player; the keyboard toggles auto-fire (U) (the player's
// kit pauses on its own keys); the won panel offers its bonus once (BONUS opens the reward panel)
// and its coin video once, and says what the win paid. Leans on Gameplay, engine/input and
// engine/ui.
#pragma once

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"

namespace outpost {

class MissionHud : public engine::Component {
  OUTPOST_COMPONENT(MissionHud, engine::Component)

 public:
  static constexpr engine::KeyCode kAutoFireKey = engine::KeyCode::U;

  engine::Ref<engine::GameObject> controls;         // the HUD's buttons, sticks and counters
  engine::Ref<engine::GameObject> allies;           // the allies' counter
  engine::Ref<engine::GameObject> bonusButton;      // on the won panel: opens the reward panel
  engine::Ref<engine::GameObject> doubleCoinOffer;  // on the won panel: the coin video
  engine::Ref<engine::Text> coinsWon;               // on the won panel: "+200"

  void Update() override;
  // The won panel's BONUS: the reward panel in its place, once per mission.
  void OpenReward();
  static void Reflect(engine::Reflector<MissionHud>& r);

 private:
  bool rewardOpened_ = false;
};

}  // namespace outpost
