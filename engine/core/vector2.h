// Vector2: 2D vector for screen positions, touch deltas and UI layout. Plain struct with
// public fields; header-only. Leans on Mathf.
#pragma once

#include <cassert>
#include <cmath>

#include "engine/core/mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  static const Vector2 zero;
  static const Vector2 one;
  static const Vector2 up;
  static const Vector2 down;
  static const Vector2 left;
  static const Vector2 right;

  // Index 0 is x and 1 is y. The range is checked by assert alone; with asserts compiled out, any
  // index other than 0 reaches y.
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Vectors shorter than 0.00001 normalise to zero.
  Vector2 normalized() const {
    const float m = magnitude();
    // The threshold keeps the division away from zero lengths. (3, 4) has length 5 and gives (0.6,
    // 0.8).
    return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
  }
  void Normalize() { *this = normalized(); }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  constexpr Vector2& operator*=(float d) { return *this = *this * d; }
  constexpr Vector2& operator/=(float d) { return *this = *this / d; }
  // Exact comparison; use Approximately for computed values.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
  friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

  // Compares squared lengths, which saves the square root. The tolerance is a radius around the
  // point, not a limit per axis.
  static bool Approximately(Vector2 a, Vector2 b, float maxDistance = 1e-5f) {
    return (a - b).sqrMagnitude() <= maxDistance * maxDistance;
  }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  // a turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(Vector2 a) { return {-a.y, a.x}; }

  // t outside 0..1 extrapolates along the line: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Steps along the straight line without overshooting. From (0, 0) to (3, 4) with a limit of 2,
  // the distance is 5 and the result is (1.2, 1.6). A negative limit moves away from the target.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float sqrDist = d.sqrMagnitude();
    // The zero test must come first: with a negative limit the second test fails, and the division
    // below would be by zero.
    if (sqrDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    return current + d / std::sqrt(sqrDist) * maxDistanceDelta;
  }
  // Shortens the vector but keeps its direction: (6, 8) limited to 5 becomes (3, 4). The square
  // root is taken just when shortening is needed.
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
  }
  // normal must have unit length, or the result is scaled wrongly. (1, -1) against (0, 1) has dot
  // -1 and becomes (1, 1).
  static constexpr Vector2 Reflect(Vector2 v, Vector2 normal) {
    return v - 2.0f * Dot(normal, v) * normal;
  }
  // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
  static float Angle(Vector2 from, Vector2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    // atan2 needs no normalised inputs and keeps its precision near 0 and 180 degrees, where acos
    // loses it.
    return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::Rad2Deg;
  }
  // Counter-clockwise positive, -180..180.
  static float SignedAngle(Vector2 from, Vector2 to) {
    // The sign of the 2D cross product tells the side: from (1, 0) to (0, 1) it is 1, so the angle
    // is +90.
    const float cross = from.x * to.y - from.y * to.x;
    return Angle(from, to) * Mathf::Sign(cross);
  }

  // Critically damped spring, as Mathf::SmoothDamp, on both axes at once.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative. currentVelocity is both
    // read and written, so the caller must keep it between calls.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x): for x = 1 the divisor is 2.715, giving about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 originalTarget = target;
    // Limiting the offset limits the speed. The whole vector is shortened, not each axis, so the
    // direction of travel stays the same.
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // Moves the working target to match the shortened offset; the real goal stays in
    // originalTarget for the overshoot test.
    target = current - change;
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;
    // A positive dot means the output lies beyond the goal as seen from the start. It then snaps
    // to the goal and drops the velocity, so the spring does not swing back.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
      output = originalTarget;
      currentVelocity = Vector2();
    }
    return output;
  }
};

// Defined outside the struct because a constexpr member of the struct's own type needs the
// complete type; inline lets several source files include the header.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

}  // namespace engine
