/*
 * Turns a source's settings into voices on the current world's mixer and keeps them up to date. A
 * new voice gets its levels and loop flag before the mixer receives it, so it starts with the
 * right gains. After that each frame has two steps: PrepareMix stores fresh levels in state_, then
 * PushToVoices copies them to the voices. Pausing, seeking and state queries go through
 * Mixer::Locked, since a device may pull frames on its own thread. Two process-wide lists hold the
 * sounding and the enabled sources; OnDisable and the destructor take the source out of both.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
std::vector<AudioSource*>& SoundingList() {
  static std::vector<AudioSource*> sources;
  return sources;
}
std::vector<AudioSource*>& EnabledList() {
  static std::vector<AudioSource*> sources;
  return sources;
}
// The linear search keeps one entry per source however often it is played.
void AddOnce(std::vector<AudioSource*>& list, AudioSource* s) {
  if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}
void AddSounding(AudioSource* s) { AddOnce(SoundingList(), s); }
}  // namespace

OUTPOST_REGISTER(AudioSource);

const std::vector<AudioSource*>& AudioSource::Sounding() { return SoundingList(); }
const std::vector<AudioSource*>& AudioSource::EnabledSources() { return EnabledList(); }

AudioSource::~AudioSource() {
  // The world tears objects down before its systems, so a mixer we used is still alive here
  // when it is the current one; otherwise the voices just play out.
  AudioSystem* sys = AudioSystem::Current();
  if (sys && &sys->mixer() == state_.mixer) Forget();
  std::erase(SoundingList(), this);
  std::erase(EnabledList(), this);
}

Mixer* AudioSource::AcquireMixer() {
  AudioSystem* sys = AudioSystem::Current();
  if (!sys) {
    static bool told = false;
    if (!told) Log::Warning("audio: this world has no audio system; sources stay silent");
    told = true;
    return nullptr;
  }
  if (state_.mixer && state_.mixer != &sys->mixer()) Forget();
  state_.mixer = &sys->mixer();
  return state_.mixer;
}

// Works out gains and pitch without touching a voice. For a source 4 m straight ahead with volume
// 0.5, spatialBlend 1 and logarithmic roll-off from 1 m, attenuation is 1/4 and centre pan about
// 0.707, so each ear gets 0.25 x 0.707 x 0.5, about 0.088, and flat is 0.
AudioSource::Levels AudioSource::ComputeLevels(const ListenerPose& listener) const {
  const SpatialSettings settings{spatialBlend, minDistance, maxDistance, rolloffMode};
  const Vector3 where = transform() ? transform()->position() : Vector3::zero;
  const SpatialMix mix = ComputeSpatialMix(settings, where, listener);
  // Mute only zeroes the gains; pitch is still computed, so a muted voice keeps moving through its
  // clip.
  const float level = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  const float doppler = DopplerFactor(dopplerLevel * blend, where, velocity(), listener);
  Levels l;
  l.flat = mix.flat * level;
  l.left = mix.positioned.left * level;
  l.right = mix.positioned.right * level;
  l.pitch = std::clamp(pitch * doppler, 0.0f, Mixer::kMaxPitch);
  return l;
}

// Keeps the flat and positioned parts in separate voice fields instead of summing them. The volume
// scale touches gains only: flat 0.8 at scale 0.5 gives 0.4, with pitch unchanged.
void AudioSource::ApplyLevels(Voice& v, const Levels& l, float volumeScale) {
  v.gainLeft = v.gainRight = l.flat * volumeScale;
  v.mixLeft = l.left * volumeScale;
  v.mixRight = l.right * volumeScale;
  v.pitch = l.pitch;
}

void AudioSource::Play() { StartMain(0.0, -1.0); }

void AudioSource::PlayDelayed(float seconds) { StartMain(std::max(0.0f, seconds), -1.0); }

// Raised to at least 0 because StartMain reads a negative atTime as "not scheduled"; a dspTime of
// -2 becomes 0 and still takes the StartAt route.
void AudioSource::PlayScheduled(double dspTime) { StartMain(0.0, std::max(0.0, dspTime)); }

void AudioSource::StartMain(double delay, double atTime) {
  if (!isActiveAndEnabled()) {
    Log::Warning("audio: cannot play a disabled audio source on '" + name() + "'");
    return;
  }
  Mixer* m = AcquireMixer();
  if (!m) return;
  // The old voice stops before the clip is checked, so Play with no clip set silences the main
  // voice. One-shots play on.
  if (state_.main) m->Stop(state_.main);
  state_.main.reset();
  state_.paused = false;
  if (!clip) return;
  // Computed now instead of waiting for the next PrepareMix, which would leave the new voice on
  // old levels until then.
  state_.levels = ComputeLevels(AudioSystem::CurrentListener());
  Voice v;
  ApplyLevels(v, state_.levels, 1.0f);
  v.loop = loop;
  v.delay = delay;
  state_.main = atTime >= 0 ? m->StartAt(clip, v, atTime) : m->Start(clip, v);
  AddSounding(this);
}

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position,
                                          float volume) {
  if (!clip) {
    Log::Warning("audio: PlayClipAtPoint was called with no clip");
    return nullptr;
  }
  GameObject* go = GameObject::Create("One shot audio");
  go->transform()->SetPosition(position);
  auto* s = go->AddComponent<AudioSource>();
  // The clip is set after AddComponent, so an OnEnable during that call finds no clip and plays
  // nothing; the Play below is the one start.
  s->clip = std::move(clip);
  s->spatialBlend = 1.0f;
  s->volume = volume;
  s->playOnAwake = false;
  s->state_.temporary = true;
  s->Play();
  if (!s->isPlaying()) {  // no audio, an empty clip, or not awake yet
    engine::Destroy(go);
    return nullptr;
  }
  return s;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
  if (!shot) {
    Log::Warning("audio: PlayOneShot was called with no clip on '" + name() + "'");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("audio: cannot play a disabled audio source on '" + name() + "'");
    return;
  }
  Mixer* m = AcquireMixer();
  if (!m) return;
  // Only the lower end is bounded, so a scale of 2 doubles the shot's gain.
  const float scale = std::max(volumeScale, 0.0f);
  state_.levels = ComputeLevels(AudioSystem::CurrentListener());
  Voice v;
  ApplyLevels(v, state_.levels, scale);
  // The scale is stored with the voice because PushToVoices rewrites the gains from the source's
  // levels and has to apply it again.
  state_.shots.push_back({m->Start(std::move(shot), v), scale});
  AddSounding(this);
}

// Stops and drops the voices but leaves the mixer pointer, the temporary flag and the source lists
// alone; Stop and the destructor see to the lists.
void AudioSource::Forget() {
  if (state_.mixer) {
    if (state_.main) state_.mixer->Stop(state_.main);
    for (auto& s : state_.shots) state_.mixer->Stop(s.voice);
  }
  state_.main.reset();
  state_.shots.clear();
  state_.paused = false;
}

void AudioSource::Stop() {
  Forget();
  std::erase(SoundingList(), this);
  // OnDisable comes through here too, so disabling a temporary source also removes its object.
  if (state_.temporary) engine::Destroy(gameObject());
}

void AudioSource::Pause() {
  if (!state_.mixer) return;
  state_.paused = true;
  state_.mixer->Locked([&] {
    if (state_.main) state_.main->paused = true;
    for (auto& s : state_.shots) s.voice->paused = true;
  });
}

void AudioSource::UnPause() {
  if (!state_.mixer || !state_.paused) return;
  state_.paused = false;
  state_.mixer->Locked([&] {
    if (state_.main) state_.main->paused = false;
    for (auto& s : state_.shots) s.voice->paused = false;
  });
}

// A voice counts until the mixer marks it finished, so one still waiting out its delay reads as
// playing.
bool AudioSource::isPlaying() const {
  if (!state_.mixer || state_.paused) return false;
  bool playing = false;
  state_.mixer->Locked([&] {
    playing = state_.main && !state_.main->finished;
    for (const auto& s : state_.shots) playing = playing || !s.voice->finished;
  });
  return playing;
}

float AudioSource::time() const {
  if (!state_.mixer || !state_.main) return 0.0f;
  float t = 0.0f;
  state_.mixer->Locked([&] {
    if (!state_.main->finished)
      t = static_cast<float>(state_.main->position / state_.main->clip->frequency());
  });
  return t;
}

// Converts seconds to clip frames and holds them within the clip. At 44100 Hz, 0.5 s is frame
// 22050; 10 s in a 2 s clip stops at 88200, the end, and a negative time becomes 0.
void AudioSource::SetTime(float seconds) {
  if (!state_.mixer || !state_.main) return;
  state_.mixer->Locked([&] {
    const AudioClip& c = *state_.main->clip;
    const double frame = std::max(0.0, static_cast<double>(seconds) * c.frequency());
    state_.main->position = std::min(frame, static_cast<double>(c.samples()));
  });
}

int AudioSource::timeSamples() const {
  if (!state_.mixer || !state_.main) return 0;
  int frame = 0;
  state_.mixer->Locked([&] {
    if (!state_.main->finished) frame = static_cast<int>(state_.main->position);
  });
  return frame;
}

void AudioSource::SetTimeSamples(int frame) {
  if (!state_.mixer || !state_.main) return;
  state_.mixer->Locked([&] {
    state_.main->position = std::clamp(static_cast<double>(frame), 0.0,
                                       static_cast<double>(state_.main->clip->samples()));
  });
}

// One unfinished voice with a gain above 0 in any of its four fields is enough to make this false;
// with nothing playing it is false as well.
bool AudioSource::isVirtual() const {
  if (!state_.mixer || state_.paused) return false;
  bool playing = false, audible = false;
  auto look = [&](const Voice& v) {
    if (v.finished) return;
    playing = true;
    audible = audible || v.gainLeft > 0 || v.gainRight > 0 || v.mixLeft > 0 || v.mixRight > 0;
  };
  state_.mixer->Locked([&] {
    if (state_.main) look(*state_.main);
    for (const auto& s : state_.shots) look(*s.voice);
  });
  return playing && !audible;
}

void AudioSource::OnEnable() {
  AddOnce(EnabledList(), this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  std::erase(EnabledList(), this);
  // Clears the motion history so that a move made while disabled is not measured as speed on
  // return.
  state_.motion.Reset();
  Stop();
}

void AudioSource::TrackMotion(float dt) {
  if (transform()) state_.motion.Observe(transform()->position(), dt);
}

// Only state_.levels is written, so the distance, pan and Doppler maths needs no mixer lock.
void AudioSource::PrepareMix(const ListenerPose& listener) {
  state_.levels = ComputeLevels(listener);
}

// Takes no lock itself and writes straight to the voices, so the caller must hold the mixer's.
bool AudioSource::PushToVoices() {
  if (state_.main) {
    if (state_.main->finished) {
      state_.main.reset();
    } else {
      ApplyLevels(*state_.main, state_.levels, 1.0f);
      // Pushed again on each call so that changing loop reaches a voice already playing; a changed
      // clip waits for the next Play.
      state_.main->loop = loop;
    }
  }
  std::erase_if(state_.shots, [](const Shot& s) { return s.voice->finished; });
  for (auto& s : state_.shots) ApplyLevels(*s.voice, state_.levels, s.volumeScale);
  return state_.main || !state_.shots.empty();
}

// Computed entries supply only a getter, and clip appears as its name, or as empty text when none
// is set.
void AudioSource::Reflect(Reflector<AudioSource>& r) {
  r.Op("Play", &AudioSource::Play)
      .Op("PlayDelayed", &AudioSource::PlayDelayed)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("rolloffMode", &AudioSource::rolloffMode)
      .Field("dopplerLevel", &AudioSource::dopplerLevel)
      .Field("bypassEffects", &AudioSource::bypassEffects)
      .Field("bypassListenerEffects", &AudioSource::bypassListenerEffects)
      .Field("bypassReverbZones", &AudioSource::bypassReverbZones)
      .Computed("clip",
                [](const AudioSource& s) { return Value::Text(s.clip ? s.clip->name() : ""); })
      .Computed("isPlaying", [](const AudioSource& s) { return Value::Bool(s.isPlaying()); })
      .Computed("isVirtual", [](const AudioSource& s) { return Value::Bool(s.isVirtual()); })
      .Computed("time", [](const AudioSource& s) { return Value::Float(s.time()); })
      .Computed("timeSamples", [](const AudioSource& s) { return Value::Int(s.timeSamples()); });
}

}  // namespace engine
