// Noise: one endless stream of smooth random values in about [-1, 1]: a point walking
// diagonally through 2D Perlin noise at `speed` noise units per second of frame time. Each
// instance starts at its own random point. Leans on engine/core's Perlin noise and Random.
#pragma once

#include "engine/core/vector2.h"

namespace outpost {

class Noise {
 public:
  engine::Vector2 seed;  // the sampling point
  float speed = 0;

  explicit Noise(float speed);
  // Advances by one frame and gives the next value.
  float Update();
};

}  // namespace outpost
