// Scenario command of the mission: `autoplay on|off` lets the autoplayer play the player from
// the next frame on (or stops it). The game loop registers it before it reads a scenario file.
// Leans on the scenario extensions and AutoPlayer.
#pragma once

namespace outpost {

void RegisterMissionScenarioCommands();

}  // namespace outpost
