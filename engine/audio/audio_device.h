// AudioDevice: where mixed frames go. A real device (the SDL backend in engine/platform) pulls
// frames from the mixer on its own thread, or plays what each frame hands it; the null device
// takes none. Unless the device pulls, the audio system moves the voices on itself with each
// frame's unscaled time, so the sound's state follows the game's clock. Leans on mixer.h.
#pragma once

#include <string>

#include "engine/audio/mixer.h"

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;
  // True when this device moves the voices (by pulling frames); false for the null device.
  virtual bool pullsFrames() const = 0;
  // For a device that does not pull: the sound of the coming `seconds` of the frame's clock,
  // mixed ahead with Mixer::Preview before the audio system moves the voices by as much. The
  // null device plays nothing.
  virtual void PlayAhead(Mixer& /*mixer*/, double /*seconds*/) {}
  // Starts pulling from mixer (setting the mixer to the device's rate); false with error()
  // filled when the device cannot be opened.
  virtual bool Start(Mixer& mixer) = 0;
  // Stops pulling; the mixer may be destroyed afterwards.
  virtual void Stop() = 0;
  virtual std::string error() const { return {}; }
};

// Headless and fallback twin: accepts everything, plays nothing.
class NullAudioDevice final : public AudioDevice {
 public:
  const char* name() const override { return "null"; }
  bool pullsFrames() const override { return false; }
  bool Start(Mixer&) override { return true; }
  void Stop() override {}
};

}  // namespace engine
