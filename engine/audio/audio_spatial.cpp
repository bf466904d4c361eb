#include "engine/audio/audio_spatial.h"

#include <algorithm>

namespace engine {
namespace {
// The far ear keeps a little of a sound fully to one side, as a head would let through.
constexpr float kFarEarFloor = 0.3f;
}  // namespace

float DistanceAttenuation(const SpatialSettings& s, float distance) {
  const float minD = std::max(s.minDistance, 0.0f);
  const float maxD = std::max(s.maxDistance, minD);
  if (distance <= minD) return 1.0f;
  if (s.rolloff == AudioRolloffMode::Linear) {
    if (distance >= maxD) return 0.0f;
    return 1.0f - (distance - minD) / (maxD - minD);
  }
  return minD / std::min(distance, maxD);
}

StereoGain SpatialGain(const SpatialSettings& s, const Vector3& position, const ListenerPose& l) {
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  StereoGain positioned{0.0f, 0.0f};
  if (l.present && blend > 0.0f) {
    const Vector3 offset = position - l.position;
    const float attenuation = DistanceAttenuation(s, offset.magnitude());
    const float pan = std::clamp(Vector3::Dot(offset.normalized(), l.right.normalized()), -1.0f, 1.0f);
    const float farLoss = 1.0f - kFarEarFloor;
    positioned.left = attenuation * (pan > 0 ? 1.0f - farLoss * pan : 1.0f);
    positioned.right = attenuation * (pan < 0 ? 1.0f + farLoss * pan : 1.0f);
  }
  return {1.0f + (positioned.left - 1.0f) * blend, 1.0f + (positioned.right - 1.0f) * blend};
}

}  // namespace engine
