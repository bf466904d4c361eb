// The mission scene "GamePlay" (build position 2): the mission controller with its tables,
// the desert and snow battlefields, the soldier templates, the player with the main camera,
// and the canvas with the HUD and the result, pause, reward and control layout panels.
#pragma once

namespace outpost {

void BuildGamePlayScene();

}  // namespace outpost
