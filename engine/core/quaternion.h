// Quaternion: rotations in the left-handed world (x right, y up, z forward), angles in
// degrees. Positive angles turn the way the usual game convention does: yaw +90 takes forward
// to right, pitch +90 takes forward to down, roll +90 takes up to left. Leans on Vector3.
#pragma once

#include "engine/core/vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;  // default-constructed is identity, never the degenerate all-zero value

  constexpr Quaternion() = default;
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static const Quaternion identity;

  // Hamilton product: a * b applies b first, in the frame of a (b is a local increment).
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  constexpr Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
  // Rotates v (q is taken as unit length).
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
  }
  // Exact comparison; use Approximately to ask whether two rotations are the same.
  friend constexpr bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
  // True when a and b turn by less than maxDegrees apart (q and -q count as equal).
  static bool Approximately(Quaternion a, Quaternion b, float maxDegrees = 1e-3f) {
    return Angle(a, b) <= maxDegrees;
  }

  // Rotation by z about forward, then x about right, then y about up (degrees).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // Euler angles of this rotation (same order as Euler), each in [0, 360). At the poles
  // (x = 90 or 270) z is 0 and y carries the whole turn.
  Vector3 eulerAngles() const;

  static Quaternion AngleAxis(float angleDeg, Vector3 axis);
  // Angle in [0, 360] degrees; the axis is (1, 0, 0) for a rotation of 0.
  void ToAngleAxis(float& angleDeg, Vector3& axis) const;
  // Forward axis along forward, up axis as close to upHint as possible. A zero forward gives
  // identity; a forward parallel to upHint gives the shortest turn from world forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 upHint = Vector3::up);
  // Shortest rotation taking direction from to direction to.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees, [0, 180], between two orientations.
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion Inverse(Quaternion q);
  static Quaternion Normalize(Quaternion q);
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  // Normalised component-wise interpolation along the shorter arc, t clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Constant-rate interpolation along the shorter arc, t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns from towards to by at most maxDegreesDelta, arriving exactly on to.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
