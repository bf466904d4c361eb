// Random numbers: RandomStream is a seedable xoshiro128** generator (bit-identical sequences
// for a seed on every platform); Random is the game's shared stream behind static calls.
// Integer draws exclude the upper bound, float draws include both ends.
// Leans on Vector2, Vector3, Quaternion and Color.
#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace engine {

class RandomStream {
 public:
  // Full generator state, for save and restore.
  struct State {
    std::uint32_t s[4];
    friend bool operator==(const State&, const State&) = default;
  };

  explicit RandomStream(int seed = 0) { InitState(seed); }

  void InitState(int seed);
  int seed() const { return seed_; }
  State state() const { return state_; }
  void SetState(const State& state);

  // Next raw 32 bits.
  std::uint32_t NextUInt();

  // Uniform in [0, 1], both ends reachable.
  float value();
  // Uniform integer in [min, maxExclusive); min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // Uniform float in [min, max], both ends included (also for min > max).
  float Range(float min, float max);

  Vector3 insideUnitSphere();
  Vector2 insideUnitCircle();
  Vector3 onUnitSphere();
  // Uniformly distributed orientation.
  Quaternion rotation();
  // Opaque colour with hue, saturation and value drawn from the given [0, 1] ranges.
  Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                 float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                 float alphaMin = 1.0f, float alphaMax = 1.0f);

  // How value() maps 32 raw bits onto [0, 1]: the top 24 bits over 2^24 - 1.
  static float UnitFromBits(std::uint32_t bits);
  // How Range(float) places a unit draw u in [min, max]: exact at both ends, never outside.
  static float RangeFromUnit(float min, float max, float u);

 private:
  State state_{};
  int seed_ = 0;
};

// The game's shared stream. Seeded with 0 until InitState is called, so headless runs are
// reproducible; the app seeds it from the clock for normal play.
class Random {
 public:
  Random() = delete;

  static RandomStream& Stream();

  static void InitState(int seed) { Stream().InitState(seed); }
  static int seed() { return Stream().seed(); }
  static RandomStream::State state() { return Stream().state(); }
  static void SetState(const RandomStream::State& s) { Stream().SetState(s); }

  static float value() { return Stream().value(); }
  static int Range(int min, int maxExclusive) { return Stream().Range(min, maxExclusive); }
  static float Range(float min, float max) { return Stream().Range(min, max); }
  static Vector3 insideUnitSphere() { return Stream().insideUnitSphere(); }
  static Vector2 insideUnitCircle() { return Stream().insideUnitCircle(); }
  static Vector3 onUnitSphere() { return Stream().onUnitSphere(); }
  static Quaternion rotation() { return Stream().rotation(); }
  static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                        float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                        float alphaMin = 1.0f, float alphaMax = 1.0f) {
    return Stream().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax,
                             alphaMin, alphaMax);
  }
};

}  // namespace engine
