// Captions of the menu that follow the player's progress and choices as they change: a mode
// card's progress (levels done of 15 for a campaign, the level reached in a list, the rung of
// team deathmatch), the level a PLAY button is about to play, the mission the loading page
// loads, and the hint a locked level answers a press with. The captions read their source
// every frame they are shown. Leans on engine/ui, the progress keys, the level lists' choices
// and Menu::i.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/ui/event_data.h"
#include "engine/ui/text.h"

namespace outpost {

// [SECTION] The texts, from the stored progress
// "3 / 15 DONE", "REACHED LEVEL 8", "RUNG 4 OF 52"; empty for an unknown mode.
std::string ModeProgressText(int mode);
// The mode's name and a level (a rung for team deathmatch): "SOLO MISSIONS - LEVEL 8".
std::string MissionTitle(int mode, int level);
// The mission the stored keys name: the mode with its level counter (or rung).
std::string StoredMissionTitle();
// What a locked level says when pressed, for a mode's completion counter.
std::string LockedLevelHint(int completionCounter);
// The level index a mode's PLAY button plays now: the campaign panel's choice or the list's.
int ChosenLevel(int mode);

// [SECTION] Components

// On a mode card.
class ModeProgressLabel : public engine::Component {
  OUTPOST_COMPONENT(ModeProgressLabel, engine::Component)

 public:
  int mode = 0;
  engine::Ref<engine::Text> text;
  void Update() override;
  static void Reflect(engine::Reflector<ModeProgressLabel>& r);
};

// Under a PLAY button: "LEVEL 3".
class PlayLevelLabel : public engine::Component {
  OUTPOST_COMPONENT(PlayLevelLabel, engine::Component)

 public:
  int mode = 0;
  engine::Ref<engine::Text> text;
  void Update() override;
  static void Reflect(engine::Reflector<PlayLevelLabel>& r);
};

// On the loading page.
class LoadingMissionLabel : public engine::Component {
  OUTPOST_COMPONENT(LoadingMissionLabel, engine::Component)

 public:
  engine::Ref<engine::Text> text;
  void Update() override;
  static void Reflect(engine::Reflector<LoadingMissionLabel>& r);
};

// On a campaign level button: a press while the button is locked (not interactable) shows
// "COMPLETE LEVEL N FIRST" on the hint notice, N the mode's frontier level.
class LockedLevelPress : public engine::Component, public engine::IPointerClickHandler {
  OUTPOST_COMPONENT(LockedLevelPress, engine::Component)

 public:
  int mode = 0;
  engine::Ref<engine::GameObject> hint;
  void OnPointerClick(engine::PointerEventData& e) override;
  static void Reflect(engine::Reflector<LockedLevelPress>& r);
};

}  // namespace outpost
