// Windowed figures, side by side in one run (under Xvfb with Mesa llvmpipe at 1280x720):
//  - frame time of the proving ground at 6, 50 and 200 soldiers and of a solo mission at level 1
//    (the "GamePlay" scene, once on the desert and once on the snow battlefield, the player
//    standing at the start) against the empty sample scene, with the draw calls of a frame and
//    the triangles they send and the median time the frame kept this thread busy (its own work and
//    the driver's vertex stage, not the rasteriser's threads);
//  - the menu's first frame, from process start to the first swap, against the sample scene's
//    (each a fresh `outpost` process, started and timed from here).
// Run: xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/window_bench [--app PATH]
//      [--rounds N] (default 5) [--only TEXT] (the empty scene and the cases whose name has TEXT)
// Figures are reported, never asserted.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/app_launch.h"
#include "engine/app/gl_window.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/window_host.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/mission/gameplay.h"
#include "game/progress/first_run.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"
#include "scenes/build_list.h"
#include "scenes/proving_ground/proving_ground_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 60;
constexpr int kFrames = 120;
constexpr int kRounds = 5;       // every case once a round: load on the machine hits all alike
constexpr int kSeedsToTry = 64;  // for a solo mission on each battlefield
constexpr int kLaunches = 5;
constexpr const char* kFirstSwap = "first frame shown";  // the window host's line

struct FrameFigures {
  std::vector<double> times;        // every timed frame of every round
  std::vector<double> cpu;          // the same frames on this thread's clock
  double draws = 0, triangles = 0;  // a frame's, on average
  double Mean() const {
    double sum = 0;
    for (double t : times) sum += t;
    return times.empty() ? 0 : sum / static_cast<double>(times.size());
  }
  double Median() const { return MedianOf(times); }
  static double MedianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  }
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// This thread's processor time in ms: the frame's own work and the driver's share of it that
// runs here (a software rasteriser's vertex stage), without waiting and other threads.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One measured scene: what to load and how.
struct Case {
  std::string name;
  const char* scene;
  int soldiers = 0;      // proving ground
  unsigned seed = 1;     // the mission picks its battlefield from the random stream
  bool mission = false;  // a solo mission at level 1
  FrameFigures f;
};

void Load(const Case& c) {
  outpost::ProvingGroundOptions::soldiers = c.soldiers;
  if (c.mission) {
    namespace keys = outpost::progress;
    engine::Prefs::SetInt(keys::kMode, keys::kSoloList);
    engine::Prefs::SetInt(keys::LevelCounterKey(keys::kSoloList), 0);
  }
  engine::Random::InitState(c.seed);
  engine::SceneManager::LoadNow(engine::SceneManager::BuildIndexOf(c.scene));
}

// Loads a scene and times frames of a fixed 1/60 s step (the same simulation every round).
void TimeScene(engine::WindowHost& host, engine::World& world, engine::GlRenderer& gl, Case& c) {
  Load(c);
  auto frame = [&] {
    host.BeginFrame();
    world.Step(1.0 / 60);
    host.EndFrame();
  };
  for (int i = 0; i < kWarmFrames; ++i) frame();
  double draws = 0, triangles = 0;
  for (int i = 0; i < kFrames; ++i) {
    const auto t0 = Clock::now();
    const double cpu0 = ThreadMs();
    frame();
    c.f.times.push_back(Ms(Clock::now() - t0));
    c.f.cpu.push_back(ThreadMs() - cpu0);
    draws += gl.stats().drawCalls;
    triangles += static_cast<double>(gl.stats().triangles);
  }
  c.f.draws = draws / kFrames;
  c.f.triangles = triangles / kFrames;
}

// The first seed whose solo mission is on the battlefield env (0 desert, 1 snow), or 0.
unsigned MissionSeed(engine::World& world, int env) {
  for (unsigned seed = 1; seed <= kSeedsToTry; ++seed) {
    Case probe{"", "GamePlay", 0, seed, true, {}};
    Load(probe);
    world.Step(1.0 / 60);
    if (outpost::Gameplay::ins && outpost::Gameplay::ins->env == env) return seed;
  }
  return 0;
}

const char* Option(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::AppLaunch game(bench::AppFromArguments(argc, argv));

  engine::Log::SetEcho(false);
  engine::Prefs::Use(std::make_unique<engine::MemoryPrefs>());
  {
    engine::World world;
    engine::WindowHost::Options options;
    options.vsync = false;
    options.sound = false;
    engine::WindowHost host(options);
    if (!host.Open(world)) {
      std::fprintf(stderr, "window_bench: no window (run under xvfb-run)\n");
      return 1;
    }
    world.AddSystem(std::make_unique<engine::UiSystem>());
    auto gl = engine::InstallGlRenderer(host, world);
    engine::SceneManager::SetBuildList(outpost::BuildList());

    outpost::progress::SeedFirstRunDefaults();
    std::vector<Case> cases;
    cases.push_back({"empty (Sample)", "Sample"});
    const char* only = Option(argc, argv, "--only");
    for (int n : {6, 50, 200}) {
      std::string name = "proving ground, " + std::to_string(n) + " soldiers";
      if (!only || name.find(only) != std::string::npos)
        cases.push_back({std::move(name), "proving_ground", n});
    }
    const char* fields[] = {"desert", "snow"};
    for (int env = 0; env < 2; ++env) {
      if (only &&
          std::string("solo mission 1, ").append(fields[env]).find(only) == std::string::npos)
        continue;
      if (const unsigned seed = MissionSeed(world, env))
        cases.push_back({std::string("solo mission 1, ") + fields[env], "GamePlay", 0, seed, true});
      else
        std::printf("no seed up to %d gives a solo mission on the %s\n", kSeedsToTry, fields[env]);
    }
    const char* roundsText = Option(argc, argv, "--rounds");
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : kRounds;
    for (int r = 0; r < rounds; ++r)
      for (Case& c : cases) TimeScene(host, world, *gl, c);
    std::printf("windowed frame, %dx%d, %d rounds of %d frames after %d (fixed 1/60 s steps)\n",
                host.width(), host.height(), rounds, kFrames, kWarmFrames);
    std::printf("  %-28s %9s %9s %9s %7s %10s %16s\n", "scene", "mean ms", "median ms", "thread ms",
                "draws", "triangles", "x empty (median)");
    const double empty = cases.front().f.Median();
    for (const Case& c : cases)
      std::printf("  %-28s %9.2f %9.2f %9.2f %7.1f %10.0f %16.2f\n", c.name.c_str(), c.f.Mean(),
                  c.f.Median(), FrameFigures::MedianOf(c.f.cpu), c.f.draws, c.f.triangles,
                  empty > 0 ? c.f.Median() / empty : 0.0);
  }

  std::vector<double> menu, sample;
  for (int i = 0; i < kLaunches; ++i) {
    for (auto [scene, out] : {std::pair{"Sample", &sample}, std::pair{"Menu", &menu}})
      out->push_back(game.Time({"--scene", scene, "--frames", "1", "--seed", "1"}, kFirstSwap));
  }
  const double m = bench::Median(menu), s = bench::Median(sample);
  std::printf("process start to first swap, median of %d launches (%s)\n", kLaunches,
              game.app().c_str());
  std::printf("  empty (Sample) %.1f ms, Menu %.1f ms: %.2f x\n", s, m, s > 0 ? m / s : 0.0);
  return 0;
}
