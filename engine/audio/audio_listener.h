// AudioListener: the ears of the scene, usually on the main camera. Positioned sound is heard
// from the first enabled listener: its transform's position, facing and motion are taken
// every frame; with more than one enabled the audio system says so once in the log. The
// master volume (0..1) and pause are global, as game code expects; the audio system applies
// them to the mix every frame and at once when set. Leans on component.h.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
  OUTPOST_COMPONENT(AudioListener, Component)

 public:
  AudioListener() = default;
  AudioListener(const AudioListener& other) : Component(other) {}
  ~AudioListener() override;

  static float volume();
  static void SetVolume(float v);  // clamped to 0..1
  static bool pause();
  static void SetPause(bool on);  // holds every voice still

  // The listener positioned sound is heard from: the first enabled one, or null.
  static AudioListener* Active();
  static size_t enabledCount();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<AudioListener>& r);
};

}  // namespace engine
