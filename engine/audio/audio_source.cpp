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
void AddSounding(AudioSource* s) {
  auto& list = SoundingList();
  if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}
}  // namespace

OUTPOST_REGISTER(AudioSource);

const std::vector<AudioSource*>& AudioSource::Sounding() { return SoundingList(); }

AudioSource::~AudioSource() {
  // The world tears objects down before its systems, so a mixer we used is still alive here
  // when it is the current one; otherwise the voices just play out.
  AudioSystem* sys = AudioSystem::Current();
  if (sys && &sys->mixer() == state_.mixer) Forget();
  std::erase(SoundingList(), this);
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

Voice AudioSource::Settings(float volumeScale, const ListenerPose& listener) const {
  SpatialSettings s{spatialBlend, minDistance, maxDistance, rolloffMode};
  const Vector3 where = transform() ? transform()->position() : Vector3::zero;
  const StereoGain g = SpatialGain(s, where, listener);
  const float level = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * volumeScale;
  Voice v;
  v.gainLeft = g.left * level;
  v.gainRight = g.right * level;
  v.pitch = std::clamp(pitch, 0.0f, Mixer::kMaxPitch);
  v.paused = state_.paused;
  return v;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("audio: cannot play a disabled audio source on '" + name() + "'");
    return;
  }
  Mixer* m = AcquireMixer();
  if (!m) return;
  if (state_.main) m->Stop(state_.main);
  state_.main.reset();
  state_.paused = false;
  if (!clip) return;
  Voice v = Settings(1.0f, AudioSystem::CurrentListener());
  v.loop = loop;
  state_.main = m->Start(clip, v);
  AddSounding(this);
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
  const float scale = std::max(volumeScale, 0.0f);
  Voice v = Settings(scale, AudioSystem::CurrentListener());
  v.paused = false;
  state_.shots.push_back({m->Start(std::move(shot), v), scale});
  AddSounding(this);
}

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
    if (!state_.main->finished) t = static_cast<float>(state_.main->position / state_.main->clip->frequency());
  });
  return t;
}

void AudioSource::SetTime(float seconds) {
  if (!state_.mixer || !state_.main) return;
  state_.mixer->Locked([&] {
    const AudioClip& c = *state_.main->clip;
    const double frame = std::max(0.0, static_cast<double>(seconds) * c.frequency());
    state_.main->position = std::min(frame, static_cast<double>(c.samples()));
  });
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::ApplyToVoices(const ListenerPose& listener) {
  if (state_.main) {
    if (state_.main->finished) {
      state_.main.reset();
    } else {
      const Voice v = Settings(1.0f, listener);
      state_.main->gainLeft = v.gainLeft;
      state_.main->gainRight = v.gainRight;
      state_.main->pitch = v.pitch;
      state_.main->loop = loop;
    }
  }
  std::erase_if(state_.shots, [](const Shot& s) { return s.voice->finished; });
  for (auto& s : state_.shots) {
    const Voice v = Settings(s.volumeScale, listener);
    s.voice->gainLeft = v.gainLeft;
    s.voice->gainRight = v.gainRight;
    s.voice->pitch = v.pitch;
  }
  return state_.main || !state_.shots.empty();
}

void AudioSource::Reflect(Reflector<AudioSource>& r) {
  r.Op("Play", &AudioSource::Play)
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
      .Computed("clip", [](const AudioSource& s) { return Value::Text(s.clip ? s.clip->name() : ""); })
      .Computed("isPlaying", [](const AudioSource& s) { return Value::Bool(s.isPlaying()); })
      .Computed("time", [](const AudioSource& s) { return Value::Float(s.time()); });
}

}  // namespace engine
