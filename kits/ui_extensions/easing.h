// Easing curves for timed UI motion (automatic scrolls, snaps): t in 0..1 maps to 0..1, with
// 0 -> 0 and 1 -> 1 exactly, so a motion lands on its target at its last step. Header-only.
#pragma once

#include "engine/core/mathf.h"

namespace kits {

enum class Ease { Linear, OutQuad, OutCubic, InOutCubic, OutQuint };

inline float Evaluate(Ease ease, float t) {
  t = engine::Mathf::Clamp01(t);
  const float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1.0f - u * u;
    case Ease::OutCubic:
      return 1.0f - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::OutQuint:
      return 1.0f - u * u * u * u * u;
  }
  return t;
}

}  // namespace kits
