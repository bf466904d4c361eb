/*
 * Turns frame time into a smooth random signal by moving a sampling point through Perlin noise.
 */
#include "game/camera/noise.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace outpost {

Noise::Noise(float s) : speed(s) {
  const float r1 = engine::Random::value();
  const float r2 = engine::Random::value();
  seed = {r1, r2};
}

float Noise::Update() {
  seed += engine::Vector2(1, 1) * (speed * engine::Time::deltaTime());
  // Stretches the noise from about 0..1 to -1..1: 0.75 gives 0.5.
  return 2 * engine::Mathf::PerlinNoise(seed.x, seed.y) - 1;
}

}  // namespace outpost
