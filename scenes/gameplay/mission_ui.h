// The mission scene's canvas: the HUD (health bar, counters, level label, allies, pause, the
// movable action buttons with their counts, the auto-fire switch, a crosshair and room for the
// touch controls and the damage indicator) and the won, lost, pause, reward and control layout
// panels in the menu's look. Every widget is wired into the mission controller's fields.
// Leans on scenes/menu's style, game/mission and game/frontend.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

namespace outpost {

class Gameplay;
class MissionHud;
class MouseDragBehaviour;
class ControlLayoutEditor;
class VidnetAdsRewardedButton;

struct MissionUi {
  Gameplay* mission = nullptr;
  MissionHud* hud = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* controls = nullptr;  // the HUD's movable controls
  ControlLayoutEditor* editor = nullptr;
  VidnetAdsRewardedButton* offers = nullptr;
  engine::Component* healer = nullptr;   // the player: its "Heal" answers the kit button
  engine::Component* thrower = nullptr;  // the grenade weapon: its "Throw"
  // The HUD's movable controls (each with its MouseDragBehaviour), for the editor to copy.
  std::vector<engine::GameObject*> movables;
};

// The HUD, on ui.canvas; fills ui.controls and ui.hud's HUD fields.
void BuildMissionHud(MissionUi& ui);
// The result, pause, reward and layout panels, and the video notices.
void BuildMissionPanels(MissionUi& ui);

// The layout editor's copies of ui.movables on parent: the same names, places and looks, each
// with a MouseDragBehaviour and nothing else.
std::vector<MouseDragBehaviour*> BuildEditorCopies(MissionUi& ui, engine::GameObject* parent);

}  // namespace outpost
