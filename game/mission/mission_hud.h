// MissionHud: the HUD's and result panels' own behaviour around the mission controller. The
// controls and the pause button leave the screen once the mission is won or lost (and while the
// layout editor shows its copies of the controls), the mission's
// title once a panel covers the view; the allies' counter shows only where a squad fights
// beside the player (not in team deathmatch, whose losses counter takes its place); the
// counters that are on stand side by side in a row centred along the top, and the won panel's
// statistics rows that are shown one under another; the keyboard toggles
// auto-fire (U) (the player's kit pauses on its own keys); the won panel offers its bonus once
// (BONUS opens the reward panel) and its coin video once, and says what the win paid. Leans on
// Gameplay, engine/input and engine/ui.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"

namespace outpost {

class Gameplay;

class MissionHud : public engine::Component {
  OUTPOST_COMPONENT(MissionHud, engine::Component)

 public:
  static constexpr engine::KeyCode kAutoFireKey = engine::KeyCode::U;

  engine::Ref<engine::GameObject> controls;         // the HUD's buttons, sticks and counters
  engine::Ref<engine::GameObject> allies;           // the allies' counter
  engine::Ref<engine::GameObject> bonusButton;      // on the won panel: opens the reward panel
  engine::Ref<engine::GameObject> doubleCoinOffer;  // on the won panel: the coin video
  engine::Ref<engine::Text> coinsWon;               // on the won panel: "+200"
  engine::Ref<engine::GameObject> pauseButton;      // the HUD's pause
  engine::Ref<engine::GameObject> missionTitle;     // the mission's name, for its first seconds
  float counterPitch = 182;                         // canvas units from one counter to the next
  // The won panel's statistics rows, top first: those shown close up, statPitch apart, and
  // their box (the rows' parent, as designed for all of them) loses a pitch for each hidden.
  std::vector<engine::Ref<engine::GameObject>> statRows;
  float statPitch = 70;

  void Update() override;
  // The won panel's BONUS: the reward panel in its place, once per mission.
  void OpenReward();
  static void Reflect(engine::Reflector<MissionHud>& r);

 private:
  void LayOutRows(const Gameplay& g);
  bool rewardOpened_ = false;
  unsigned countersShown_ = ~0u;  // which counters the row was laid out for
  unsigned rowsShown_ = ~0u;      // which statistics rows the column was laid out for
  float statTop_ = 0;             // where the first row stands
  float statBoxHeight_ = -1;      // the won panel's box with every row shown
};

}  // namespace outpost
