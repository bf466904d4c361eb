// AudioSource: plays clips from a scene object. One main voice (Play, PlayDelayed,
// PlayScheduled, Stop, Pause, UnPause, loop, time) and any number of overlapping one-shots
// (PlayOneShot); PlayClipAtPoint plays on a temporary object that removes itself. Settings
// are plain fields: the audio system turns them, with the source's and listener's poses and
// motion, into gains and pitch once a frame on the main thread and pushes the numbers to the
// voices; Play and Stop act at once. A disabled source stops.
// Leans on mixer.h, audio_spatial.h and component.h.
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
  float volume = 1;  // 0..1
  float pitch = 1;   // 0..3: speed, so pitch 2 plays in half the time
  bool loop = false;
  bool playOnAwake = true;  // plays clip when the source becomes enabled
  bool mute = false;        // silent, but time still runs
  // 0 flat (2D: full volume in both ears wherever it is), 1 positioned (3D: distance
  // roll-off, panned by direction, Doppler); between, both parts mixed in proportion.
  float spatialBlend = 0;
  float minDistance = 1;    // metres; full volume up to here
  float maxDistance = 500;  // linear: silent from here; logarithmic: stops falling here
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float dopplerLevel = 1;  // 0..5; scaled by spatialBlend (a flat sound has no motion)
  // Kept as settings only: there are no effects, listener effects or reverb zones to skip,
  // so they change nothing that is heard.
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;

  // [SECTION] Playback
  // Plays clip from the start (restarting it if it was playing).
  void Play();
  // Play, but the clip starts after seconds of sound time (real time, not scaled); isPlaying
  // is true meanwhile and time() reads 0.
  void PlayDelayed(float seconds);
  // Play, starting when the mixer's clock (AudioSystem::dspTime) reaches dspTime.
  void PlayScheduled(double dspTime);
  // Plays clip once at position on a new object "One shot audio" (fully positioned, the
  // default roll-off) that destroys itself when the clip ends or the source is stopped.
  // Returns its source for extra settings, valid until then; null when nothing plays.
  static AudioSource* PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position,
                                      float volume = 1.0f);
  // Stops the main voice and every one-shot.
  void Stop();
  // Holds the main voice and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Plays clip once over whatever else is playing, at volume x volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);
  // True while the main voice or any one-shot is playing (not paused, not finished).
  bool isPlaying() const;
  // Position of the main voice in seconds and in clip frames.
  float time() const;
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int frame);
  // Playing but inaudible at the moment (out of range, no listener for positioned sound,
  // muted or at volume 0): its voices run on in silence.
  bool isVirtual() const;

  void OnEnable() override;
  void OnDisable() override;

  // [SECTION] Used by the audio system
  // Main thread, once a frame for every enabled source: where it is and how fast it moves.
  void TrackMotion(float dt);
  const Vector3& velocity() const { return state_.motion.velocity(); }
  // Main thread: computes this frame's gains and pitch from the settings and the listener.
  void PrepareMix(const ListenerPose& listener);
  // With the mixer locked: pushes the prepared numbers to the voices and forgets the finished
  // ones. False once no voice is left.
  bool PushToVoices();
  Mixer* mixer() const { return state_.mixer; }
  // Sources that have voices in some mixer.
  static const std::vector<AudioSource*>& Sounding();
  // Sources that are enabled (in any world).
  static const std::vector<AudioSource*>& EnabledSources();

  static void Reflect(Reflector<AudioSource>& r);

 private:
  struct Shot {
    std::shared_ptr<Voice> voice;
    float volumeScale = 1;
  };
  // What a voice gets at volume scale 1.
  struct Levels {
    float flat = 1;
    float left = 0, right = 0;  // positioned, per ear
    float pitch = 1;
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
    bool temporary = false;  // made by PlayClipAtPoint: its object goes when it stops
    MotionTracker motion;
    Levels levels;
  };
  // The mixer to play on; null (with one log line per process) when the world has no audio.
  Mixer* AcquireMixer();
  Levels ComputeLevels(const ListenerPose& listener) const;
  static void ApplyLevels(Voice& v, const Levels& l, float volumeScale);
  // Play, PlayDelayed and PlayScheduled: replaces the main voice; atTime < 0 means after delay.
  void StartMain(double delay, double atTime);
  void Forget();

  State state_;
};

}  // namespace engine
