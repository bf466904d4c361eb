// The spatial model on its own: roll-off curves, equal-power pan, the spatial blend, Doppler
// and the motion tracker that feeds it.
#include "engine/audio/audio_spatial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::test {
namespace {

constexpr float kHalfPower = 0.70710678f;  // each ear of a centred equal-power pan
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct RolloffCase {
  AudioRolloffMode mode;
  float minDistance, maxDistance, distance;
  float expected;
};

TEST(DistanceAttenuation, CurvesAtExactDistances) {
  using enum AudioRolloffMode;
  const RolloffCase cases[] = {
      // Linear: full inside minDistance, a straight line to zero at maxDistance, silent past.
      {Linear, 2, 10, 0, 1.0f},
      {Linear, 2, 10, 2, 1.0f},
      {Linear, 2, 10, 4, 0.75f},
      {Linear, 2, 10, 6, 0.5f},
      {Linear, 2, 10, 9, 0.125f},
      {Linear, 2, 10, 10, 0.0f},
      {Linear, 2, 10, 50, 0.0f},
      // The soldier's sources: default minimum, maximum 10.
      {Linear, 1, 10, 5.5f, 0.5f},
      {Linear, 1, 10, 10.5f, 0.0f},
      // No room between min and max: a step.
      {Linear, 5, 5, 5, 1.0f},
      {Linear, 5, 5, 5.01f, 0.0f},
      {Linear, 5, 3, 4, 1.0f},
      // Logarithmic: minDistance / distance, held from maxDistance on.
      {Logarithmic, 2, 10, 1, 1.0f},
      {Logarithmic, 2, 10, 2, 1.0f},
      {Logarithmic, 2, 10, 4, 0.5f},
      {Logarithmic, 2, 10, 8, 0.25f},
      {Logarithmic, 2, 10, 10, 0.2f},
      {Logarithmic, 2, 10, 80, 0.2f},
      {Logarithmic, 1, 500, 3, 1.0f / 3},
      {Logarithmic, 1, 500, 1000, 1.0f / 500},
      // A minimum of 0 (or below) leaves only the point itself at full volume.
      {Logarithmic, 0, 10, 0, 1.0f},
      {Logarithmic, -1, 10, 4, 0.0f},
      {Linear, 0, 10, 5, 0.5f},
  };
  for (const RolloffCase& c : cases) {
    const SpatialSettings s{1.0f, c.minDistance, c.maxDistance, c.mode};
    EXPECT_NEAR(DistanceAttenuation(s, c.distance), c.expected, 1e-6f)
        << (c.mode == Linear ? "linear" : "log") << " min " << c.minDistance << " max "
        << c.maxDistance << " at " << c.distance;
  }
}

ListenerPose EarsAtOrigin() {
  ListenerPose ear;
  ear.present = true;
  return ear;  // facing +z, right +x
}

struct PanCase {
  const char* label;
  Vector3 offset;
  float left, right;
};

TEST(PanGains, EqualPowerFromTheDirectionInTheListenersFrame) {
  const float behind = 0.75f * kHalfPower;
  const PanCase cases[] = {
      {"hard right", {4, 0, 0}, 0.0f, 1.0f},
      {"hard left", {-4, 0, 0}, 1.0f, 0.0f},
      {"centre ahead", {0, 0, 7}, kHalfPower, kHalfPower},
      {"centre above", {0, 3, 0}, kHalfPower, kHalfPower},
      {"on the listener", {0, 0, 0}, kHalfPower, kHalfPower},
      // Half way up on the right: pan 0.707, so 0.854 of the way across.
      {"right, up high",
       {2, 2, 0},
       std::cos((1 + kHalfPower) * 0.78539816f),
       std::sin((1 + kHalfPower) * 0.78539816f)},
      {"straight behind", {0, 0, -2}, behind, behind},
  };
  const ListenerPose ear = EarsAtOrigin();
  for (const PanCase& c : cases) {
    const StereoGain g = PanGains(c.offset, ear);
    EXPECT_NEAR(g.left, c.left, 1e-5f) << c.label;
    EXPECT_NEAR(g.right, c.right, 1e-5f) << c.label;
  }
}

TEST(PanGains, PowerStaysConstantInFrontAndDropsALittleBehind) {
  const ListenerPose ear = EarsAtOrigin();
  float last = -1.0f;
  for (int deg = -90; deg <= 90; deg += 15) {
    const float a = deg * 3.14159265f / 180.0f;
    const StereoGain g = PanGains({std::sin(a), 0, std::cos(a)}, ear);
    EXPECT_NEAR(g.left * g.left + g.right * g.right, 1.0f, 1e-5f) << deg;
    EXPECT_GT(g.right, last) << deg;  // sweeping left to right moves the sound across
    last = g.right;
  }
  const StereoGain front = PanGains({1, 0, 1}, ear);
  const StereoGain back = PanGains({1, 0, -1}, ear);
  EXPECT_NEAR(back.right / front.right, 1.0f - 0.25f * kHalfPower, 1e-5f);
  EXPECT_NEAR(back.left / back.right, front.left / front.right, 1e-5f);  // same side
}

TEST(PanGains, FollowsTheListenersOrientation) {
  ListenerPose turned = EarsAtOrigin();
  turned.right = Vector3::back;  // turned 90 degrees to the right: facing +x
  turned.forward = Vector3::right;
  const StereoGain g = PanGains({0, 0, 5}, turned);  // was ahead, now on the left
  EXPECT_NEAR(g.left, 1.0f, 1e-5f);
  EXPECT_NEAR(g.right, 0.0f, 1e-5f);
  const StereoGain ahead = PanGains({5, 0, 0}, turned);
  EXPECT_NEAR(ahead.left, kHalfPower, 1e-5f);
  EXPECT_NEAR(ahead.right, kHalfPower, 1e-5f);
}

TEST(SpatialMix, BlendMixesFlatAndPositioned) {
  const ListenerPose ear = EarsAtOrigin();
  SpatialSettings s{0.0f, 1.0f, 9.0f, AudioRolloffMode::Linear};
  const Vector3 right{5, 0, 0};  // hard right, half way through the roll-off
  struct BlendCase {
    float blend, flat, positionedRight;
  };
  for (const BlendCase c : {BlendCase{0.0f, 1.0f, 0.0f},
                            {0.25f, 0.75f, 0.125f},
                            {1.0f, 0.0f, 0.5f},
                            {-3.0f, 1.0f, 0.0f},
                            {4.0f, 0.0f, 0.5f},
                            {kNaN, 1.0f, 0.0f}}) {
    s.spatialBlend = c.blend;
    const SpatialMix m = ComputeSpatialMix(s, right, ear);
    EXPECT_NEAR(m.flat, c.flat, 1e-6f) << c.blend;
    EXPECT_NEAR(m.positioned.right, c.positionedRight, 1e-6f) << c.blend;
    EXPECT_NEAR(m.positioned.left, 0.0f, 1e-6f) << c.blend;
    const StereoGain mono = SpatialGain(s, right, ear);
    EXPECT_NEAR(mono.right, c.flat + c.positionedRight, 1e-6f) << c.blend;
    EXPECT_NEAR(mono.left, c.flat, 1e-6f) << c.blend;
  }
}

TEST(SpatialMix, FlatSoundIgnoresDistanceAndDirection) {
  const ListenerPose ear = EarsAtOrigin();
  const SpatialSettings flat{0.0f, 1.0f, 10.0f, AudioRolloffMode::Linear};
  for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{0, 0, 5}, Vector3{-3, 0, 0}, Vector3{0, 0, -9},
                          Vector3{400, 20, -700}}) {
    const StereoGain g = SpatialGain(flat, p, ear);
    EXPECT_FLOAT_EQ(g.left, 1.0f) << p.x << "," << p.y << "," << p.z;
    EXPECT_FLOAT_EQ(g.right, 1.0f) << p.x << "," << p.y << "," << p.z;
  }
}

