/*
 * Makes clips from WAV files or from raw samples. Load reads and parses the file, then hands the
 * samples to FromSamples, so both routes pass the same format check and end in whole frames.
 */
#include "engine/audio/audio_clip.h"

#include <filesystem>

#include "engine/audio/wav_reader.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace engine {
namespace {
constexpr std::size_t kMaxFileBytes = 256u << 20;  // ten minutes of 48 kHz stereo float is 220 MB
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  // Stands as the logged reason unless ReadRegularFile writes another.
  std::string bytes, why = "it is missing";
  if (ReadRegularFile(path, kMaxFileBytes, bytes, &why) != FileRead::kRead) {
    Log::Warning("audio: cannot open clip '" + path + "': " + why);
    return nullptr;
  }
  WavData wav;
  std::string error;
  if (!ParseWav(bytes, wav, error)) {
    Log::Warning("audio: cannot read clip '" + path + "': " + error);
    return nullptr;
  }
  return FromSamples(std::filesystem::path(path).stem().string(), std::move(wav.samples),
                     wav.channels, wav.frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int frequency) {
  // Also keeps zero away from the divisions by channels below.
  if (channels < 1 || channels > 2 || frequency <= 0) {
    Log::Warning("audio: clip '" + name + "' has an impossible format (" +
                 std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)");
    return nullptr;
  }
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  // Cuts a partial last frame: 7 stereo samples become 6, which is 3 frames.
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
  clip->name_ = std::move(name);
  // Counted before samples is moved into data_.
  clip->frames_ = static_cast<int>(samples.size() / static_cast<size_t>(channels));
  clip->data_ = std::move(samples);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

}  // namespace engine
