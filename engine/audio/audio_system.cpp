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
    Log::Write(std::string("audio: ") + device_->name() + " device unavailable (" +
               device_->error() + "); running silent");
    device_ = std::make_unique<NullAudioDevice>();
    device_->Start(mixer_);
  }
  mixer_.SetMasterVolume(AudioListener::volume());
  mixer_.SetPaused(AudioListener::pause());
}

AudioSystem::~AudioSystem() { device_->Stop(); }

AudioSystem* AudioSystem::Current() {
  World* w = World::Current();
  return w ? w->GetSystem<AudioSystem>() : nullptr;
}

ListenerPose AudioSystem::CurrentListener() {
  ListenerPose pose;
  if (AudioListener* l = AudioListener::Active(); l && l->transform()) {
    pose.present = true;
    pose.position = l->transform()->position();
    pose.right = l->transform()->right();
  }
  return pose;
}

void AudioSystem::AfterLateUpdate() {
  mixer_.SetMasterVolume(AudioListener::volume());
  mixer_.SetPaused(AudioListener::pause());
  // Without a device nothing pulls frames, so the clock of the frame moves the voices.
  if (!device_->pullsFrames()) mixer_.Advance(Time::unscaledDeltaTime());
  const ListenerPose listener = CurrentListener();
  std::vector<AudioSource*> done;
  mixer_.Locked([&] {
    for (AudioSource* s : AudioSource::Sounding())
      if (s->mixer() == &mixer_ && !s->ApplyToVoices(listener)) done.push_back(s);
  });
  // Sources whose voices have all finished leave the list (outside the lock: Stop locks).
  for (AudioSource* s : done) s->Stop();
}

}  // namespace engine
