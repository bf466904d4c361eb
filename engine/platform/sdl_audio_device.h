// SdlAudioDevice: the sound card through SDL2. SDL's audio thread pulls float stereo frames
// from the mixer; the rate is whatever the card gives. Opening fails cleanly where there is
// no card (CI, containers) and the audio system then falls back to the null device.
// Leans on audio_device.h and SDL2.
#pragma once

#include <string>

#include "engine/audio/audio_device.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override { Stop(); }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  const char* name() const override { return "SDL"; }
  bool pullsFrames() const override { return device_ != 0; }
  bool Start(Mixer& mixer) override;
  void Stop() override;
  std::string error() const override { return error_; }

 private:
  static void Pull(void* mixer, unsigned char* stream, int bytes);
  unsigned device_ = 0;
  bool subsystemUp_ = false;
  std::string error_;
};

}  // namespace engine
