// The systems every host puts into the world: input (fed by the window or a scenario) and
// audio (a real device in a window, the null twin headless). Systems a world already has are
// kept, so a test or the application may install its own first. Leans on world.h,
// input_feed.h and audio_system.h.
#pragma once

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/core/world.h"

namespace engine {

// Adds InputSystem and AudioSystem (on audio, or the null device when audio is null).
void AddHostSystems(World& world, std::unique_ptr<AudioDevice> audio);

}  // namespace engine
