#include "app/game_loop.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/app/gl_window.h"
#include "engine/core/application.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/input/input_journal.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/window_host.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_files.h"
#include "engine/prefs/sqlite_prefs.h"
#include "engine/scenario/scenario_file.h"
#include "engine/scenario/scenario_recorder.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/world_state.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/mission/auto_player.h"
#include "game/mission/mission_scenario_commands.h"
#include "game/monetisation/ad_scenario_commands.h"
#include "kits/ads/ad_service.h"
#include "scenes/build_list.h"
#include "scenes/proving_ground/proving_ground_scene.h"

namespace outpost {

namespace {

std::optional<engine::ParsedScenario> LoadScenario(const std::string& path, int& exitCode) {
  std::string message;
  auto parsed = engine::LoadScenarioFile(path, message);
  if (!parsed) {
    std::cout << message << "\n";
    std::cout << "scenario: 0 passed, 1 failed\n";
    exitCode = 2;
  }
  return parsed;
}

// A build position written as digits, else a scene name; -1 when it names nothing.
int StartIndex(const std::string& scene) {
  return scene.empty() ? 0 : engine::SceneManager::FindBuildIndex(scene);
}

// How to play a recording again: the flags that change what happens, beside the file's own.
std::vector<std::string> ReplayComment(const RunOptions& o) {
  const RunOptions defaults;
  std::string flags;
  if (o.adsFill != defaults.adsFill) flags += " --ads-fill off";
  if (o.adVideoSeconds != defaults.adVideoSeconds)
    flags += " --ad-video-seconds " + std::to_string(o.adVideoSeconds);
  if (o.soldiers != defaults.soldiers) flags += " --soldiers " + std::to_string(o.soldiers);
  return {"Recorded by outpost --record. Play it again, headless or in a window:",
          "  outpost --headless --scenario FILE" + flags};
}

bool DumpState(const std::string& path) {
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  out << engine::DescribeWorldState() << engine::DescribeLog();
  if (out.flush()) return true;
  std::cout << "cannot write the state to " << path << "\n";
  return false;
}

void UsePrefs(const RunOptions& o) {
  if (!o.prefs.empty()) {
    engine::Prefs::Use(engine::SqlitePrefs::Open(o.prefs));
  } else if (!o.scenario.empty()) {
    // A scenario never touches the player's own progress unless asked to.
    engine::Prefs::Use(std::make_unique<engine::MemoryPrefs>());
    engine::Log::Write("prefs: in memory for this scenario (pass --prefs FILE to keep them)");
  } else {
    engine::Prefs::Use(engine::SqlitePrefs::Open(engine::DefaultPrefsPath()));
  }
}

}  // namespace

int RunGame(const RunOptions& o) {
  engine::Log::SetEcho(o.verbose || o.scenario.empty());
  // The game's own scenario commands, known before a file is checked line by line.
  RegisterAdScenarioCommands();
  RegisterMissionScenarioCommands();
  AutoPlayer::SetEnabled(o.autoplay);
  int exitCode = 0;
  std::optional<engine::ParsedScenario> scenario;
  if (!o.scenario.empty()) {
    scenario = LoadScenario(o.scenario, exitCode);
    if (!scenario) return exitCode;
  }

  engine::World world;
  // Scripted and headless runs repeat exactly; a player's game draws a fresh seed.
  unsigned seed = 1;
  if (scenario && scenario->seed)
    seed = *scenario->seed;
  else if (o.seed)
    seed = *o.seed;
  else if (!scenario && !o.headless)
    seed = static_cast<unsigned>(std::time(nullptr));
  engine::Random::InitState(static_cast<int>(seed));
  std::unique_ptr<engine::ScenarioRecorder> recorder;
  if (!o.record.empty()) {
    recorder = std::make_unique<engine::ScenarioRecorder>();
    std::string message;
    if (!recorder->Open(o.record, seed, ReplayComment(o), message)) {
      std::cout << message << "\n";
      return 2;
    }
  }
  UsePrefs(o);
  engine::InputFeed::Reset();
  engine::Application::ResetQuit();
  engine::Screen::SetSize(o.width, o.height);

  std::unique_ptr<engine::Host> host;
  if (o.headless) {
    host = std::make_unique<engine::HeadlessHost>(o.width, o.height);
  } else {
    engine::WindowHost::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    // Scripted and recorded runs end in a window as they do headless, sound included.
    wo.soundFollowsFrames = scenario.has_value() || !o.record.empty();
    host = std::make_unique<engine::WindowHost>(wo);
  }
  // The host brings input and audio; the UI reads input, so it comes after.
  if (!host->Open(world)) {
    engine::Log::Error("could not open the window; run with --headless where there is no display");
    return 3;
  }
  world.AddSystem(std::make_unique<engine::UiSystem>());
  if (auto* window = dynamic_cast<engine::WindowHost*>(host.get()))
    engine::InstallGlRenderer(*window, world);
  ads::AdOptions adOptions;
  adOptions.bannerFill = adOptions.interstitialFill = adOptions.rewardedFill = o.adsFill;
  adOptions.videoSeconds = o.adVideoSeconds;
  ads::AdService::Install(world, adOptions);
  // A recording replays frame for frame: its frames are fixed steps of game time, in a window
  // too (the game then runs at the pace the machine draws).
  if (scenario || recorder) host->SetFixedStep(engine::ScenarioRunner::kFrameStep);

  ProvingGroundOptions::soldiers = o.soldiers;
  engine::SceneManager::SetBuildList(BuildList());
  // The autoplayer plays from the first frame; the recording's replay has it play too.
  if (recorder && o.autoplay) recorder->Copy("autoplay on");
  // A scenario that names its first scene loads it itself, after the store is set up.
  if (!scenario || !scenario->scene) {
    const int start = StartIndex(o.scene);
    if (recorder && start >= 0)
      recorder->Start(engine::SceneManager::GetSceneNameByBuildIndex(start));
    if (!engine::SceneManager::LoadNow(start)) {
      std::cout << "no scene '" << o.scene << "' in the build list\n";
      return 2;
    }
  }

  // The autoplay demo: once the menu has started (and seeded a fresh install), a mission.
  long long menuFrames = 0;
  const bool demo = o.autoplay && !scenario && o.scene.empty();
  auto frame = [&]() -> bool {
    if (!host->BeginFrame() || engine::Application::quitRequested()) return false;
    if (demo && menuFrames >= 0 && engine::SceneManager::GetActiveScene().name == "Menu" &&
        ++menuFrames > 120) {
      menuFrames = -1;
      engine::Log::Write("autoplay: starting a mission");
      engine::SceneManager::LoadScene("GamePlay");
      if (recorder) recorder->Copy("load GamePlay");
    }
    if (recorder) recorder->BeforeFrame();
    {
      // What game code feeds the input during a frame, it feeds again when the frame replays.
      engine::InputJournal::Mute inFrame;
      world.Step(host->FrameDelta());
    }
    host->EndFrame();
    if (recorder) recorder->AfterFrame();
    return !engine::Application::quitRequested();
  };
  auto finish = [&](int code) {
    if (recorder) recorder->Finish();
    if (!o.dumpState.empty() && !DumpState(o.dumpState) && code == 0) return 1;
    return code;
  };

  if (scenario) {
    engine::ScenarioRunner runner(std::move(*scenario), frame, host.get(), std::cout);
    runner.SetObserver(recorder.get());
    return finish(runner.Run());
  }

  long long n = 0;
  while ((o.frames == 0 || n < o.frames) && frame()) ++n;
  if (!o.screenshot.empty()) {
    if (!host->Screenshot(o.screenshot)) return finish(o.headless ? 0 : 1);
    engine::Log::Write("screenshot written: " + o.screenshot);
  }
  engine::Log::Write("ran " + std::to_string(n) + " frames");
  return finish(0);
}

}  // namespace outpost
