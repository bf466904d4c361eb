// outpost: the game. A window by default; --headless for no window, --scenario to follow a
// scenario file, --frames/--screenshot for a fixed run.
#include <CLI/CLI.hpp>
#include <cfloat>
#include <cmath>
#include <string>

#include "app/game_loop.h"
#include "engine/core/application.h"
#include "scenes/proving_ground/proving_ground_scene.h"

namespace {

// A float flag must be a finite number that stays finite as a float.
const CLI::Validator kFiniteFloat(
    [](const std::string& text) -> std::string {
      double v = 0;
      if (!CLI::detail::lexical_cast(text, v) || !std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return "must be a finite number: " + text;
      return {};
    },
    "FINITE");

// Windows and screenshots past this size cannot be made; say so instead of trying.
constexpr int kMaxScreenSide = 16384;

}  // namespace

int main(int argc, char** argv) {
  // The window title; in lower case, the folder of the progress store and the caches.
  engine::Application::SetName("Outpost");
  outpost::RunOptions o;
  CLI::App app{engine::Application::name()};
  app.add_flag("--headless", o.headless, "no window: fixed 1/60 s frames");
  app.add_option("--scenario", o.scenario, "follow a scenario file")->check(CLI::ExistingFile);
  app.add_option("--screenshot", o.screenshot, "write a PNG after the last of --frames (windowed)");
  app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
  unsigned seed = 0;
  auto* seedOpt = app.add_option("--seed", seed, "random seed");
  app.add_option("--scene", o.scene, "start at this scene (name or build position)");
  app.add_option("--prefs", o.prefs, "progress store file");
  app.add_flag("--verbose", o.verbose, "echo the log");
  app.add_flag("--autoplay", o.autoplay, "the game plays the player itself");
  app.add_option("--width", o.width, "window width")->check(CLI::Range(1, kMaxScreenSide));
  app.add_option("--height", o.height, "window height")->check(CLI::Range(1, kMaxScreenSide));
  std::string adsFill = "on";
  app.add_option("--ads-fill", adsFill, "the simulated ad networks fill requests: on or off")
      ->check(CLI::IsMember({"on", "off"}));
  app.add_option("--ad-video-seconds", o.adVideoSeconds, "how long a rewarded video plays")
      ->check(kFiniteFloat & CLI::PositiveNumber);
  app.add_option("--soldiers", o.soldiers, "soldiers walking the proving ground")
      ->check(CLI::Range(0, outpost::ProvingGroundOptions::kMaxSoldiers));
  app.add_option("--record", o.record, "write the run as a scenario that replays it");
  app.add_option("--dump-state", o.dumpState, "write the world's whole state when the run ends");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end well; a flag that makes no sense is a usage error, exit 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  o.adsFill = adsFill == "on";
  if (*seedOpt) o.seed = seed;
  return outpost::RunGame(o);
}
