// Positioned sound in a running world on the null device: the listener's pose and motion
// taken from its transform every frame, gains reaching the mix, Doppler from moving
// transforms, and the soldier's footstep and voice sources.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio_test_support.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"

namespace engine::test {
namespace {

// Checks what a listener hears from placed sources: loudness, pan and pitch, read from mixed
// samples and from how fast clip time runs. Tests put sources around a camera that carries the
// listener, move transforms, step the world so the audio system picks up the new poses, then pull
// a frame with Mix or compare time() across steps. Expected levels are the clip level times
// volume, blend, roll-off and pan, where a sound dead ahead reaches each ear at kHalfPower.
// Stepping moves clip time by itself, so the pitch tests mix nothing.
constexpr float kHalfPower = 0.70710678f;
constexpr double kFrame = 1.0 / 60;

class SpatialWorld : public AudioWorld {
 protected:
  // The base SetUp has to run first, because it adds the audio system that the listener and the
  // sources work with. The camera stays at the origin looking along +z until a test moves it.
  void SetUp() override {
    AudioWorld::SetUp();
    camera = GameObject::Create("Main Camera");
    camera->AddComponent<AudioListener>();
  }
  // With these distances the gain is 1 - (d - 1) / 8, held between 0 and 1: full up to 1 m, half
  // at 5 m, silent from 9 m. The tests' expected numbers rest on them.
  AudioSource* Positioned(const char* name, Vector3 at, std::shared_ptr<AudioClip> clip) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->spatialBlend = 1.0f;
    s->rolloffMode = AudioRolloffMode::Linear;
    s->minDistance = 1.0f;
    s->maxDistance = 9.0f;
    return s;
  }
  // Steps frames, moving the source and the listener by their velocities before each one.
  void Move(AudioSource* s, Vector3 sourceVelocity, Vector3 listenerVelocity, int frames) {
    for (int i = 0; i < frames; ++i) {
      Transform* st = s->transform();
      // Positions change before the step, so that frame sees a displacement of velocity times
      // kFrame; 30 m/s shows up as 0.5 m.
      st->SetPosition(st->position() + sourceVelocity * static_cast<float>(kFrame));
      Transform* lt = camera->transform();
      lt->SetPosition(lt->position() + listenerVelocity * static_cast<float>(kFrame));
      world.Step(kFrame);
    }
  }
  // The speed the main voice plays at over frames frames of steady motion.
  float PlayRate(AudioSource* s, Vector3 sourceVelocity, Vector3 listenerVelocity, int frames) {
    // time() counts clip seconds, so its growth over real seconds is the effective pitch: 0.18 s
    // of clip in 12 frames (0.2 s) gives 0.9. The clip must not end or loop in between.
    const float before = s->time();
    Move(s, sourceVelocity, listenerVelocity, frames);
    return (s->time() - before) / static_cast<float>(frames * kFrame);
  }

  GameObject* camera = nullptr;
};

TEST_F(SpatialWorld, ListenerMovesAndTurnsAndTheGainsFollow) {
  AudioSource* steps =
      Positioned("Soldier", {0, 0, 5}, ConstantClip(0.5f, 5.0f, Mixer::kDefaultSampleRate));
  steps->Play();
  // Ahead, half way between min and max: half volume, centred, at once.
  std::vector<float> out = Mix(1);
  EXPECT_NEAR(out[0], 0.25f * kHalfPower, 1e-6f);
  EXPECT_NEAR(out[1], 0.25f * kHalfPower, 1e-6f);

  camera->transform()->SetPosition({0, 0, 4.5f});  // closer: inside minDistance after a frame
  world.Step(kFrame);
  EXPECT_NEAR(Mix(1)[0], 0.5f * kHalfPower, 1e-6f);

  camera->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x: the soldier is left
  world.Step(kFrame);
  out = Mix(1);
  // The soldier is now 0.5 m away on the left, so the whole 0.5 lands in one ear without the
  // centre factor.
  EXPECT_NEAR(out[0], 0.5f, 1e-5f);
  EXPECT_NEAR(out[1], 0.0f, 1e-5f);
  camera->transform()->SetRotation(Quaternion::Euler(0, -90, 0));
  world.Step(kFrame);
  out = Mix(1);
  EXPECT_NEAR(out[0], 0.0f, 1e-5f);
  EXPECT_NEAR(out[1], 0.5f, 1e-5f);
  camera->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // turned away: behind
  world.Step(kFrame);
  // A sound straight behind is still centred but is expected at 0.75 of its level in front.
  EXPECT_NEAR(Mix(1)[0], 0.5f * 0.75f * kHalfPower, 1e-5f);

  camera->transform()->SetPosition({0, 0, -10});  // out of range
  world.Step(kFrame);
  out = Mix(1);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[1], 0.0f);
  // Silence by distance does not end the sound: it still counts as playing and is merely virtual,
  // so it can be heard again when the listener returns.
  EXPECT_TRUE(steps->isPlaying());
  EXPECT_TRUE(steps->isVirtual());
}

