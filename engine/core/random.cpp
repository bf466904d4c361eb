// xoshiro128** (Blackman and Vigna), seeded through splitmix64 so nearby seeds give unrelated
// streams. Only integer arithmetic feeds the state, so sequences match on every platform.
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr float kTwoPi = 2.0f * Mathf::PI;

}  // namespace

void RandomStream::InitState(int seed) {
  seed_ = seed;
  std::uint64_t x = static_cast<std::uint32_t>(seed);
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  SetState({{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
             static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)}});
}

void RandomStream::SetState(const State& state) {
  state_ = state;
  // The all-zero state is the generator's one fixed point.
  if ((state_.s[0] | state_.s[1] | state_.s[2] | state_.s[3]) == 0) state_.s[0] = 1;
}

std::uint32_t RandomStream::NextUInt() {
  std::uint32_t* s = state_.s;
  const std::uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 11);
  return result;
}

float RandomStream::UnitFromBits(std::uint32_t bits) {
  // 24 bits fit a float's mantissa exactly, so every step is equally likely and 1 is reached.
  return static_cast<float>(bits >> 8) / 16777215.0f;
}

float RandomStream::RangeFromUnit(float min, float max, float u) {
  // This form is exact at u = 0 and u = 1; the clamp absorbs round-off in between.
  const float r = min * (1.0f - u) + max * u;
  return std::clamp(r, std::min(min, max), std::max(min, max));
}

float RandomStream::value() { return UnitFromBits(NextUInt()); }

int RandomStream::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Reject the low remainder so every value is equally likely.
  const std::uint32_t threshold = (0u - span) % span;
  std::uint32_t r = NextUInt();
  while (r < threshold) r = NextUInt();
  return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

float RandomStream::Range(float min, float max) { return RangeFromUnit(min, max, value()); }

Vector3 RandomStream::insideUnitSphere() {
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 RandomStream::insideUnitCircle() {
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomStream::onUnitSphere() {
  // Uniform height and longitude give a uniform point on the sphere (Archimedes).
  const float z = Range(-1.0f, 1.0f);
  const float phi = value() * kTwoPi;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

Quaternion RandomStream::rotation() {
  // Shoemake's uniform sampling of unit quaternions.
  const float u1 = value();
  const float u2 = value() * kTwoPi;
  const float u3 = value() * kTwoPi;
  const float a = std::sqrt(1.0f - u1);
  const float b = std::sqrt(u1);
  return Quaternion::Normalize(
      {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

Color RandomStream::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                             float valueMin, float valueMax, float alphaMin, float alphaMax) {
  const float h = Mathf::Lerp(hueMin, hueMax, value());
  const float s = Mathf::Lerp(saturationMin, saturationMax, value());
  const float v = Mathf::Lerp(valueMin, valueMax, value());
  Color c = Color::HSVToRGB(h, s, v);
  c.a = Mathf::Lerp(alphaMin, alphaMax, value());
  return c;
}

RandomStream& Random::Stream() {
  static RandomStream stream(0);
  return stream;
}

}  // namespace engine
