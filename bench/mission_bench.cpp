// The ground mission, headless, in one run: the mission scene's load to its first frame with
// the navigation mesh from its cache and baked afresh; a full mission's peak resident memory;
// team deathmatch with 10, 50 and 200 soldiers (the enemy count raised, the death target out
// of reach so the fight never stops) as simulated seconds per wall second. A program that
// prints its figures; nothing is asserted.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/platform/host_systems.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/mission/gameplay.h"
#include "game/progress/first_run.h"
#include "kits/soldier/soldier_combat.h"
#include "scenes/build_list.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct MissionWorld {
  explicit MissionWorld(int mode) {
    engine::Random::InitState(7);
    engine::InputFeed::Reset();
    engine::Prefs::Use(nullptr);
    outpost::progress::SeedFirstRunDefaults();
    engine::Prefs::SetInt("mode", mode);
    engine::AddHostSystems(world, nullptr);
    world.AddSystem(std::make_unique<engine::UiSystem>());
    engine::SceneManager::SetBuildList(outpost::BuildList());
  }
  // Scene load to the end of its first frame, in milliseconds.
  double Load() {
    const auto t0 = Clock::now();
    engine::SceneManager::LoadNow(engine::SceneManager::BuildIndexOf("GamePlay"));
    world.Step(kFrame);
    return Seconds(t0, Clock::now()) * 1000;
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) world.Step(kFrame);
  }
  engine::World world;
};

int Soldiers() {
  int n = 0;
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("enemy"))
    if (auto* s = g->GetComponent<kits::SoldierHealth>(); s && !s->dead) ++n;
  return n;
}

double Deathmatch(int soldiers, double seconds, int& alive) {
  MissionWorld w(4);
  w.Load();
  outpost::Gameplay* g = outpost::Gameplay::ins.get();
  g->WinCount = 1000000;  // the fight goes on
  // The squad of four is there from the start; the rest are enemies, all at once.
  for (int k = 0; k < soldiers - 4; ++k) g->Ins_Enemy();
  g->SpawnEnemyNo = 0;  // the spawn sequence adds no more
  w.Run(2);             // warm-up
  const auto t0 = Clock::now();
  w.Run(seconds);
  const double wall = Seconds(t0, Clock::now());
  alive = Soldiers();
  return seconds / wall;
}

}  // namespace

// With soldier counts as arguments, only those fights run (for a profiler).
int main(int argc, char** argv) {
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(1280, 720);
  const std::string cache =
      (std::filesystem::temp_directory_path() / "outpost-mission-bench").string();
  std::filesystem::remove_all(cache);
  engine::NavMeshCache::SetDirectory(cache);
  std::vector<int> counts{10, 50, 200};
  if (argc > 1) {
    counts.clear();
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  }
  if (argc == 1) {
    {
      MissionWorld w(0);
      std::printf("load to first frame, navigation mesh baked: %.1f ms\n", w.Load());
    }
    MissionWorld w(0);
    std::printf("load to first frame, navigation mesh from the cache: %.1f ms\n", w.Load());
    w.Run(60);
    std::printf("a desert campaign mission, 60 s played: peak resident memory %.1f MB\n",
                PeakMegabytes());
  }
  constexpr double kSeconds = 20;
  for (int n : counts) {
    int alive = 0;
    const double rate = Deathmatch(n, kSeconds, alive);
    std::printf(
        "team deathmatch, %3d soldiers: %.1f simulated s per wall s (%d enemies alive at "
        "the end), peak memory %.1f MB\n",
        n, rate, alive, PeakMegabytes());
  }
  std::filesystem::remove_all(cache);
  return 0;
}
