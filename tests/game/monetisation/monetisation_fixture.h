// A run from the ad manager's scene: build position 0 holds AdsScript (test mode or not),
// position 1 is a plain next scene. The world steps at 1/60 s with the simulated networks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/monetisation/ads_script.h"
#include "kits/ads/ad_service.h"

namespace outpost::test {

// Constructing a BootRun resets the static log, prefs and screen state, installs the ad service
// into its own world and registers two scenes without loading either. A test calls Boot() when it
// wants the manager's scene, then Run() to let simulated time pass. Between runs, net() scripts
// the networks and Count() reads what they did.
struct BootRun {
  explicit BootRun(bool isTest = true, ads::AdOptions options = {}) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::Use(nullptr);
    engine::Screen::SetSize(1280, 720);
    service = &ads::AdService::Install(world, options);
    // The scene builders run on load, after the constructor has returned, so isTest has to be
    // captured by value.
    engine::SceneManager::SetBuildList({
        {"Boot",
         [isTest] {
           engine::GameObject* g = engine::GameObject::Create("AdsManager");
           AdsScript* a = g->AddComponent<AdsScript>();
           a->isTest = isTest;
           a->MainAppId = "sim-app~4815162342";
           a->MainBannerId = "sim-app~4815162342/2000000001";
           a->MainAdaptiveBannerId = "sim-app~4815162342/2000000003";
           a->MainInterstitialID = "sim-app~4815162342/2000000002";
           a->VidnetId = "4815162";
         }},
        {"Next", [] { engine::GameObject::Create("NextThing"); }},
    });
  }
  ~BootRun() { engine::Prefs::Use(nullptr); }
  bool Boot() { return engine::SceneManager::LoadNow(0); }
  void Run(double seconds) {
    // Rounding makes 0.5 s exactly 30 frames, where truncation could lose one to floating-point
    // error.
    const long frames = std::lround(seconds * 60);
    for (long i = 0; i < frames; ++i) world.Step(1.0 / 60);
  }
  AdsScript& Manager() { return *AdsScript::instance; }
  ads::SimulatedNetworks& net() { return service->networks(); }
  // An absent counter reads as -1, so a test expecting 0 also proves the counter exists.
  int Count(const char* name) { return net().Counter(name).value_or(-1); }

  engine::World world;
  ads::AdService* service = nullptr;
};

}  // namespace outpost::test