TEST_F(SpatialWorld, ParentedListenerIsHeardFromItsWorldPose) {
  // A camera on a rig: the rig moves and turns, the ears go with it.
  GameObject* rig = GameObject::Create("Rig");
  camera->transform()->SetParent(rig->transform(), false);
  camera->transform()->SetLocalPosition({0, 0, 2});
  AudioSource* s =
      Positioned("Radio", {3, 0, 2}, ConstantClip(0.5f, 5.0f, Mixer::kDefaultSampleRate));
  s->Play();
  // The ears are at (0, 0, 2), so the radio is 3 m off with gain 1 - 2 / 8 = 0.75, giving 0.375 in
  // the right ear.
  EXPECT_NEAR(Mix(1)[1], 0.5f * (1 - 2.0f / 8), 1e-5f);         // 3 m to the right
  rig->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // ears now at (0, 0, -2), facing -z
  world.Step(kFrame);
  const std::vector<float> out = Mix(1);
  // The offset from the ears at (0, 0, -2) to the radio at (3, 0, 2) is (3, 0, 4), 5 m long, so
  // the roll-off is 1 - 4 / 8 = 0.5.
  const float d = Vector3{3, 0, 4}.magnitude();
  // Pan gains come from the engine's own function, with the offset as the source position and the
  // turned axes written out by hand. This checks that the world pose is used, not the pan law
  // itself.
  const StereoGain g =
      PanGains(Vector3{3, 0, 4}, ListenerPose{true, {}, Vector3::left, Vector3::back});
  EXPECT_NEAR(out[0], 0.5f * (1 - (d - 1) / 8) * g.left, 1e-5f);
  EXPECT_NEAR(out[1], 0.5f * (1 - (d - 1) / 8) * g.right, 1e-5f);
  EXPECT_GT(out[0], out[1]);  // right of the old view is left of the new one
}

TEST_F(SpatialWorld, NoListenerSilencesPositionedSoundButNotFlat) {
  AudioSource* steps =
      Positioned("Soldier", {0, 0, 5}, ConstantClip(0.5f, 5.0f, Mixer::kDefaultSampleRate));
  steps->spatialBlend = 0.5f;
  steps->Play();
  camera->SetActive(false);
  world.Step(kFrame);
  // Half of the 0.5 clip goes through the flat path, which needs no listener: 0.25 in each ear.
  EXPECT_NEAR(Mix(1)[0], 0.25f, 1e-6f);  // the flat half only
  camera->SetActive(true);
  world.Step(kFrame);
  // The positioned half returns with clip 0.5, blend 0.5 and roll-off 0.5 at 5 m, times the centre
  // factor: about 0.088 on top of the flat 0.25.
  EXPECT_NEAR(Mix(1)[0], 0.25f + 0.5f * 0.5f * 0.5f * kHalfPower, 1e-6f);
}

TEST_F(SpatialWorld, PositionedStereoClipIsFoldedToMonoBeforePanning) {
  std::vector<float> frames;
  for (int i = 0; i < 48000; ++i) frames.insert(frames.end(), {0.4f, 0.2f});
  auto stereo = AudioClip::FromSamples("stereo", frames, 2, Mixer::kDefaultSampleRate);
  AudioSource* s = Positioned("Jeep", {1, 0, 0}, stereo);  // hard right, inside minDistance
  struct Case {
    float blend, left, right;
  };
  // Folding averages the channels, (0.4 + 0.2) / 2 = 0.3, and hard right puts that in the right
  // ear alone. At blend 0.5 the left ear keeps half of 0.4, while the right gets half of 0.2 plus
  // half of 0.3.
  for (const Case c : {Case{0.0f, 0.4f, 0.2f}, {1.0f, 0.0f, 0.3f}, {0.5f, 0.2f, 0.1f + 0.15f}}) {
    s->spatialBlend = c.blend;
    // Played again for each case with no step between, so the new blend has to be in the gains
    // from the first frame.
    s->Play();
    const std::vector<float> out = Mix(1);
    EXPECT_NEAR(out[0], c.left, 1e-6f) << c.blend;
    EXPECT_NEAR(out[1], c.right, 1e-6f) << c.blend;
  }
}

// One steady motion to measure. In the runs below the two transforms never pass each other within
// the 42 frames, so approaching stays approaching; the fastest closes 28 of the 50 metres.
struct DopplerRun {
  const char* label;
  float level;
  float sourceSpeed;    // along z; the source starts 50 m ahead, so negative approaches
  float listenerSpeed;  // along z; positive approaches
  float blend;
};

