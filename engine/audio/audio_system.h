// AudioSystem: the world's audio. Owns the mixer and the device, and once a frame (after
// LateUpdate) moves voices on when no device does, applies the listener's master volume and
// pause, and pushes every playing source's volume, pitch and ear gains to its voices in one
// locked batch. Hosts register it; AudioSource finds it through the current world.
// Leans on audio_device.h, audio_source.h, audio_listener.h and world.h.
#pragma once

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_spatial.h"
#include "engine/audio/mixer.h"
#include "engine/core/world.h"

namespace engine {

class AudioSystem : public WorldSystem {
 public:
  // Without a device (or when it cannot start, with one log line) the null device is used.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
  ~AudioSystem() override;

  // The current world's audio system, or null.
  static AudioSystem* Current();

  Mixer& mixer() { return mixer_; }
  const AudioDevice& device() const { return *device_; }
  // Where the active listener stands (not present when there is none).
  static ListenerPose CurrentListener();

  void AfterLateUpdate() override;

 private:
  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
