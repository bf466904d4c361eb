// AudioClip: a sound in memory as interleaved float samples (-1..1) at the rate it was recorded
// at. Loaded from WAV files or made from generated samples; the mixer resamples while it plays,
// so a clip keeps its own rate. Clips are shared (std::shared_ptr) by sources and voices.
// Leans on wav_reader.h and log.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // A WAV file (PCM 8/16/24/32-bit or 32-bit float, mono or stereo, any rate); named after
  // the file without its extension. Null with a log line when the file cannot be used.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // Generated sound: interleaved samples, channels 1 or 2, frequency in Hz. A partial last
  // frame is dropped. Null with a log line for impossible formats.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                int channels, int frequency);

  const std::string& name() const { return name_; }
  int samples() const { return frames_; }  // length in sample frames (per channel)
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0; }
  // Interleaved samples, channels() per frame.
  const std::vector<float>& data() const { return data_; }
  // One sample; 0 outside the clip.
  float Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frames_) return 0.0f;
    return data_[static_cast<size_t>(frame) * channels_ + (channel < channels_ ? channel : 0)];
  }

 private:
  AudioClip() = default;
  std::string name_;
  std::vector<float> data_;
  int frames_ = 0;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace engine
