// Windowed figures, side by side in one run (under Xvfb with Mesa llvmpipe at 1280x720):
//  - frame time of the proving ground at 6, 50 and 200 soldiers against the empty sample scene,
//    with the draw calls of a frame;
//  - the menu's first frame, from process start to the first swap, against the sample scene's
//    (each a fresh `outpost` process, started and timed from here).
// Run: xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/window_bench [--app PATH]
// Figures are reported, never asserted.

#include <algorithm>
#include <chrono>
#include <cstdio>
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
#include "scenes/build_list.h"
#include "scenes/proving_ground/proving_ground_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 60;
constexpr int kFrames = 120;
constexpr int kRounds = 5;  // every case once a round: load on the machine hits all alike
constexpr int kLaunches = 5;
constexpr const char* kFirstSwap = "first frame shown";  // the window host's line

struct FrameFigures {
  std::vector<double> times;  // every timed frame of every round
  double draws = 0;
  double Mean() const {
    double sum = 0;
    for (double t : times) sum += t;
    return times.empty() ? 0 : sum / static_cast<double>(times.size());
  }
  double Median() const {
    std::vector<double> v = times;
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  }
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Loads a scene and times frames of a fixed 1/60 s step (the same simulation every round).
void TimeScene(engine::WindowHost& host, engine::World& world, engine::GlRenderer& gl,
               const char* scene, int soldiers, FrameFigures& f) {
  outpost::ProvingGroundOptions::soldiers = soldiers;
  engine::Random::InitState(1);
  engine::SceneManager::LoadNow(engine::SceneManager::BuildIndexOf(scene));
  auto frame = [&] {
    host.BeginFrame();
    world.Step(1.0 / 60);
    host.EndFrame();
  };
  for (int i = 0; i < kWarmFrames; ++i) frame();
  double draws = 0;
  for (int i = 0; i < kFrames; ++i) {
    const auto t0 = Clock::now();
    frame();
    f.times.push_back(Ms(Clock::now() - t0));
    draws += gl.stats().drawCalls;
  }
  f.draws = draws / kFrames;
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

    const int counts[] = {6, 50, 200};
    FrameFigures empty, ground[3];
    for (int r = 0; r < kRounds; ++r) {
      TimeScene(host, world, *gl, "Sample", 0, empty);
      for (int i = 0; i < 3; ++i)
        TimeScene(host, world, *gl, "proving_ground", counts[i], ground[i]);
    }
    std::printf("windowed frame, %dx%d, %d rounds of %d frames after %d (fixed 1/60 s steps)\n",
                host.width(), host.height(), kRounds, kFrames, kWarmFrames);
    std::printf("  %-28s %9s %9s %7s %16s\n", "scene", "mean ms", "median ms", "draws",
                "x empty (median)");
    std::printf("  %-28s %9.2f %9.2f %7.1f %16s\n", "empty (Sample)", empty.Mean(), empty.Median(),
                empty.draws, "1.00");
    for (int i = 0; i < 3; ++i) {
      const std::string name = "proving ground, " + std::to_string(counts[i]) + " soldiers";
      std::printf("  %-28s %9.2f %9.2f %7.1f %16.2f\n", name.c_str(), ground[i].Mean(),
                  ground[i].Median(), ground[i].draws, ground[i].Median() / empty.Median());
    }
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
