// AudioSource and AudioListener in a world whose audio system runs on the null device: voices
// move on with each frame's unscaled time and no sound is made.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio_test_support.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "engine/core/time.h"

namespace engine::test {
namespace {

class AudioSourceTest : public AudioWorld {
 protected:
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip = nullptr) {
    GameObject* go = GameObject::Create("Speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    return s;
  }
};

TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLength) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 0.5f));
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Run(0.45);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.45f, 1.0f / 60);
  Run(0.1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PitchTwoHalvesThePlayTime) {
  auto clip = ConstantClip(0.5f, 1.0f);
  AudioSource* normal = MakeSource(clip);
  AudioSource* fast = MakeSource(clip);
  fast->pitch = 2.0f;
  normal->Play();
  fast->Play();
  Run(0.45);
  EXPECT_TRUE(fast->isPlaying());
  Run(0.1);
  EXPECT_FALSE(fast->isPlaying());
  EXPECT_TRUE(normal->isPlaying());
  Run(0.5);
  EXPECT_FALSE(normal->isPlaying());
}

TEST_F(AudioSourceTest, AudioRunsOnUnscaledTime) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 0.5f));
  s->Play();
  Time::SetTimeScale(0.0f);
  Run(0.6);
  Time::SetTimeScale(1.0f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainVoice) {
  auto click = ConstantClip(0.25f, 0.2f, Mixer::kDefaultSampleRate);
  AudioSource* s = MakeSource(ConstantClip(0.1f, 2.0f, Mixer::kDefaultSampleRate));
  s->Play();
  s->PlayOneShot(click);
  s->PlayOneShot(click, 0.5f);
  EXPECT_EQ(audio->mixer().voiceCount(), 3u);
  EXPECT_NEAR(Mix(1)[0], 0.1f + 0.25f + 0.125f, 1e-6f);
  // A one-shot does not restart the main voice, and Play does not cut the one-shots.
  Run(0.1);
  s->PlayOneShot(click);
  EXPECT_GT(s->time(), 0.05f);
  s->Play();
  EXPECT_EQ(audio->mixer().voiceCount(), 4u);
  Run(0.15);  // the first two shots are done, the third goes on
  EXPECT_EQ(audio->mixer().voiceCount(), 2u);
}

TEST_F(AudioSourceTest, OneShotsAloneKeepTheSourcePlaying) {
  AudioSource* s = MakeSource();
  auto click = ConstantClip(0.5f, 0.2f);
  s->PlayOneShot(click);
  Run(0.1);
  s->PlayOneShot(click);
  EXPECT_TRUE(s->isPlaying());
  Run(0.15);
  EXPECT_TRUE(s->isPlaying());  // the second one still sounds
  Run(0.1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotWithoutClipIsReported) {
  AudioSource* s = MakeSource();
  s->PlayOneShot(nullptr);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Log::Contains("PlayOneShot was called with no clip on 'Speaker'"));
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseGoesOn) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 1.0f));
  s->Play();
  Run(0.25);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  const float at = s->time();
  Run(1.0);
  EXPECT_FLOAT_EQ(s->time(), at);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Run(0.5);
  EXPECT_TRUE(s->isPlaying());
  Run(0.3);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsEverythingAndPlayRestarts) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 1.0f));
  s->Play();
  s->PlayOneShot(ConstantClip(0.5f, 1.0f));
  Run(0.5);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->mixer().voiceCount(), 0u);
  s->Play();
  Run(0.5);
  s->Play();  // from the start again
  EXPECT_LT(s->time(), 0.01f);
  s->SetTime(0.9f);
  Run(0.15);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlaying) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 0.2f));
  s->loop = true;
  s->Play();
  Run(1.0);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_LT(s->time(), 0.2f);
  s->loop = false;  // applied with the next frame: plays out the current pass
  Run(0.25);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisablingStops) {
  GameObject* go = GameObject::Create("Ambience");
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = ConstantClip(0.5f, 1.0f);
  s->loop = true;
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);  // enabling plays it
  EXPECT_TRUE(s->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->mixer().voiceCount(), 0u);
  Log::Clear();
  s->Play();  // refused on an inactive object
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Log::Contains("cannot play a disabled audio source on 'Ambience'"));

  s->playOnAwake = false;
  go->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceStopsItsVoices) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 5.0f));
  s->Play();
  s->PlayOneShot(ConstantClip(0.5f, 5.0f));
  Destroy(s->gameObject());
  world.Step(1.0 / 60);
  EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, MuteAndVolumeShapeTheMixButNotTheTime) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 1.0f, Mixer::kDefaultSampleRate));
  s->volume = 0.5f;
  s->Play();
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.25f);
  s->mute = true;
  world.Step(1.0 / 60);  // settings reach the voices once a frame
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
  EXPECT_TRUE(s->isPlaying());
  s->mute = false;
  s->volume = 3.0f;  // clamped to full volume
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f);
}

TEST_F(AudioSourceTest, MasterVolumeClampsAndScalesTheMix) {
  AudioSource* s = MakeSource(ConstantClip(0.8f, 1.0f, Mixer::kDefaultSampleRate));
  s->Play();
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.4f);
  AudioListener::SetVolume(7.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.8f);
  AudioListener::SetVolume(-2.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
  EXPECT_TRUE(s->isPlaying());  // silent, not stopped
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEveryVoice) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 0.5f));
  s->Play();
  AudioListener::SetPause(true);
  Run(1.0);
  AudioListener::SetPause(false);
  EXPECT_TRUE(s->isPlaying());
  Run(0.55);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, FieldsAndOperationsByName) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 1.0f));
  s->clip = AudioClip::FromSamples("voice_line", std::vector<float>(100, 0.1f), 1, 1000);
  EXPECT_TRUE(s->Call("Play"));
  EXPECT_TRUE(s->GetField("isPlaying").b);
  EXPECT_EQ(s->GetField("clip").text, "voice_line");
  EXPECT_TRUE(s->Call("Stop"));
  EXPECT_FALSE(s->GetField("isPlaying").b);
  EXPECT_DOUBLE_EQ(s->GetField("volume").f, 1.0);
}

TEST_F(AudioSourceTest, TemplateCopyTakesSettingsButNotPlayback) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 1.0f));
  s->playOnAwake = false;
  s->spatialBlend = 1.0f;
  s->maxDistance = 10.0f;
  s->Play();
  GameObject* copy = Instantiate(s->gameObject());
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->maxDistance, 10.0f);
  EXPECT_EQ(c->clip, s->clip);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_TRUE(s->isPlaying());
}

TEST(AudioWithoutSystem, SourcesStaySilentWithOneLogLine) {
  Log::SetEcho(false);
  World world;
  GameObject* go = GameObject::Create("Lonely");
  auto* s = go->AddComponent<AudioSource>();
  s->clip = ConstantClip(0.5f, 1.0f);
  Log::Clear();
  s->Play();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  // Told once per process, so this may have been said by an earlier test already.
  EXPECT_LE(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                          [](const std::string& l) { return l.find("no audio system") != std::string::npos; }),
            1);
}

}  // namespace
}  // namespace engine::test