TEST(SpatialMix, WithoutAListenerOnlyTheFlatPartIsHeard) {
  const SpatialSettings s{0.25f, 1.0f, 10.0f, AudioRolloffMode::Linear};
  const SpatialMix m = ComputeSpatialMix(s, Vector3::zero, ListenerPose{});
  EXPECT_FLOAT_EQ(m.flat, 0.75f);
  EXPECT_FLOAT_EQ(m.positioned.left, 0.0f);
  EXPECT_FLOAT_EQ(m.positioned.right, 0.0f);
}

struct DopplerCase {
  const char* label;
  float level;
  Vector3 sourceVelocity, listenerVelocity;
  float expected;
};

TEST(DopplerFactor, ShiftsWithMotionAlongTheLineInProportionToTheLevel) {
  // Source at z = 50 ahead of a listener at the origin.
  const float c = kSpeedOfSound;
  const float approach = c / (c - 20.0f), recede = c / (c + 20.0f);
  const DopplerCase cases[] = {
      {"source approaching", 1, {0, 0, -20}, {}, approach},
      {"source receding", 1, {0, 0, 20}, {}, recede},
      {"listener approaching", 1, {}, {0, 0, 20}, (c + 20.0f) / c},
      {"listener receding", 1, {}, {0, 0, -20}, (c - 20.0f) / c},
      {"both approaching", 1, {0, 0, -20}, {0, 0, 20}, (c + 20.0f) / (c - 20.0f)},
      {"moving together", 1, {0, 0, 15}, {0, 0, 15}, (c - 15.0f) / (c - 15.0f)},
      {"across the line", 1, {30, 0, 0}, {0, 12, 0}, 1.0f},
      {"level 2 doubles the shift", 2, {0, 0, -20}, {}, 1.0f + 2.0f * (approach - 1.0f)},
      {"level 0.5 halves it", 0.5f, {0, 0, 20}, {}, 1.0f + 0.5f * (recede - 1.0f)},
      {"level 0 is still", 0, {0, 0, -200}, {0, 0, 100}, 1.0f},
      {"negative level is still", -1, {0, 0, -20}, {}, 1.0f},
      {"NaN level is still", kNaN, {0, 0, -20}, {}, 1.0f},
      {"level above 5 counts as 5", 9, {0, 0, -2}, {}, 1.0f + 5.0f * (c / (c - 2.0f) - 1.0f)},
      {"supersonic approach is clamped", 1, {0, 0, -1000}, {}, 2.0f},
      {"supersonic retreat is clamped", 1, {0, 0, 1000}, {}, 2.0f / 3.0f},
      {"a high level is clamped low", 5, {0, 0, 100}, {}, 0.5f},
  };
  ListenerPose ear = EarsAtOrigin();
  for (const DopplerCase& d : cases) {
    ear.velocity = d.listenerVelocity;
    EXPECT_NEAR(DopplerFactor(d.level, {0, 0, 50}, d.sourceVelocity, ear), d.expected, 1e-5f)
        << d.label;
  }
}

