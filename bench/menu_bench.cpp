// The main menu's start-up, headless, side by side with the empty sample scene in one run:
//  - first frame: a fresh `outpost --headless --scene S --frames 1` from its start to its exit
//    (the pictures are read from the build's images then), for the menu and the sample scene,
//    launched in turn, medians;
//  - in this process: reading the pictures, and a later start of each scene (scene load to the
//    end of its first frame), as a return from a mission costs.
// Run: build/release/bench/menu_bench [--app PATH]. Figures are reported, never asserted.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/app_launch.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "kits/ads/ad_service.h"
#include "scenes/build_list.h"
#include "scenes/menu/art/menu_art.h"
#include "scenes/menu/art/menu_pictures.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLaunches = 15;
constexpr int kStarts = 50;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct MenuWorld {
  MenuWorld() {
    engine::Log::SetEcho(false);
    engine::Prefs::Use(nullptr);
    engine::Screen::SetSize(1280, 720);
    outpost::ads::AdService::Install(world, {});
    world.AddSystem(std::make_unique<engine::UiSystem>());
    engine::SceneManager::SetBuildList(outpost::BuildList());
  }
  // Scene load to the end of the first frame, in milliseconds.
  double Start(const char* scene) {
    const auto t0 = Clock::now();
    engine::SceneManager::LoadNow(engine::SceneManager::BuildIndexOf(scene));
    world.Step(1.0 / 60);
    return Ms(Clock::now() - t0);
  }
  engine::World world;
};

}  // namespace

int main(int argc, char** argv) {
  const bench::AppLaunch game(bench::AppFromArguments(argc, argv));
  std::vector<double> menu, sample;
  for (int i = 0; i < kLaunches; ++i) {
    sample.push_back(game.Time({"--headless", "--scene", "Sample", "--frames", "1"}));
    menu.push_back(game.Time({"--headless", "--scene", "Menu", "--frames", "1"}));
  }
  const double m = bench::Median(menu), s = bench::Median(sample);
  std::printf("headless first frame, process start to exit, median of %d launches (%s)\n",
              kLaunches, game.app().c_str());
  std::printf("  empty (Sample) %.1f ms, Menu %.1f ms: %.2f x\n", s, m, s > 0 ? m / s : 0.0);

  const auto t0 = Clock::now();
  outpost::art::MenuArt pictures;
  const auto unread = outpost::art::ReadMenuPictures(outpost::art::MenuPicturesFolder(), pictures);
  const double readMs = Ms(Clock::now() - t0);
  const auto t1 = Clock::now();
  outpost::art::DrawMenuArt();
  const double drawMs = Ms(Clock::now() - t1);
  std::printf("the menu's %zu pictures: read %.1f ms (%zu unreadable), drawn %.1f ms: %.2f x\n",
              outpost::art::ArtPieces().size(), readMs, unread.size(), drawMs,
              readMs > 0 ? drawMs / readMs : 0.0);

  MenuWorld w;
  w.Start("Menu");
  std::vector<double> menuStarts, sampleStarts;
  for (int i = 0; i < kStarts; ++i) {
    sampleStarts.push_back(w.Start("Sample"));
    menuStarts.push_back(w.Start("Menu"));
  }
  const double ms = bench::Median(menuStarts), ss = bench::Median(sampleStarts);
  std::printf("later start in one process, median of %d: Sample %.2f ms, Menu %.2f ms: %.2f x\n",
              kStarts, ss, ms, ss > 0 ? ms / ss : 0.0);
  return 0;
}
