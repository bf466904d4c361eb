#include "engine/audio/audio_spatial.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// A head shadows what comes from behind a little; no filters here, so just a gain.
constexpr float kBehindLoss = 0.25f;
constexpr float kMaxDopplerLevel = 5.0f;
constexpr float kMinDoppler = 0.5f;
constexpr float kMaxDoppler = 2.0f;
// Near the speed of sound the physical ratio explodes; no sound of ours moves that fast.
constexpr float kMaxLineSpeed = 0.5f * kSpeedOfSound;

// Clamps to lo..hi with NaN reading as lo, so a bad setting can never poison the mix.
float Bounded(float v, float lo, float hi) { return v > lo ? std::min(v, hi) : lo; }
}  // namespace

float DistanceAttenuation(const SpatialSettings& s, float distance) {
  const float minD = s.minDistance > 0.0f ? s.minDistance : 0.0f;
  const float maxD = s.maxDistance > minD ? s.maxDistance : minD;
  if (!(distance > minD)) return 1.0f;
  if (s.rolloff == AudioRolloffMode::Linear) {
    if (distance >= maxD) return 0.0f;
    return 1.0f - (distance - minD) / (maxD - minD);
  }
  return minD / std::min(distance, maxD);
}

StereoGain PanGains(const Vector3& offset, const ListenerPose& l) {
  const Vector3 dir = offset.normalized();
  const float pan = Bounded(Vector3::Dot(dir, l.right), -1.0f, 1.0f);
  const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  const float behind = std::max(0.0f, -Vector3::Dot(dir, l.forward));
  const float g = 1.0f - kBehindLoss * std::min(behind, 1.0f);
  // cos(90 degrees) is a hair below zero in floats.
  return {std::max(0.0f, std::cos(angle)) * g, std::max(0.0f, std::sin(angle)) * g};
}

SpatialMix ComputeSpatialMix(const SpatialSettings& s, const Vector3& position,
                             const ListenerPose& l) {
  const float blend = Bounded(s.spatialBlend, 0.0f, 1.0f);
  SpatialMix m;
  m.flat = 1.0f - blend;
  if (l.present && blend > 0.0f) {
    const Vector3 offset = position - l.position;
    const float attenuation = DistanceAttenuation(s, offset.magnitude()) * blend;
    const StereoGain pan = PanGains(offset, l);
    m.positioned = {pan.left * attenuation, pan.right * attenuation};
  }
  return m;
}

StereoGain SpatialGain(const SpatialSettings& s, const Vector3& position, const ListenerPose& l) {
  const SpatialMix m = ComputeSpatialMix(s, position, l);
  return {m.flat + m.positioned.left, m.flat + m.positioned.right};
}

float DopplerFactor(float dopplerLevel, const Vector3& position, const Vector3& velocity,
                    const ListenerPose& l) {
  const float level = Bounded(dopplerLevel, 0.0f, kMaxDopplerLevel);
  if (!l.present || level == 0.0f) return 1.0f;
  const Vector3 toListener = (l.position - position).normalized();
  if (toListener == Vector3::zero) return 1.0f;  // no line to move along
  const float towards = Bounded(Vector3::Dot(velocity, toListener), -kMaxLineSpeed, kMaxLineSpeed);
  const float away = Bounded(Vector3::Dot(l.velocity, toListener), -kMaxLineSpeed, kMaxLineSpeed);
  const float ratio = (kSpeedOfSound - away) / (kSpeedOfSound - towards);
  return Bounded(1.0f + level * (ratio - 1.0f), kMinDoppler, kMaxDoppler);
}

void MotionTracker::Observe(const Vector3& position, float dt) {
  if (!seen_) {
    last_ = position;
    seen_ = true;
    return;
  }
  const Vector3 moved = position - last_;
  last_ = position;
  if (!(dt > 0.0f)) return;  // a frame without time has no speed to measure
  const Vector3 measured = moved / dt;
  if (!(measured.magnitude() <= kSpeedOfSound)) return;
  const float k = 1.0f - std::exp(-dt / kSmoothingSeconds);
  velocity_ += (measured - velocity_) * k;
}

}  // namespace engine