TEST(DopplerFactor, NoShiftWithoutAListenerOrALine) {
  EXPECT_FLOAT_EQ(DopplerFactor(1, {0, 0, 5}, {0, 0, -50}, ListenerPose{}), 1.0f);
  ListenerPose ear = EarsAtOrigin();
  ear.velocity = {0, 0, 30};
  EXPECT_FLOAT_EQ(DopplerFactor(1, Vector3::zero, {0, 0, -50}, ear), 1.0f);
}

TEST(MotionTracker, SettlesOnSteadyMotionAndIgnoresJumps) {
  MotionTracker m;
  const float dt = 1.0f / 60;
  Vector3 p{10, 0, 0};
  m.Observe(p, dt);
  EXPECT_EQ(m.velocity(), Vector3::zero);  // one sighting is no motion
  for (int i = 0; i < 60; ++i) {
    p += Vector3{0, 0, 12} * dt;
    m.Observe(p, dt);
  }
  EXPECT_NEAR(m.velocity().z, 12.0f,
              12.0f * std::exp(-1.0f / MotionTracker::kSmoothingSeconds) + 1e-3f);
  EXPECT_NEAR(m.velocity().x, 0.0f, 1e-5f);
  const Vector3 settled = m.velocity();
  m.Observe(p + Vector3{500, 0, 0}, dt);  // a teleport: 30 km/s
  EXPECT_EQ(m.velocity(), settled);
  p += Vector3{500, 0, 0};
  m.Observe(p, 0.0f);  // a frame without time measures nothing
  EXPECT_EQ(m.velocity(), settled);
  for (int i = 0; i < 60; ++i) m.Observe(p, dt);  // standing still again
  EXPECT_NEAR(m.velocity().magnitude(), 0.0f, 0.01f);
  m.Reset();
  m.Observe({0, 0, 0}, dt);
  EXPECT_EQ(m.velocity(), Vector3::zero);
}

TEST(MotionTracker, UnevenPhysicsStepsSmoothOut) {
  // 50 Hz steps seen at 60 frames a second: one frame in six sees no movement.
  MotionTracker m;
  const float dt = 1.0f / 60;
  Vector3 p;
  m.Observe(p, dt);
  float lo = 1e9f, hi = -1e9f;
  for (int frame = 0; frame < 240; ++frame) {
    if (frame % 6 != 5) p.z += 10.0f * 0.02f;  // 10 m/s in 0.02 s steps
    m.Observe(p, dt);
    if (frame >= 120) {
      lo = std::min(lo, m.velocity().z);
      hi = std::max(hi, m.velocity().z);
    }
  }
  // Raw per-frame speeds swing between 0 and 12 m/s; smoothed they stay near 10.
  EXPECT_GT(lo, 8.5f);
  EXPECT_LT(hi, 11.5f);
}

}  // namespace
}  // namespace engine::test
