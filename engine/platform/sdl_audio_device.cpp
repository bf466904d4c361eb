#include "engine/platform/sdl_audio_device.h"

#include <SDL.h>

namespace engine {

bool SdlAudioDevice::Start(Mixer& mixer) {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  subsystemUp_ = true;
  SDL_AudioSpec want{};
  want.freq = Mixer::kDefaultSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // ~21 ms at 48 kHz: short enough for gunshots, long enough not to starve
  if (clock_ == Clock::Card) {
    want.callback = &SdlAudioDevice::Pull;
    want.userdata = &mixer;
  }
  SDL_AudioSpec have{};
  // Format and channels stay ours (SDL converts); the card may choose its rate and buffer.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    error_ = SDL_GetError();
    Stop();
    return false;
  }
  mixer.SetSampleRate(have.freq);
  rate_ = have.freq;
  if (clock_ == Clock::Frames) {
    // A few frames of silence first, so a frame a little late is not yet a gap.
    ahead_.assign(static_cast<size_t>(rate_ / 20) * 2, 0.0f);
    SDL_QueueAudio(device_, ahead_.data(), static_cast<Uint32>(ahead_.size() * sizeof(float)));
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::PlayAhead(Mixer& mixer, double seconds) {
  if (!device_ || clock_ != Clock::Frames || !(seconds > 0)) return;
  owed_ += seconds * rate_;
  const int frames = static_cast<int>(owed_);
  owed_ -= frames;
  if (frames <= 0) return;
  ahead_.resize(static_cast<size_t>(frames) * 2);
  mixer.Preview(ahead_.data(), frames);
  const Uint32 bytes = static_cast<Uint32>(ahead_.size() * sizeof(float));
  const Uint32 most = static_cast<Uint32>(rate_ / 4) * 2 * sizeof(float);
  if (SDL_GetQueuedAudioSize(device_) + bytes > most) SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, ahead_.data(), bytes);
}

void SdlAudioDevice::Stop() {
  if (device_) SDL_CloseAudioDevice(device_);  // waits for the callback to return
  device_ = 0;
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemUp_ = false;
}

void SdlAudioDevice::Pull(void* mixer, unsigned char* stream, int bytes) {
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
