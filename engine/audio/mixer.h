// Mixer: the voices that are playing and the sum of them as float stereo frames. A device
// thread pulls frames with Render; without a device (headless) Advance moves the voices in
// time without making sound. Every voice field is guarded by the mixer's mutex, so game code
// reaches voices only through AudioSource, and the audio thread sees plain numbers only
// (never scene objects). The mixer keeps a sound clock (dspTime) that start times are measured
// on. Plain C++; leans on audio_clip.h.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// One playing sound. Read or write its fields only inside Mixer::Locked.
struct Voice {
  std::shared_ptr<const AudioClip> clip;
  double position = 0;  // in clip frames
  // Each channel of the clip into its own ear (a mono clip feeds both).
  float gainLeft = 1, gainRight = 1;
  // The clip folded to mono into each ear: positioned sound, panned by the audio system.
  float mixLeft = 0, mixRight = 0;
  float pitch = 1;   // 0..3; playback speed and so also length
  double delay = 0;  // seconds of output before the voice starts; counts down while it waits
  bool loop = false;
  bool paused = false;
  bool finished = false;  // reached its end or was stopped; the mixer has dropped it
};

class Mixer {
 public:
  static constexpr int kDefaultSampleRate = 48000;
  static constexpr float kMaxPitch = 3.0f;

  explicit Mixer(int sampleRate = kDefaultSampleRate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int sampleRate() const { return sampleRate_.load(); }
  void SetSampleRate(int hz);
  float masterVolume() const { return masterVolume_.load(); }
  void SetMasterVolume(float v);  // clamped to 0..1
  // Holds every voice still (the listener's pause); Render gives silence meanwhile.
  void SetPaused(bool on) { paused_.store(on); }
  bool paused() const { return paused_.load(); }

  // Starts a voice on clip at frame startFrame (after settings.delay seconds); the caller
  // keeps the handle to steer it.
  std::shared_ptr<Voice> Start(std::shared_ptr<const AudioClip> clip, const Voice& settings,
                               double startFrame = 0);
  // Starts a voice that sounds when dspTime() reaches atTime (at once when that has passed);
  // the wait is measured under the lock, so voices scheduled together start together.
  std::shared_ptr<Voice> StartAt(std::shared_ptr<const AudioClip> clip, const Voice& settings,
                                 double atTime);
  // Seconds of output the mixer has rendered or advanced; runs on while paused (waiting
  // voices then hold, so their start slips).
  double dspTime() const;
  // Marks the voice finished and drops it.
  void Stop(const std::shared_ptr<Voice>& voice);
  // Runs fn with the voices locked: a batch of parameter changes and state reads in one go.
  template <class Fn>
  void Locked(Fn&& fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    fn();
  }

  // Mixes frames stereo frames (left, right interleaved) into out, replacing its contents,
  // and moves every voice on by as much. Called from the device's thread.
  void Render(float* out, int frames);
  // Mixes the next frames as Render would, but leaves the voices where they are and the clock
  // standing: a device that plays the game clock's sound mixes a frame's worth ahead with it,
  // and Advance then moves the voices by that time.
  void Preview(float* out, int frames) const;
  // Moves every voice on by seconds of playback without producing sound (no device).
  void Advance(double seconds);
  size_t voiceCount() const;

 private:
  // Moves v on by step clip frames per output frame for frames frames; sets finished at the end.
  static void MixVoice(Voice& v, float* out, int frames, double step, float master);
  // A voice's share of frames output frames: its wait first, then its sound.
  static void MixWaiting(Voice& v, float* out, int frames, double rate, float master);
  void DropFinished();
  std::shared_ptr<Voice> Make(std::shared_ptr<const AudioClip> clip, const Voice& settings,
                              double startFrame);

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Voice>> voices_;
  double clock_ = 0;  // dspTime, guarded by mutex_
  std::atomic<int> sampleRate_;
  std::atomic<float> masterVolume_{1.0f};
  std::atomic<bool> paused_{false};
};

}  // namespace engine
