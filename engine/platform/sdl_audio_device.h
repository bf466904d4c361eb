// SdlAudioDevice: the sound card through SDL2. SDL's audio thread pulls float stereo frames
// from the mixer; the rate is whatever the card gives. Opening fails cleanly where there is
// no card (CI, containers) and the audio system then falls back to the null device.
// Following the frame clock instead, the card plays what each frame mixed ahead (queued to
// SDL), and voices move with the game's clock as they do headless: a recorded run sounds the
// same and ends in the same state when replayed without sound. The card then waits on the
// frames: a frame late is a gap, frames early are dropped past a quarter second of queue.
// Leans on audio_device.h and SDL2.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  enum class Clock { Card, Frames };  // what moves the voices
  explicit SdlAudioDevice(Clock clock = Clock::Card) : clock_(clock) {}
  ~SdlAudioDevice() override { Stop(); }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  const char* name() const override { return "SDL"; }
  bool pullsFrames() const override { return device_ != 0 && clock_ == Clock::Card; }
  void PlayAhead(Mixer& mixer, double seconds) override;
  bool Start(Mixer& mixer) override;
  void Stop() override;
  std::string error() const override { return error_; }

 private:
  static void Pull(void* mixer, unsigned char* stream, int bytes);
  Clock clock_;
  unsigned device_ = 0;
  bool subsystemUp_ = false;
  int rate_ = 0;
  double owed_ = 0;  // frames of the clock not yet played (fractions carry over)
  std::vector<float> ahead_;
  std::string error_;
};

}  // namespace engine
