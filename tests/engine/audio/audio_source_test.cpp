// AudioSource and AudioListener in a world whose audio system runs on the null device: voices
// move on with each frame's unscaled time and no sound is made.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "audio_test_support.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine::test {
namespace {

class AudioSourceTest : public AudioWorld {
 protected:
  // The clip is assigned after the component has been added, so the source stays silent until a
  // test starts it.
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
  // The tolerance is one frame at 60 frames a second, since the position moves on in frame steps.
  EXPECT_NEAR(s->time(), 0.45f, 1.0f / 60);
  Run(0.1);
  EXPECT_FALSE(s->isPlaying());
  // A voice that runs out is removed from the mixer and the source's time goes back to 0 rather
  // than staying at the clip length.
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PitchTwoHalvesThePlayTime) {
  auto clip = ConstantClip(0.5f, 1.0f);
  AudioSource* normal = MakeSource(clip);
  AudioSource* fast = MakeSource(clip);
  // At pitch 2 the 1 s clip is used up in 0.5 s: still sounding at 0.45 s, over at 0.55 s. The
  // normal source shares the clip and lasts until the check at 1.05 s.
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
  // The time scale is static state, so it is put back before the test ends to keep it out of later
  // tests.
  Time::SetTimeScale(1.0f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainVoice) {
  // Both clips use the mixer's own rate, so no rate conversion gets in the way of the exact level
  // checked below.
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
  // Play replaced the main voice instead of adding one: one main voice plus three one-shots. By
  // 0.25 s the first two one-shots have passed their 0.2 s, which leaves two voices.
  EXPECT_EQ(audio->mixer().voiceCount(), 4u);
  Run(0.15);  // the first two shots are done, the third goes on
  EXPECT_EQ(audio->mixer().voiceCount(), 2u);
}

TEST_F(AudioSourceTest, OneShotsAloneKeepTheSourcePlaying) {
  AudioSource* s = MakeSource();
  auto click = ConstantClip(0.5f, 0.2f);
  s->PlayOneShot(click);
  // The first click ends at 0.2 s and the second, started at 0.1 s, at 0.3 s. The checks at 0.25 s
  // and 0.35 s fall on either side of the second end.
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
  // The position is read after Pause, so the comparison a second later shows that nothing moved in
  // between. Resuming from 0.25 s, the clip is at 0.75 s after the next run and past its end after
  // the last one.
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
  // Stop ends the one-shots along with the main voice. Both clips still had half a second left, so
  // neither could have finished by itself.
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->mixer().voiceCount(), 0u);
  s->Play();
  Run(0.5);
  s->Play();  // from the start again
  EXPECT_LT(s->time(), 0.01f);
  // This leaves 0.1 s of the clip, so the 0.15 s run below reaches the end.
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
  // Five passes fit into the second that has run, and time() reports the position within the
  // current pass, not the total.
  EXPECT_LT(s->time(), 0.2f);
  s->loop = false;  // applied with the next frame: plays out the current pass
  // Whatever is left of the current pass is at most 0.2 s, so 0.25 s also covers the frame in
  // which the setting takes effect.
  Run(0.25);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisablingStops) {
  GameObject* go = GameObject::Create("Ambience");
  // The object is inactive while the source is set up. On an active one, enabling would come
  // before the clip and loop were in place.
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
  // Both clips last 5 s, so an empty mixer after one frame can come only from the destruction. The
  // source pointer must not be used after the step.
  Destroy(s->gameObject());
  world.Step(1.0 / 60);
  EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, MuteAndVolumeShapeTheMixButNotTheTime) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 1.0f, Mixer::kDefaultSampleRate));
  s->volume = 0.5f;
  s->Play();
  // A volume set before Play applies from the first sample without a frame in between: 0.5 * 0.5 =
  // 0.25.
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
  // The master volume reaches the mix at once, with no world step needed, unlike the source's own
  // fields: 0.8 * 0.5 = 0.4.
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
  // The pause lasts twice the clip length, so the source could not still be playing afterwards if
  // its voice had moved on.
  Run(1.0);
  AudioListener::SetPause(false);
  EXPECT_TRUE(s->isPlaying());
  Run(0.55);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, FieldsAndOperationsByName) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 1.0f));
  // This clip replaces the first because it has a known name, which is what the "clip" field
  // returns as text.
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
  // With play on awake switched off the copy does not start by itself, so if it were playing
  // below, the state would have come from the original.
  s->playOnAwake = false;
  s->spatialBlend = 1.0f;
  s->maxDistance = 10.0f;
  s->Play();
  GameObject* copy = Instantiate(s->gameObject());
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->maxDistance, 10.0f);
  // The copy points to the same clip object; the sample data is shared, not duplicated.
  EXPECT_EQ(c->clip, s->clip);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedStartsOnTime) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 0.25f));
  s->PlayDelayed(0.5f);
  Run(0.45);
  EXPECT_TRUE(s->isPlaying());  // waiting counts as playing
  EXPECT_EQ(s->time(), 0.0f);
  Run(0.1);  // 0.55 s in: 0.05 s of the clip heard
  // A tolerance of 1 ms is far tighter than a frame of about 17 ms, so a start that is one frame
  // late would fail.
  EXPECT_NEAR(s->time(), 0.05f, 1e-3f);
  Run(0.15);
  EXPECT_TRUE(s->isPlaying());
  Run(0.05);  // 0.75 s: the delay and the clip are over
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedWaitsInRealTimeAndRestartsLikePlay) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 1.0f));
  s->Play();
  Run(0.2);
  s->PlayDelayed(0.25f);  // replaces the playing voice
  // A voice waiting for its start already counts in the mixer, and the one it replaced is gone.
  EXPECT_EQ(audio->mixer().voiceCount(), 1u);
  EXPECT_EQ(s->time(), 0.0f);
  Time::SetTimeScale(0.001f);  // a paused game: sound time goes on
  Run(0.35);
  Time::SetTimeScale(1.0f);
  // Of the 0.35 s run, 0.25 s went to the delay, which leaves 0.1 s of the clip.
  EXPECT_NEAR(s->time(), 0.1f, 1e-3f);
  s->PlayDelayed(-2.0f);  // no wait
  Run(0.1);
  EXPECT_NEAR(s->time(), 0.1f, 1e-3f);
  // The call by name replaces the playing voice as well. Its delay of 0.5 s is longer than the 0.4
  // s run, so the time still reads 0.
  EXPECT_TRUE(s->Call("PlayDelayed", 0.5f));
  Run(0.4);
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayScheduledStartsTogetherOnTheSoundClock) {
  auto clip = ConstantClip(0.5f, 1.0f);
  AudioSource* a = MakeSource(clip);
  AudioSource* b = MakeSource(clip);
  Run(0.3);
  // The start is a point on the sound clock, 0.3 + 0.5 = 0.8 s, not a delay. The two sources are
  // scheduled 0.2 s apart and must still begin together.
  const double start = audio->dspTime() + 0.5;
  EXPECT_NEAR(audio->dspTime(), 0.3, 1e-6);  // frames are float seconds
  a->PlayScheduled(start);
  Run(0.2);
  b->PlayScheduled(start);
  Run(0.25);
  // The clock stands at 0.75 s here, just before the start. The next 0.1 s takes it to 0.85 s, so
  // both have played 0.05 s.
  EXPECT_EQ(a->time(), 0.0f);
  Run(0.1);
  EXPECT_NEAR(a->time(), 0.05f, 1e-3f);
  EXPECT_FLOAT_EQ(a->time(), b->time());
  AudioSource* late = MakeSource(clip);
  late->PlayScheduled(0.0);  // already passed: at once
  Run(0.1);
  EXPECT_NEAR(late->time(), 0.1f, 1e-3f);
}

