// Positioned sound: distance roll-off, left/right balance, spatial blend, and the listener
// seen through the audio system.
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_spatial.h"
#include "engine/core/gameobject.h"
#include "engine/core/transform.h"

namespace engine::test {
namespace {

struct RolloffCase {
  AudioRolloffMode mode;
  float distance;
  float expected;
};

TEST(DistanceAttenuation, FollowsTheRolloffBetweenMinAndMax) {
  const RolloffCase cases[] = {
      {AudioRolloffMode::Linear, 0.0f, 1.0f},       {AudioRolloffMode::Linear, 2.0f, 1.0f},
      {AudioRolloffMode::Linear, 6.0f, 0.5f},       {AudioRolloffMode::Linear, 9.0f, 0.125f},
      {AudioRolloffMode::Linear, 10.0f, 0.0f},      {AudioRolloffMode::Linear, 50.0f, 0.0f},
      {AudioRolloffMode::Logarithmic, 1.0f, 1.0f},  {AudioRolloffMode::Logarithmic, 4.0f, 0.5f},
      {AudioRolloffMode::Logarithmic, 8.0f, 0.25f}, {AudioRolloffMode::Logarithmic, 80.0f, 0.2f},
  };
  for (const RolloffCase& c : cases) {
    SpatialSettings s{1.0f, 2.0f, 10.0f, c.mode};
    EXPECT_NEAR(DistanceAttenuation(s, c.distance), c.expected, 1e-6f)
        << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

TEST(SpatialGain, BalancesTowardsTheSideTheSoundIsOn) {
  ListenerPose ear{true, Vector3::zero, Vector3::right};
  SpatialSettings s{1.0f, 1.0f, 100.0f, AudioRolloffMode::Linear};
  const StereoGain right = SpatialGain(s, {1, 0, 0}, ear);
  EXPECT_FLOAT_EQ(right.right, 1.0f);
  EXPECT_LT(right.left, 0.5f);
  EXPECT_GT(right.left, 0.0f);
  const StereoGain left = SpatialGain(s, {-1, 0, 0}, ear);
  EXPECT_FLOAT_EQ(left.left, right.right);
  EXPECT_FLOAT_EQ(left.right, right.left);
  const StereoGain ahead = SpatialGain(s, {0, 0, 1}, ear);
  EXPECT_FLOAT_EQ(ahead.left, 1.0f);
  EXPECT_FLOAT_EQ(ahead.right, 1.0f);
  // Turned around, the same point lands in the other ear.
  ListenerPose turned{true, Vector3::zero, Vector3::left};
  EXPECT_FLOAT_EQ(SpatialGain(s, {1, 0, 0}, turned).left, 1.0f);
}

TEST(SpatialGain, BlendMixesFlatAndPositioned) {
  ListenerPose ear{true, Vector3::zero, Vector3::right};
  SpatialSettings s{0.0f, 1.0f, 10.0f, AudioRolloffMode::Linear};
  const Vector3 far{0, 0, 50};  // beyond the maximum distance
  for (auto [blend, expected] : {std::pair{0.0f, 1.0f}, {0.25f, 0.75f}, {1.0f, 0.0f}}) {
    s.spatialBlend = blend;
    const StereoGain g = SpatialGain(s, far, ear);
    EXPECT_FLOAT_EQ(g.left, expected) << blend;
    EXPECT_FLOAT_EQ(g.right, expected) << blend;
  }
  // Without a listener only the flat part is heard.
  s.spatialBlend = 0.25f;
  EXPECT_FLOAT_EQ(SpatialGain(s, Vector3::zero, ListenerPose{}).left, 0.75f);
}

class SpatialWorld : public AudioWorld {};

TEST_F(SpatialWorld, SourcesAreHeardFromTheListenerAndFollowItsMoves) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<AudioListener>();
  GameObject* soldier = GameObject::Create("Soldier");
  soldier->transform()->SetPosition({0, 0, 5});
  auto* steps = soldier->AddComponent<AudioSource>();
  steps->clip = ConstantClip(0.5f, 5.0f, Mixer::kDefaultSampleRate);
  steps->spatialBlend = 1.0f;
  steps->rolloffMode = AudioRolloffMode::Linear;
  steps->minDistance = 1.0f;
  steps->maxDistance = 9.0f;
  steps->Play();
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.25f);  // halfway between min and max, at once

  cam->transform()->SetPosition({0, 0, -10});  // out of range
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
  EXPECT_TRUE(steps->isPlaying());

  cam->SetActive(false);  // no listener: positioned sound is not heard
  cam->transform()->SetPosition({0, 0, 5});
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
  cam->SetActive(true);
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f);
}

}  // namespace
}  // namespace engine::test
