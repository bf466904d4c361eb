// Perlin noise on stb_perlin's 3D noise, sampled on the z = 0 plane.
#include "engine/core/perlin.h"

#include <algorithm>
#include <cmath>

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

namespace engine {
namespace {
// stb's lattice repeats every 256 cells, so wrapping first changes no value (fmod is exact)
// and keeps huge coordinates out of its float-to-int conversion.
float WrapLattice(float v) {
  if (!std::isfinite(v)) return 0.0f;
  return std::fmod(v, 256.0f);
}
}  // namespace

float PerlinNoise(float x, float y) {
  const float n = stb_perlin_noise3(WrapLattice(x), WrapLattice(y), 0.0f, 0, 0, 0);
  return std::clamp(0.5f * n + 0.5f, 0.0f, 1.0f);
}

}  // namespace engine
