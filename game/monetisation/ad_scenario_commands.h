// Scenario commands of the ad networks: `ads ready KIND BOOL`, `ads result RESULT`,
// `expect ads COUNTER VALUE` (a number or A..B) and `expect banner SLOT shown|hidden|empty`
// with SLOT a banner slot field of AdsScript, each with the check of its words that the parser
// runs. The game loop registers them before it reads a scenario file.
// Leans on the scenario extensions, the ads kit and AdsScript.
#pragma once

namespace outpost {

void RegisterAdScenarioCommands();

}  // namespace outpost
