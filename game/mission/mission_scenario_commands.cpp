/*
 * Registers the autoplay command as two functions, one that checks its words and one that switches
 * AutoPlayer.
 */
#include "game/mission/mission_scenario_commands.h"

#include "engine/scenario/scenario_extensions.h"
#include "game/mission/auto_player.h"

namespace outpost {

void RegisterMissionScenarioCommands() {
  engine::ScenarioExtensions::RegisterCommand(
      "autoplay",
      [](const engine::ScenarioWords& w) -> std::string {
        const bool ok = w.args.size() == 1 && (w.args[0] == "on" || w.args[0] == "off");
        return ok ? "" : "expected: autoplay on|off";
      },
      [](const std::vector<std::string>& args) {
        // Any word but "on" would switch it off, so the check above accepts just the two.
        AutoPlayer::SetEnabled(args[0] == "on");
        return engine::StepResult::Ok();
      });
}

}  // namespace outpost