class DopplerWorld : public SpatialWorld, public ::testing::WithParamInterface<DopplerRun> {};

TEST_P(DopplerWorld, PitchFollowsTheRelativeMotionOfTheTransforms) {
  const DopplerRun& r = GetParam();
  AudioSource* horn =
      Positioned("Jet", {0, 0, 50}, ConstantClip(0.5f, 10.0f, Mixer::kDefaultSampleRate));
  // At the 9 m set by Positioned the jet would be silent from the start; 500 m keeps it in range
  // for the whole run.
  horn->maxDistance = 500.0f;
  horn->dopplerLevel = r.level;
  horn->spatialBlend = r.blend;
  horn->pitch = 0.9f;
  horn->Play();
  const Vector3 vs{0, 0, r.sourceSpeed}, vl{0, 0, r.listenerSpeed};
  Move(horn, vs, vl, 30);  // let the measured velocities settle
  const float c = kSpeedOfSound;
  // Speeds along +z raise the pitch for the listener and lower it for the source. A listener
  // chasing at the source's own 15 m/s gives a ratio of exactly 1.
  const float ratio = (c + r.listenerSpeed) / (c + r.sourceSpeed);
  // Level and blend scale the departure from 1, not the ratio itself, so a level or blend of 0
  // leaves the plain 0.9 and a level of 2 doubles the shift.
  const float expected = 0.9f * (1.0f + r.level * r.blend * (ratio - 1.0f));
  EXPECT_NEAR(PlayRate(horn, vs, vl, 12), expected, 1.5e-3f) << r.label;
}

