// A world with the UI and the simulated ad networks, stepped at 1/60 s of unscaled time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "kits/ads/ad_service.h"

namespace outpost::ads::test {

// Options are read once, when SetUp installs the service, so a derived fixture must change them
// before that, for instance in its constructor.
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Screen::SetSize(1280, 720);
    ui = world.AddSystem(std::make_unique<engine::UiSystem>());
    service = &AdService::Install(world, options);
  }
  void Run(double seconds) {
    // Rounds to the nearest whole frame, so 0.5 s gives 30 steps and floating-point error cannot
    // drop one.
    const long frames = std::lround(seconds * 60);
    for (long i = 0; i < frames; ++i) world.Step(1.0 / 60);
  }
  SimulatedNetworks& net() { return service->networks(); }
  // A counter with no value gives -1, which keeps it distinct from a count of zero.
  int Count(const char* name) { return net().Counter(name).value_or(-1); }

  AdOptions options;
  engine::World world;
  engine::UiSystem* ui = nullptr;
  AdService* service = nullptr;
};

}  // namespace outpost::ads::test
