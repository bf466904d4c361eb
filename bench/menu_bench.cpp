// The main menu's start-up: from the load of the "Menu" scene to the end of its first frame
// (every page built, the controller and both 99,999-entry level lists started). The first load
// of a run also draws the front end's pictures; later loads reuse them, as a return from a
// mission does.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "kits/ads/ad_service.h"
#include "scenes/build_list.h"

namespace {

struct MenuWorld {
  MenuWorld() {
    engine::Log::SetEcho(false);
    engine::Prefs::Use(nullptr);
    engine::Screen::SetSize(1280, 720);
    outpost::ads::AdService::Install(world, {});
    world.AddSystem(std::make_unique<engine::UiSystem>());
    engine::SceneManager::SetBuildList(outpost::BuildList());
    menu = engine::SceneManager::BuildIndexOf("Menu");
  }
  // Scene load to first frame.
  void Start() {
    engine::SceneManager::LoadNow(menu);
    world.Step(1.0 / 60);
  }
  engine::World world;
  int menu = -1;
};

void BM_MenuFirstStart(benchmark::State& state) {
  for (auto _ : state) {
    MenuWorld w;
    w.Start();
  }
}
// One load only: the pictures are drawn once per run.
BENCHMARK(BM_MenuFirstStart)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MenuStart(benchmark::State& state) {
  MenuWorld w;
  w.Start();
  for (auto _ : state) w.Start();
}
BENCHMARK(BM_MenuStart)->Unit(benchmark::kMillisecond);

}  // namespace
