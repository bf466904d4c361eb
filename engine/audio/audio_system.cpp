/*
 * Turns the state of the scene into plain numbers on the mixer's voices, once per frame. A frame
 * applies volume and pause, lets voices run on when the device does not pull them, measures
 * motion, and then computes and pushes each source's mix. Motion is measured before the listener's
 * pose is taken, so the mixes use this frame's velocities.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  if (!device_) device_ = std::make_unique<NullAudioDevice>();
  if (!device_->Start(mixer_)) {
    // Logged before the replacement below, which destroys the device that holds the name and error
    // text.
    Log::Write(std::string("audio: ") + device_->name() + " device unavailable (" +
               device_->error() + "); running silent");
    device_ = std::make_unique<NullAudioDevice>();
    device_->Start(mixer_);
  }
  mixer_.SetMasterVolume(AudioListener::volume());
  mixer_.SetPaused(AudioListener::pause());
}

// Members are destroyed after this body runs, so the device stops while the mixer it was started
// with still exists.
AudioSystem::~AudioSystem() { device_->Stop(); }

AudioSystem* AudioSystem::Current() {
  World* w = World::Current();
  return w ? w->GetSystem<AudioSystem>() : nullptr;
}

ListenerPose AudioSystem::CurrentListener() {
  ListenerPose pose;
  AudioListener* l = AudioListener::Active();
  if (!l || !l->transform()) return pose;
  const Transform* t = l->transform();
  pose.present = true;
  pose.position = t->position();
  pose.right = t->right().normalized();
  pose.forward = t->forward().normalized();
  // A listener that became active since the last TrackListener keeps the default velocity, since
  // the tracked motion belongs to another one.
  if (AudioSystem* s = Current(); s && s->tracked_ == l)
    pose.velocity = s->listenerMotion_.velocity();
  return pose;
}

void AudioSystem::TrackListener(float dt) {
  AudioListener* l = AudioListener::Active();
  if (tracked_ != l) {  // a new pair of ears starts at rest
    tracked_ = l;
    listenerMotion_.Reset();
  }
  if (l && l->transform()) listenerMotion_.Observe(l->transform()->position(), dt);
  const size_t count = AudioListener::enabledCount();
  if (count > 1 && !toldListeners_ && l)
    Log::Warning("audio: " + std::to_string(count) +
                 " audio listeners are enabled; sound is heard from '" + l->name() + "' only");
  // The flag drops once at most one listener is enabled, so a later surplus is reported again, but
  // a lasting one is not repeated each frame.
  toldListeners_ = count > 1;
}

void AudioSystem::AfterLateUpdate() {
  mixer_.SetMasterVolume(AudioListener::volume());
  mixer_.SetPaused(AudioListener::pause());
  // Unless a device pulls frames, the clock of the frame moves the voices.
  const float dt = Time::unscaledDeltaTime();
  // The device gets its turn while the voices still stand at the start of this stretch; Advance
  // then moves them past the same dt.
  if (!device_->pullsFrames()) {
    device_->PlayAhead(mixer_, dt);
    mixer_.Advance(dt);
  }

  // Everything read from the scene is read here, on the main thread, outside the lock.
  TrackListener(dt);
  for (AudioSource* s : AudioSource::EnabledSources()) s->TrackMotion(dt);
  const ListenerPose listener = CurrentListener();
  std::vector<AudioSource*> mine;
  for (AudioSource* s : AudioSource::Sounding()) {
    // The list is shared by all systems, and this mixer's lock would not guard voices that belong
    // to another mixer.
    if (s->mixer() != &mixer_) continue;
    s->PrepareMix(listener);
    mine.push_back(s);
  }
  std::vector<AudioSource*> done;
  mixer_.Locked([&] {
    for (AudioSource* s : mine)
      if (!s->PushToVoices()) done.push_back(s);
  });
  // Sources whose voices have all finished leave the list (outside the lock: Stop locks).
  for (AudioSource* s : done) s->Stop();
}

}  // namespace engine
