// Ray: a half-line from an origin along a unit direction, as camera picking and physics
// queries pass it around. Header-only. Leans on Vector3.
#pragma once

#include "engine/core/vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward;  // normalised on construction
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
