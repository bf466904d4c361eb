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
  want.callback = &SdlAudioDevice::Pull;
  want.userdata = &mixer;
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
  SDL_PauseAudioDevice(device_, 0);
  return true;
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