// Labels become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Motion, DopplerWorld,
                         ::testing::Values(DopplerRun{"approaching", 1, -20, 0, 1},
                                           DopplerRun{"receding", 1, 20, 0, 1},
                                           DopplerRun{"approaching_level_2", 2, -20, 0, 1},
                                           DopplerRun{"receding_level_half", 0.5f, 20, 0, 1},
                                           DopplerRun{"level_0", 0, -40, 0, 1},
                                           DopplerRun{"listener_approaching", 1, 0, 25, 1},
                                           DopplerRun{"listener_chasing_source", 1, 15, 15, 1},
                                           DopplerRun{"flat_sound", 1, -40, 0, 0},
                                           DopplerRun{"half_flat", 1, -30, 0, 0.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SpatialWorld, DopplerSettlesWhenMotionStopsAndIgnoresTeleports) {
  AudioSource* horn =
      Positioned("Jet", {0, 0, 50}, ConstantClip(0.5f, 10.0f, Mixer::kDefaultSampleRate));
  horn->maxDistance = 500.0f;
  horn->Play();
  Move(horn, {0, 0, -30}, {}, 30);
  EXPECT_GT(PlayRate(horn, {0, 0, -30}, {}, 6), 1.05f);
  Move(horn, {}, {}, 40);
  EXPECT_NEAR(PlayRate(horn, {}, {}, 6), 1.0f, 1e-3f);
  // The jet has come from 50 m to 32 m, so this is a 27 m jump in one frame. Read as motion it
  // would be 1620 m/s; the pitch must stay at 1 instead.
  horn->transform()->SetPosition({0, 0, 5});  // respawned close by
  world.Step(kFrame);
  EXPECT_NEAR(PlayRate(horn, {}, {}, 6), 1.0f, 1e-3f);
}

TEST_F(SpatialWorld, SwitchingListenersStartsTheNewOneAtRest) {
  AudioSource* horn =
      Positioned("Jet", {0, 0, 50}, ConstantClip(0.5f, 10.0f, Mixer::kDefaultSampleRate));
  horn->maxDistance = 500.0f;
  horn->Play();
  Move(horn, {}, {0, 0, 40}, 30);
  EXPECT_GT(PlayRate(horn, {}, {0, 0, 40}, 6), 1.1f);
  GameObject* other = GameObject::Create("Other Camera");
  other->transform()->SetPosition({0, 0, -200});
  // The old listener goes off before the new one is added, so one is enabled at a time. The point
  // of hearing jumps 224 m, from z = 24 to z = -200, and that must not count as speed.
  camera->SetActive(false);
  other->AddComponent<AudioListener>();
  world.Step(kFrame);
  EXPECT_NEAR(PlayRate(horn, {}, {}, 6), 1.0f, 1e-3f);
}

TEST_F(SpatialWorld, TwoEnabledListenersAreReportedOnce) {
  GameObject* second = GameObject::Create("Second Camera");
  second->AddComponent<AudioListener>();
  for (int i = 0; i < 5; ++i) world.Step(kFrame);
  // Counts matching lines afresh on each call. The log was cleared in SetUp, so the number covers
  // this test alone.
  const auto said = [] {
    return std::count_if(Log::Lines().begin(), Log::Lines().end(), [](const std::string& l) {
      return l.find("2 audio listeners are enabled; sound is heard from 'Main Camera' only") !=
             std::string::npos;
    });
  };
  EXPECT_EQ(said(), 1);
  second->SetActive(false);
  // This step lets a frame pass with a single listener, which is what makes the next double a new
  // event.
  world.Step(kFrame);
  second->SetActive(true);
  world.Step(kFrame);
  EXPECT_EQ(said(), 2);  // told again once it happens again
}

// The soldier's two sources as it sets them up: fully positioned, Doppler off, effects
// bypassed, linear roll-off to 10 m, not playing on creation.
class SoldierSources : public SpatialWorld {
 protected:
  // Both sources sit on one object, so moving the soldier moves footsteps and voice together. The
  // base SetUp must come first for the audio system and the camera.
  void SetUp() override {
    SpatialWorld::SetUp();
    soldier = GameObject::Create("Soldier");
    soldier->transform()->SetPosition({0, 0, 5.5f});
    footsteps = AddSource(0.5f);
    voice = AddSource(0.7f);
  }
  // minDistance is left at its default; the fade test's numbers hold with it at 1 m.
  AudioSource* AddSource(float volume) {
    auto* s = soldier->AddComponent<AudioSource>();
    s->spatialBlend = 1.0f;
    s->volume = volume;
    s->pitch = 1.0f;
    s->dopplerLevel = 0.0f;
    s->bypassEffects = s->bypassListenerEffects = s->bypassReverbZones = true;
    s->maxDistance = 10.0f;
    s->rolloffMode = AudioRolloffMode::Linear;
    s->playOnAwake = false;
    return s;
  }
  GameObject* soldier = nullptr;
  AudioSource* footsteps = nullptr;
  AudioSource* voice = nullptr;
};

TEST_F(SoldierSources, FootstepsFadeOutLinearlyToTenMetres) {
  auto step = ConstantClip(0.8f, 0.3f, Mixer::kDefaultSampleRate);
  struct Case {
    float distance, level;
  };
  // The level is 1 - (d - 1) / 9 between 1 m and 10 m: 8.2 m gives 1 - 7.2 / 9 = 0.2. The cases
  // below 1 m and beyond 10 m check that it is held at both ends.
  for (const Case c :
       {Case{0.5f, 1.0f}, {1.0f, 1.0f}, {5.5f, 0.5f}, {8.2f, 0.2f}, {10.0f, 0.0f}, {25.0f, 0.0f}}) {
    soldier->transform()->SetPosition({0, 0, c.distance});
    footsteps->PlayOneShot(step);
    EXPECT_NEAR(Mix(1)[1], 0.8f * 0.5f * c.level * kHalfPower, 1e-5f) << c.distance;
    // Without the stop, the 0.3 s one-shot would still sound in the next case and add to its
    // level.
    footsteps->Stop();
  }
}

TEST_F(SoldierSources, VoiceKeepsItsPitchWhileTheSoldierRuns) {
  voice->clip = ConstantClip(0.5f, 5.0f, Mixer::kDefaultSampleRate);
  voice->pitch = 0.97f;
  voice->Play();
  Move(voice, {0, 0, -6}, {}, 30);  // running at the listener
  EXPECT_NEAR(PlayRate(voice, {0, 0, -6}, {}, 12), 0.97f, 1e-3f);
  // Runs past into silence and keeps time there.
  Move(voice, {0, 0, -6}, {}, 150);
  // After 192 frames at 6 m/s the soldier has gone 19.2 m, from 5.5 to -13.7, which is past the 10
  // m range.
  EXPECT_TRUE(voice->isVirtual());
  // The count is 30 + 12 + 150 frames, about 3.1 s of the 5 s clip, so the voice has not run out.
  EXPECT_NEAR(voice->time(), 0.97f * 192 * kFrame, 1e-3f);
}

TEST_F(SoldierSources, BypassSettingsAreKeptAndChangeNothingHeard) {
  voice->clip = ConstantClip(0.5f, 5.0f, Mixer::kDefaultSampleRate);
  voice->Play();
  const std::vector<float> bypassed = Mix(1);
  voice->bypassEffects = voice->bypassListenerEffects = voice->bypassReverbZones = false;
  voice->Play();
  // Exact equality also shows that the second Play replaced the first voice; two together would be
  // twice as loud.
  EXPECT_EQ(Mix(1), bypassed);
  EXPECT_FALSE(voice->GetField("bypassEffects").b);
  voice->bypassReverbZones = true;
  EXPECT_TRUE(voice->GetField("bypassReverbZones").b);
  EXPECT_TRUE(footsteps->GetField("bypassListenerEffects").b);
  EXPECT_DOUBLE_EQ(footsteps->GetField("dopplerLevel").f, 0.0);
}

}  // namespace
}  // namespace engine::test