TEST_F(AudioSourceTest, TimeSamplesCountClipFrames) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 1.0f, 8000));
  EXPECT_EQ(s->timeSamples(), 0);
  s->Play();
  Run(0.25);
  // A quarter of a second at 8000 Hz is 2000 clip frames; the margin of 2 takes up rounding in the
  // frame times.
  EXPECT_NEAR(s->timeSamples(), 2000, 2);
  s->SetTimeSamples(6000);
  // The new position can be read back at once, without a frame in between, and time() agrees: 6000
  // / 8000 = 0.75 s.
  EXPECT_EQ(s->timeSamples(), 6000);
  EXPECT_FLOAT_EQ(s->time(), 0.75f);
  EXPECT_EQ(s->GetField("timeSamples").i, 6000);
  s->SetTimeSamples(-5);
  EXPECT_EQ(s->timeSamples(), 0);
  s->SetTimeSamples(900000);  // past the end: finishes with the next frame
  Run(1.0 / 60);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->timeSamples(), 0);
}

TEST_F(AudioSourceTest, VirtualWhilePlayingUnheard) {
  AudioSource* s = MakeSource(ConstantClip(0.5f, 2.0f));
  EXPECT_FALSE(s->isVirtual());  // not playing
  s->Play();
  EXPECT_FALSE(s->isVirtual());
  s->volume = 0.0f;
  world.Step(1.0 / 60);
  EXPECT_TRUE(s->isVirtual());
  EXPECT_TRUE(s->GetField("isVirtual").b);
  s->volume = 1.0f;
  s->spatialBlend = 1.0f;  // positioned, with no listener in the scene
  world.Step(1.0 / 60);
  EXPECT_TRUE(s->isVirtual());
  // A blend of 0.9 leaves a tenth of the sound flat. That part needs no listener, so the source is
  // heard again.
  s->spatialBlend = 0.9f;
  world.Step(1.0 / 60);
  EXPECT_FALSE(s->isVirtual());
  s->Pause();
  EXPECT_FALSE(s->isVirtual());
}

class ClipAtPointTest : public AudioSourceTest {
 protected:
  // Positioned sound is silent without a listener, so these tests add one. It stays at the origin,
  // which makes positive x the right-hand side. The base setup has to run first.
  void SetUp() override {
    AudioSourceTest::SetUp();
    GameObject::Create("Main Camera")->AddComponent<AudioListener>();
  }
};

