/*
 * Keeps the global volume and pause, and a process-wide list of enabled listeners. The setters
 * store the value first and then pass it to the current audio system if there is one, so a value
 * set earlier is still remembered.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {
namespace {
float gVolume = 1.0f;
bool gPause = false;
std::vector<AudioListener*>& Enabled() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}
}  // namespace

OUTPOST_REGISTER(AudioListener);

// Erases here as well as in OnDisable, so the list keeps no pointer to a destroyed listener.
AudioListener::~AudioListener() { std::erase(Enabled(), this); }

float AudioListener::volume() { return gVolume; }

void AudioListener::SetVolume(float v) {
  gVolume = v > 0.0f ? std::min(v, 1.0f) : 0.0f;  // NaN reads as 0
  if (AudioSystem* s = AudioSystem::Current()) s->mixer().SetMasterVolume(gVolume);
}

bool AudioListener::pause() { return gPause; }

void AudioListener::SetPause(bool on) {
  gPause = on;
  if (AudioSystem* s = AudioSystem::Current()) s->mixer().SetPaused(on);
}

// First means enabled earliest: turning a listener off and on again moves it to the back.
AudioListener* AudioListener::Active() {
  for (AudioListener* l : Enabled())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

size_t AudioListener::enabledCount() { return Enabled().size(); }

void AudioListener::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
    Enabled().push_back(this);
}

void AudioListener::OnDisable() { std::erase(Enabled(), this); }

void AudioListener::Reflect(Reflector<AudioListener>& r) {
  r.Static("volume", &gVolume);
  r.Static("pause", &gPause);
}

}  // namespace engine
