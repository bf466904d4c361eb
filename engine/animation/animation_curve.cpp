/*
 * Stores keys sorted by time and evaluates float and rotation curves from them. Both curve types
 * insert through one helper and find their segment through another; evaluation handles empty
 * curves and times at or beyond the end keys first, because the segment lookup needs a key on each
 * side.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>

namespace engine {
namespace {

template <class Key>
size_t InsertSorted(std::vector<Key>& keys, const Key& key) {
  // Finds the first key not earlier than the new one, which is either the key to replace or the
  // place to insert before. Times therefore stay unique and ascending.
  auto it = std::lower_bound(keys.begin(), keys.end(), key.time,
                             [](const Key& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == key.time) {
    *it = key;
    return static_cast<size_t>(it - keys.begin());
  }
  return static_cast<size_t>(keys.insert(it, key) - keys.begin());
}

// Index of the last key at or before time (keys non-empty, time inside the range).
template <class Key>
size_t SegmentStart(const std::vector<Key>& keys, float time) {
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Key& k) { return t < k.time; });
  return static_cast<size_t>(it - keys.begin()) - 1;
}

}  // namespace

// Adding keys one by one lets the input come in any order; of two keys at the same time, the later
// in the list wins.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode)
    : interpolation(mode) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}});
}

// Two equal keys on a linear curve, not the stepped interpolation mode.
AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value}, {t1, value}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}}, CurveInterpolation::Cubic);
}

void AnimationCurve::AddKey(const Keyframe& key) { InsertSorted(keys_, key); }

void AnimationCurve::SmoothTangents() {
  const size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    float slope = 0;
    if (i > 0 && i + 1 < n) {
      // The slope runs across both neighbours: keys (0, 0), (1, 2) and (3, 6) give the middle one
      // 6 / 3 = 2.
      const float dt = keys_[i + 1].time - keys_[i - 1].time;
      slope = dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0;
    }
    keys_[i].inTangent = keys_[i].outTangent = slope;
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // Returning at both ends guarantees that key i + 1 exists below.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  const size_t i = SegmentStart(keys_, time);
  const Keyframe& a = keys_[i];
  const Keyframe& b = keys_[i + 1];
  const float dt = b.time - a.time;
  if (interpolation == CurveInterpolation::Constant || dt <= 0) return a.value;
  const float s = (time - a.time) / dt;
  if (interpolation == CurveInterpolation::Linear) return a.value + (b.value - a.value) * s;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Cubic Hermite weights for s from 0 to 1. Tangents are slopes per unit of time, so they are
  // multiplied by dt to fit that range. With flat tangents, values 0 and 1 and s 0.25, only h01
  // counts and gives 0.15625.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

RotationCurve::RotationCurve(std::vector<RotationKey> keys) {
  for (const RotationKey& k : keys) InsertSorted(keys_, k);
}

void RotationCurve::AddKey(float time, const Quaternion& value) {
  InsertSorted(keys_, RotationKey{time, value});
}

Quaternion RotationCurve::Evaluate(float time) const {
  if (keys_.empty()) return Quaternion::identity;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  const size_t i = SegmentStart(keys_, time);
  const RotationKey& a = keys_[i];
  const RotationKey& b = keys_[i + 1];
  const float dt = b.time - a.time;
  if (dt <= 0) return a.value;
  // Slerp takes the position within the segment as 0 to 1, not a time.
  return Quaternion::Slerp(a.value, b.value, (time - a.time) / dt);
}

}  // namespace engine
