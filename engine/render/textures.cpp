// Tileable value noise on a wrapped lattice, and the textures made from it.
#include "engine/render/textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/mathf.h"

namespace engine {
namespace {

// Works in unsigned numbers, where overflow wraps and negative coordinates are well defined. The
// shifts bring high bits down to the low ones Lattice reads. Changing a constant changes every
// generated texture.
uint32_t Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               static_cast<uint32_t>(seed) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float Lattice(int x, int y, int period, int seed) {
  // The second remainder brings negatives into range: -1 with period 4 becomes 3. The period must
  // be at least 1.
  const int px = ((x % period) + period) % period, py = ((y % period) + period) % period;
  return static_cast<float>(Hash(px, py, seed) & 0xffffu) / 65535.0f;
}

// Smooth value noise in [0, 1] that repeats every period lattice cells.
float TiledNoise(float x, float y, int period, int seed) {
  // Floor, not a plain cast, which would round towards zero: -0.25 belongs to cell -1 with a
  // fraction of 0.75.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // The curve is level at 0 and 1, so no crease shows along the lattice lines; a fraction of 0.25
  // becomes about 0.16.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  // The neighbour wraps in Lattice, which is what makes the noise tile: with period 4, x = 3.5
  // blends column 3 with column 0.
  const float a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
  const float c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
  return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, sx), Mathf::LerpUnclamped(c, d, sx), sy);
}

// Octaves of tiled noise, each doubling the lattice so every octave still tiles.
float Fractal(float u, float v, int cells, int octaves, int seed) {
  float sum = 0, amp = 1, norm = 0;
  int period = cells;
  for (int o = 0; o < octaves; ++o) {
    sum += TiledNoise(u * static_cast<float>(period), v * static_cast<float>(period), period,
                      seed + o * 131) *
           amp;
    norm += amp;
    amp *= 0.5f;
    period *= 2;
  }
  // Dividing by the summed strengths, 1.875 for four octaves, brings the result back to 0 to 1.
  return sum / norm;
}

// i is the offset of the texel's first byte, not its number, hence the factor 4 at the callers.
// Alpha is always opaque, whatever c holds.
void Put(std::vector<unsigned char>& px, size_t i, Color c) {
  const Color32 b(c);
  px[i] = b.r;
  px[i + 1] = b.g;
  px[i + 2] = b.b;
  px[i + 3] = 255;
}

}  // namespace

namespace Textures {

float TiledFractal(float u, float v, int cells, int octaves, int seed) {
  // Passes everything on unchecked; cells and octaves must be at least 1.
  return Fractal(u, v, cells, octaves, seed);
}

std::shared_ptr<Texture> Noise(int size, int cells, Color dark, Color light, int seed) {
  size = std::max(size, 1);
  cells = std::max(cells, 1);
  std::vector<unsigned char> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Divided by size, not size - 1: at 256 the last texel sits at 255/256, and the next tile's
      // first one continues from it instead of repeating it.
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float v = static_cast<float>(y) / static_cast<float>(size);
      const float n = Fractal(u, v, cells, 4, seed);
      Put(px, (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4,
          Color::Lerp(dark, light, n));
    }
  return Texture::FromRgba(size, size, std::move(px), "noise");
}

std::shared_ptr<Texture> GroundDetail(TerrainStyle style, int size, int seed) {
  size = std::max(size, 8);
  std::vector<unsigned char> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float v = static_cast<float>(y) / static_cast<float>(size);
      const float coarse = Fractal(u, v, 4, 3, seed);
      // Lattice cells two texels wide, for grain near the limit of the texture: 128 of them at
      // size 256. An even size makes the span match the period.
      const float fine = TiledNoise(u * static_cast<float>(size) * 0.5f,
                                    v * static_cast<float>(size) * 0.5f, size / 2, seed + 7);
      float k = 1.0f;
      Color tint = Color::white;
      switch (style) {
        case TerrainStyle::Desert: {
          // Wind ripples: whole waves across the tile, wobbled by the coarse noise.
          const float ripple = std::sin((v * 8.0f + coarse * 2.0f) * 2.0f * Mathf::PI);
          // The terms add up to between about 0.795 and 1.025, so the brightest sand relies on the
          // clamp below.
          k = 0.86f + 0.1f * coarse + 0.03f * ripple + 0.07f * (fine - 0.5f);
          tint = {1.0f, 0.98f, 0.95f, 1};
          break;
        }
        case TerrainStyle::Snow: {
          // Only the top of the fine noise sparkles, which leaves scattered bright specks on the
          // crust.
          const float sparkle = fine > 0.93f ? 0.06f : 0.0f;
          k = 0.92f + 0.06f * coarse + 0.03f * (fine - 0.5f) + sparkle;
          tint = {0.97f, 0.99f, 1.0f, 1};
          break;
        }
        case TerrainStyle::Grass: {
          k = 0.78f + 0.16f * coarse + 0.16f * (fine - 0.5f);
          break;
        }
      }
      k = Mathf::Clamp01(k);
      Put(px, (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4,
          {tint.r * k, tint.g * k, tint.b * k, 1});
    }
  return Texture::FromRgba(size, size, std::move(px), "ground detail");
}

std::shared_ptr<Texture> Planks(int size, int planks) {
  size = std::max(size, 8);
  planks = std::max(planks, 1);
  std::vector<unsigned char> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  // Board height in texels, 16 for the defaults. At least 2, or every row would be a gap.
  const int plank = std::max(size / planks, 2);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float v = static_cast<float>(y) / static_cast<float>(size);
      // Four cells along the board against one for every two rows across it stretch the grain into
      // streaks. The seed changes with the board: row 20 of 16-texel boards is in board 1 and uses
      // seed 18.
      const float grain =
          TiledNoise(u * 4.0f, v * static_cast<float>(size) * 0.5f, 4, 17 + y / plank);
      float k = 0.80f + 0.2f * grain;
      // The first row of each board is the gap, so the defaults darken rows 0, 16, 32 and 48.
      if (y % plank == 0) k = 0.45f;  // the gap between two planks
      Put(px, (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4,
          {k, k, k, 1});
    }
  return Texture::FromRgba(size, size, std::move(px), "planks");
}

}  // namespace Textures
}  // namespace engine
