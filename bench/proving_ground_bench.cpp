// The proving ground headless at 6, 50 and 200 soldiers, side by side in one run with the bare
// composite of the same soldiers (bare_composite.h: Bullet, DetourCrowd and a scan in a plain
// loop): simulated seconds per wall second of each, their ratio, how the game's cost grows
// from 50 to 200 soldiers; then the peak resident memory of the game at 0, 50 and 200
// soldiers (fresh headless processes) and its growth per soldier.
// Run: build/release/bench/proving_ground_bench [--app PATH]. Figures are reported, never
// asserted.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/app_launch.h"
#include "bench/bare_composite.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/host_systems.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "scenes/build_list.h"
#include "scenes/proving_ground/proving_ground_scene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWarmFrames = 60;
constexpr int kFrames = 1200;  // 20 simulated seconds
constexpr int kRounds = 3;
constexpr float kStep = 1.0f / 60;

// Wall seconds for kFrames frames of the game's proving ground.
double TimeGame(int soldiers) {
  engine::World world;
  engine::AddHostSystems(world, nullptr);
  world.AddSystem(std::make_unique<engine::UiSystem>());
  engine::SceneManager::SetBuildList(outpost::BuildList());
  outpost::ProvingGroundOptions::soldiers = soldiers;
  engine::Random::InitState(1);
  engine::SceneManager::LoadNow(engine::SceneManager::BuildIndexOf("proving_ground"));
  for (int i = 0; i < kWarmFrames; ++i) world.Step(kStep);
  const auto t0 = Clock::now();
  for (int i = 0; i < kFrames; ++i) world.Step(kStep);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

double TimeBare(const bench::ProvingGroundSetup& setup) {
  bench::BareComposite bare(setup);
  for (int i = 0; i < kWarmFrames; ++i) bare.Frame(kStep);
  const auto t0 = Clock::now();
  for (int i = 0; i < kFrames; ++i) bare.Frame(kStep);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEcho(false);
  engine::Prefs::Use(std::make_unique<engine::MemoryPrefs>());
  const int counts[] = {6, 50, 200};
  double game[3], bare[3];
  for (int c = 0; c < 3; ++c) {
    const bench::ProvingGroundSetup setup = bench::ReadProvingGround(counts[c]);
    std::vector<double> g, b;
    for (int r = 0; r < kRounds; ++r) {
      g.push_back(TimeGame(counts[c]));
      b.push_back(TimeBare(setup));
    }
    game[c] = bench::Median(g);
    bare[c] = bench::Median(b);
  }
  const double simulated = kFrames * kStep;
  std::printf("headless proving ground, %d frames of 1/60 s after %d, median of %d rounds\n",
              kFrames, kWarmFrames, kRounds);
  std::printf("  %8s %18s %18s %12s %14s %14s\n", "soldiers", "game sim s/wall s",
              "bare sim s/wall s", "game / bare", "game us/frame", "bare us/frame");
  for (int c = 0; c < 3; ++c)
    std::printf("  %8d %18.1f %18.1f %12.2f %14.1f %14.1f\n", counts[c], simulated / game[c],
                simulated / bare[c], bare[c] / game[c], game[c] / kFrames * 1e6,
                bare[c] / kFrames * 1e6);
  std::printf("  cost at 200 / cost at 50: game %.2f, bare %.2f\n", game[2] / game[1],
              bare[2] / bare[1]);

  const bench::AppLaunch app(bench::AppFromArguments(argc, argv));
  long peak[3] = {};
  const int memoryCounts[] = {0, 50, 200};
  for (int c = 0; c < 3; ++c)
    app.Time({"--headless", "--scene", "proving_ground", "--soldiers",
              std::to_string(memoryCounts[c]), "--frames", "600"},
             {}, &peak[c]);
  std::printf(
      "peak resident memory, headless, 600 frames: 0 soldiers %.1f MB, 50 %.1f MB, "
      "200 %.1f MB; per soldier %.1f KB (0 to 200), %.1f KB (50 to 200)\n",
      static_cast<double>(peak[0]) / 1024, static_cast<double>(peak[1]) / 1024,
      static_cast<double>(peak[2]) / 1024, static_cast<double>(peak[2] - peak[0]) / 200,
      static_cast<double>(peak[2] - peak[1]) / 150);
  return 0;
}
