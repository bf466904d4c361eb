/*
 * Adds input and audio systems where the world has none. If audio already exists, the device
 * passed in is destroyed unused.
 */
#include "engine/platform/host_systems.h"

#include "engine/audio/audio_system.h"
#include "engine/input/input_feed.h"

namespace engine {

void AddHostSystems(World& world, std::unique_ptr<AudioDevice> audio) {
  if (!world.GetSystem<InputSystem>()) world.AddSystem(std::make_unique<InputSystem>());
  if (!world.GetSystem<AudioSystem>())
    world.AddSystem(std::make_unique<AudioSystem>(std::move(audio)));
}

}  // namespace engine
