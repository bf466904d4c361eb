// A world with the input system only, and a clean input state per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"

namespace engine::test {

class InputWorld : public ::testing::Test {
 protected:
  InputWorld() {
    Log::SetEcho(false);
    InputFeed::Reset();
    world.AddSystem(std::make_unique<InputSystem>());
  }
  ~InputWorld() override { InputFeed::Reset(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
  }
  World world;
};

}  // namespace engine::test
