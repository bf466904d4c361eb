// AudioSource: plays clips from a scene object. One main voice (Play, Stop, Pause, UnPause,
// loop, time) and any number of overlapping one-shots (PlayOneShot). Settings are plain
// fields, applied to the voices by the audio system once a frame; Play and Stop act at once.
// A disabled source stops. Leans on mixer.h, audio_spatial.h and component.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_spatial.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
  OUTPOST_COMPONENT(AudioSource, Component)

 public:
  AudioSource() = default;
  AudioSource(const AudioSource&) = default;  // settings only: a copy starts silent
  ~AudioSource() override;

  // [SECTION] Settings
  std::shared_ptr<AudioClip> clip;
  float volume = 1;         // 0..1
  float pitch = 1;          // 0..3: speed, so pitch 2 plays in half the time
  bool loop = false;
  bool playOnAwake = true;  // plays clip when the source becomes enabled
  bool mute = false;        // silent, but time still runs
  float spatialBlend = 0;   // 0 flat (2D), 1 positioned (3D)
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float dopplerLevel = 1;
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;

  // [SECTION] Playback
  // Plays clip from the start (restarting it if it was playing).
  void Play();
  // Stops the main voice and every one-shot.
  void Stop();
  // Holds the main voice and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Plays clip once over whatever else is playing, at volume x volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);
  // True while the main voice or any one-shot is playing (not paused, not finished).
  bool isPlaying() const;
  // Position of the main voice in seconds.
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  // Used by the audio system, with the mixer locked: pushes settings and ear gains to the
  // voices and forgets the finished ones. False once no voice is left.
  bool ApplyToVoices(const ListenerPose& listener);
  Mixer* mixer() const { return state_.mixer; }
  // Sources that have voices in some mixer.
  static const std::vector<AudioSource*>& Sounding();

  static void Reflect(Reflector<AudioSource>& r);

 private:
  struct Shot {
    std::shared_ptr<Voice> voice;
    float volumeScale = 1;
  };
  // Playback belongs to one source: copies start empty.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    Mixer* mixer = nullptr;
    std::shared_ptr<Voice> main;
    std::vector<Shot> shots;
    bool paused = false;
  };
  // The mixer to play on; null (with one log line per process) when the world has no audio.
  Mixer* AcquireMixer();
  Voice Settings(float volumeScale, const ListenerPose& listener) const;
  void Forget();

  State state_;
};

}  // namespace engine
