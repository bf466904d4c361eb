// A headless world with the game's build list, for tests that load the game's own scenes.
#pragma once

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "scenes/build_list.h"

namespace test {

class SceneWorld {
 public:
  SceneWorld() {
    engine::Log::SetEcho(false);
    engine::InputFeed::Reset();
    world.AddSystem(std::make_unique<engine::InputSystem>());
    world.AddSystem(std::make_unique<engine::AudioSystem>(nullptr));
    world.AddSystem(std::make_unique<engine::UiSystem>());
    engine::SceneManager::SetBuildList(outpost::BuildList());
  }
  void Play(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0 / 60);
  }
  engine::World world;
};

}  // namespace test
