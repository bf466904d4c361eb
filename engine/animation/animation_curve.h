// AnimationCurve: a value keyed over time, read between keys linearly, by cubic Hermite
// segments (each key's tangents) or as steps; times outside the keys read the end keys.
// RotationCurve: quaternion keys read by spherical interpolation. Leans on the core math.
#pragma once

#include <vector>

#include "engine/core/quaternion.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key (cubic curves)
  float outTangent = 0;  // slope leaving the key
};

enum class CurveInterpolation { Linear, Cubic, Constant };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys,
                          CurveInterpolation mode = CurveInterpolation::Linear);

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
  // Cubic with flat ends: starts and stops gently.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Inserts in time order; a key at an existing time replaces it.
  void AddKey(const Keyframe& key);
  void AddKey(float time, float value) { AddKey(Keyframe{time, value, 0, 0}); }
  // Sets every tangent from the neighbouring keys (Catmull-Rom), the ends flat.
  void SmoothTangents();

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  CurveInterpolation interpolation = CurveInterpolation::Linear;

 private:
  std::vector<Keyframe> keys_;
};

struct RotationKey {
  float time = 0;
  Quaternion value;
};

class RotationCurve {
 public:
  RotationCurve() = default;
  explicit RotationCurve(std::vector<RotationKey> keys);
  void AddKey(float time, const Quaternion& value);
  Quaternion Evaluate(float time) const;  // identity when empty
  const std::vector<RotationKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  std::vector<RotationKey> keys_;
};

}  // namespace engine