TEST_F(ClipAtPointTest, PlaysPositionedAndRemovesItsObjectAfterTheClip) {
  auto boom = ConstantClip(0.5f, 0.3f, Mixer::kDefaultSampleRate);
  AudioSource* s = AudioSource::PlayClipAtPoint(boom, {5, 0, 0}, 0.8f);
  ASSERT_NE(s, nullptr);
  // The Ref turns false once its object is destroyed, so it can be tested after the clip has
  // ended, when the raw source pointer no longer can.
  Ref<GameObject> object(s->gameObject());
  EXPECT_EQ(object->name, "One shot audio");
  EXPECT_EQ(object->transform()->position(), (Vector3{5, 0, 0}));
  EXPECT_EQ(s->clip, boom);
  EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
  EXPECT_TRUE(s->isPlaying());
  // Hard right, 5 m on the default logarithmic roll-off.
  const std::vector<float> out = Mix(1);
  EXPECT_NEAR(out[0], 0.0f, 1e-6f);
  // Clip level 0.5, times volume 0.8, times a roll-off of 1 / 5 = 0.2, gives 0.08 in the right
  // ear.
  EXPECT_NEAR(out[1], 0.5f * 0.8f * 0.2f, 1e-6f);
  Run(0.25);
  EXPECT_TRUE(object);
  EXPECT_EQ(GameObject::Find("One shot audio"), object.get());
  // This brings the total to 0.35 s, past the 0.3 s clip. The object, its voice and its entry in
  // Sounding() must then be gone.
  Run(0.1);
  EXPECT_FALSE(object);
  EXPECT_EQ(audio->mixer().voiceCount(), 0u);
  EXPECT_TRUE(AudioSource::Sounding().empty());
}

TEST_F(ClipAtPointTest, OverlappingShotsEachCleanUpAndStopRemovesAtOnce) {
  auto shortShot = ConstantClip(0.5f, 0.1f), longShot = ConstantClip(0.5f, 0.5f);
  Ref<GameObject> a(AudioSource::PlayClipAtPoint(shortShot, {1, 0, 0})->gameObject());
  AudioSource* b = AudioSource::PlayClipAtPoint(longShot, {2, 0, 0});
  // The reference is taken before Stop, because the step after it destroys the object and leaves b
  // dangling.
  Ref<GameObject> bObject(b->gameObject());
  Ref<GameObject> c(AudioSource::PlayClipAtPoint(longShot, {3, 0, 0})->gameObject());
  Run(0.15);
  EXPECT_FALSE(a);
  EXPECT_TRUE(bObject);
  // Stopping a temporary source early removes its object with the next frame, although most of its
  // 0.5 s clip was still to come. The third shot uses the same clip and must not be affected.
  b->Stop();
  world.Step(1.0 / 60);
  EXPECT_FALSE(bObject);
  EXPECT_TRUE(c);
  Run(0.4);
  EXPECT_FALSE(c);
}

TEST_F(ClipAtPointTest, NothingToPlayLeavesNothingBehind) {
  EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, Vector3::zero), nullptr);
  EXPECT_TRUE(Log::Contains("PlayClipAtPoint was called with no clip"));
  // A clip without samples is treated like no clip: the result is null and no object is left in
  // the scene.
  EXPECT_EQ(
      AudioSource::PlayClipAtPoint(AudioClip::FromSamples("empty", {}, 1, 1000), Vector3::zero),
      nullptr);
  world.Step(1.0 / 60);
  EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(AudioSourceTest, TemplateCopyOfATemporarySourceIsAnOrdinaryOne) {
  AudioSource* s = AudioSource::PlayClipAtPoint(ConstantClip(0.5f, 0.1f), Vector3::zero);
  ASSERT_NE(s, nullptr);
  GameObject* copy = Instantiate(s->gameObject());
  auto* c = copy->GetComponent<AudioSource>();
  // The copy gets a clip of its own and is played to its end, the point at which a temporary
  // source would remove its object. The run also outlasts the original, so s must not be used
  // after it.
  c->clip = ConstantClip(0.5f, 0.1f);
  c->Play();
  Run(0.2);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(copy->GetComponent<AudioSource>(), c);  // still alive: only the original goes
}

TEST(AudioWithoutSystem, SourcesStaySilentWithOneLogLine) {
  Log::SetEcho(false);
  // A bare World is used instead of the audio fixture, so no audio system is there to take the
  // voices.
  World world;
  GameObject* go = GameObject::Create("Lonely");
  auto* s = go->AddComponent<AudioSource>();
  s->clip = ConstantClip(0.5f, 1.0f);
  Log::Clear();
  s->Play();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioSource::PlayClipAtPoint(s->clip, Vector3::zero), nullptr);
  world.Step(1.0 / 60);
  EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
  // Told once per process, so this may have been said by an earlier test already.
  EXPECT_LE(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                          [](const std::string& l) {
                            // Two Play calls and one PlayClipAtPoint meet the same condition, yet
                            // at most one line may come out of them.
                            return l.find("no audio system") != std::string::npos;
                          }),
            1);
}

}  // namespace
}  // namespace engine::test
