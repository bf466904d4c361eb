// AudioSystem: the world's audio. Owns the mixer and the device, and once a frame (after
// LateUpdate, on the main thread) moves voices on when no device does, applies the listener's
// master volume and pause, follows the listener's pose and the motion of the listener and of
// every enabled source, turns each playing source's settings into ear gains and pitch, and
// pushes those numbers to its voices in one locked batch, so the audio thread never reads a
// scene object. Hosts register it; AudioSource finds it through the current world.
// Leans on audio_device.h, audio_source.h, audio_listener.h and world.h.
#pragma once

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_spatial.h"
#include "engine/audio/mixer.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

class AudioListener;

class AudioSystem : public WorldSystem {
 public:
  // Without a device (or when it cannot start, with one log line) the null device is used.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
  ~AudioSystem() override;

  // The current world's audio system, or null.
  static AudioSystem* Current();

  Mixer& mixer() { return mixer_; }
  const AudioDevice& device() const { return *device_; }
  // The sound clock that PlayScheduled times are given on, in seconds.
  double dspTime() const { return mixer_.dspTime(); }
  // Where the active listener stands, which way it faces and how it moves (not present when
  // there is none). Its velocity is what the current system measured over the last frames.
  static ListenerPose CurrentListener();

  void AfterLateUpdate() override;

 private:
  void TrackListener(float dt);

  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  Ref<AudioListener> tracked_;  // the listener whose motion listenerMotion_ follows
  MotionTracker listenerMotion_;
  bool toldListeners_ = false;
};

}  // namespace engine
