// Spatial gains: how loud a source is in each ear, from its spatial blend (0 flat, 1 fully
// positioned), its roll-off between minimum and maximum distance and where it sits relative
// to the listener. Deliberately simple: distance roll-off and a left/right balance, no HRTF,
// no Doppler yet. Leans on vector3.h.
#pragma once

#include "engine/core/vector3.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

struct ListenerPose {
  bool present = false;  // without a listener positioned sound is not heard
  Vector3 position;
  Vector3 right = Vector3::right;
};

struct SpatialSettings {
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
};

struct StereoGain {
  float left = 1;
  float right = 1;
};

// 1 up to minDistance, falling to 0 at maxDistance (linear) or as minDistance / distance
// (logarithmic, held from maxDistance on).
float DistanceAttenuation(const SpatialSettings& s, float distance);

// Ear gains (without the source volume) for a source at position.
StereoGain SpatialGain(const SpatialSettings& s, const Vector3& position, const ListenerPose& l);

}  // namespace engine
