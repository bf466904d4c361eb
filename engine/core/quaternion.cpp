// Quaternion construction, conversion and interpolation. Conversions run in double so that
// float round-off near the gimbal poles and at tiny angles stays below what callers see.
#include "engine/core/quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

struct DQuat {
  double x, y, z, w;
};

DQuat ToDouble(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

Quaternion ToFloat(DQuat q) {
  return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
          static_cast<float>(q.w)};
}

DQuat NormalizeD(DQuat q) {
  const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // A length under 1e-10 carries no usable direction, so identity stands in for a division by
  // almost zero. NaN components fail this test and come out as NaN.
  if (n < 1e-10) return {0.0, 0.0, 0.0, 1.0};
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Angle in degrees wrapped into [0, 360), also after rounding to float.
float WrapDegrees(double radians) {
  // fmod keeps the sign of its input, so -90 is still -90 here and the next line makes it 270.
  double deg = std::fmod(radians * kRadToDeg, 360.0);
  if (deg < 0.0) deg += 360.0;
  const float f = static_cast<float>(deg);
  // An angle of -1e-9 becomes 359.999999999 in double, which rounds to 360.0f; returning 0 keeps
  // the upper bound exclusive.
  return f >= 360.0f ? 0.0f : f;
}

// Rotation matrix (columns are the images of right, up, forward) to unit quaternion.
DQuat FromMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                 double m21, double m22) {
  DQuat q{};
  const double trace = m00 + m11 + m22;
  // For a rotation the trace is 4w² - 1, so a positive one means |w| exceeds 0.5 and s, which is
  // 4|w|, is a sound divisor. Otherwise one of x, y, z is at least 0.5 in size, and the branches
  // find it through the largest diagonal entry.
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    // Half a turn about up has the diagonal (-1, 1, -1): the trace is -1, s is 4, and the result
    // is y = 1 with w = 0.
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
  }
  return NormalizeD(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Closed form of AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
  const double hx = xDeg * kDegToRad * 0.5, hy = yDeg * kDegToRad * 0.5,
               hz = zDeg * kDegToRad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // For (90, 0, 0), sx and cx are 0.7071, cy and cz are 1, and the result is (0.7071, 0, 0,
  // 0.7071).
  return ToFloat({cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                  cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz});
}

Vector3 Quaternion::eulerAngles() const {
  // The matrix entries below hold only for unit length; an all-zero quaternion is read as
  // identity.
  const DQuat q = NormalizeD(ToDouble(*this));
  // Entries of R = Ry * Rx * Rz that the angles are read from.
  const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
  const double m01 = 2.0 * (q.x * q.y - q.w * q.z);
  const double m02 = 2.0 * (q.x * q.z + q.w * q.y);
  const double m10 = 2.0 * (q.x * q.y + q.w * q.z);
  const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
  const double m12 = 2.0 * (q.y * q.z - q.w * q.x);
  const double m20 = 2.0 * (q.x * q.z - q.w * q.y);
  const double m21 = 2.0 * (q.y * q.z + q.w * q.x);
  const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

  const double sinX = -m12;
  // m02 and m22 are cos x times sin y and cos y, so their length is cos x without its sign. This
  // confines x to [-90, 90] before wrapping, and atan2 stays accurate near the poles, where asin
  // would not.
  const double cosX = std::sqrt(m02 * m02 + m22 * m22);
  const double ax = std::atan2(sinX, cosX);
  double ay = 0.0;
  double az = 0.0;
  // Here m02 and m22 are too small to give y. Euler(90, 30, 10), for example, reads back as about
  // (90, 20, 0), the same rotation.
  if (cosX < 1e-5) {
    // Pole: only y - z (or y + z) is defined; put the whole turn into y.
    ay = sinX > 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
  } else {
    ay = std::atan2(m02, m22);
    // z from what is left once y and x are undone, so the triple rebuilds q even when
    // y is poorly conditioned near a pole.
    const double sy = std::sin(ay), cy = std::cos(ay);
    const double sx = std::sin(ax), cx = std::cos(ax);
    // The two arguments are sin z and cos z: the second row of Rz, obtained by multiplying R by
    // the transpose of Ry * Rx.
    az = std::atan2(sy * sx * m00 + cx * m10 + cy * sx * m20,
                    sy * sx * m01 + cx * m11 + cy * sx * m21);
  }
  return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  const double ax = axis.x, ay = axis.y, az = axis.z;
  const double length = std::sqrt(ax * ax + ay * ay + az * az);
  // The axis may have any length above this limit, because s divides it out: 90 degrees about (0,
  // 2, 0) gives s = 0.3536 and y = 0.7071.
  if (length < 1e-10) return identity;
  const double half = angleDeg * kDegToRad * 0.5;
  const double s = std::sin(half) / length;
  return ToFloat({ax * s, ay * s, az * s, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
  const DQuat q = NormalizeD(ToDouble(*this));
  const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  // atan2 resolves tiny angles that acos(w) would lose once w rounds to 1. A negative w gives more
  // than 180 degrees, up to 360 for (0, 0, 0, -1).
  angleDeg = static_cast<float>(2.0 * std::atan2(s, q.w) * kRadToDeg);
  if (s < 1e-9) {
    axis = Vector3::right;
    return;
  }
  axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upHint) {
  const Vector3 f = forward.normalized();
  if (f == Vector3::zero) return identity;
  Vector3 r = Vector3::Cross(upHint, f);
  // Tested before r is normalised, since a vanishing cross product is what reveals an upHint that
  // is zero or parallel to f.
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
  r = r.normalized();
  // Recomputing up from f and r makes the three axes perpendicular even when upHint leans towards
  // forward.
  const Vector3 u = Vector3::Cross(f, r);
  return ToFloat(FromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a == Vector3::zero || b == Vector3::zero) return identity;
  const double d = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                   static_cast<double>(a.z) * b.z;
  // Near opposite directions both the cross product and 1 + d approach zero, so the general
  // formula below would normalise mostly round-off.
  if (d < -1.0 + 1e-7) {
    // Opposite: half a turn about any axis perpendicular to from.
    Vector3 axis = Vector3::Cross(a, Vector3::right);
    // When a lies along right the first cross product vanishes; up is then perpendicular to a and
    // serves instead.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up);
    axis = axis.normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const double cx = static_cast<double>(a.y) * b.z - static_cast<double>(a.z) * b.y;
  const double cy = static_cast<double>(a.z) * b.x - static_cast<double>(a.x) * b.z;
  const double cz = static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
  // With angle θ between a and b, the cross product has length 2 sin(θ/2) cos(θ/2) and 1 + d is 2
  // cos²(θ/2), so normalising leaves the half-angle quaternion without any trigonometry. Right to
  // up gives (0, 0, 1, 1), then (0, 0, 0.7071, 0.7071), a quarter turn.
  return ToFloat(NormalizeD({cx, cy, cz, 1.0 + d}));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const DQuat p = NormalizeD(ToDouble(a));
  const DQuat q = NormalizeD(ToDouble(b));
  // Relative rotation conj(p) * q; its vector part stays accurate for tiny angles.
  const double rx = p.w * q.x - p.x * q.w - p.y * q.z + p.z * q.y;
  const double ry = p.w * q.y - p.y * q.w - p.z * q.x + p.x * q.z;
  const double rz = p.w * q.z - p.z * q.w - p.x * q.y + p.y * q.x;
  const double rw = p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
  const double s = std::sqrt(rx * rx + ry * ry + rz * rz);
  // fabs treats q and -q as one orientation: a relative turn of 270 degrees has rw = -0.7071 and
  // is reported as 90.
  return static_cast<float>(2.0 * std::atan2(s, std::fabs(rw)) * kRadToDeg);
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float n = Dot(q, q);
  // Dividing the conjugate by the squared length inverts non-unit values too: (0, 0, 0, 2) gives
  // (0, 0, 0, 0.5). Zero, NaN or an overflowing n yields identity.
  if (n <= 0.0f || !std::isfinite(n)) return identity;
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) { return ToFloat(NormalizeD(ToDouble(q))); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  const DQuat p = ToDouble(a);
  DQuat q = ToDouble(b);
  // q and -q are the same rotation, so flipping the sign selects the shorter arc. The inputs are
  // not normalised here, so a longer one pulls harder on the blend.
  if (Dot(a, b) < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
  const double s = 1.0 - t;
  return ToFloat(
      NormalizeD({p.x * s + q.x * t, p.y * s + q.y * t, p.z * s + q.z * t, p.w * s + q.w * t}));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  const DQuat p = NormalizeD(ToDouble(a));
  DQuat q = NormalizeD(ToDouble(b));
  double d = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
  if (d < 0.0) {
    q = {-q.x, -q.y, -q.z, -q.w};
    d = -d;
  }
  double wp = 1.0 - t;
  double wq = t;
  // Above this limit theta is under about 0.26 degrees and sinTheta nears zero, so the linear
  // weights stay in use. At d = 0 and t = 0.5 the sine weights are both 0.7071.
  if (d < 0.99999) {
    const double theta = std::acos(std::min(d, 1.0));
    const double sinTheta = std::sin(theta);
    wp = std::sin((1.0 - t) * theta) / sinTheta;
    wq = std::sin(t * theta) / sinTheta;
  }
  return ToFloat(NormalizeD(
      {p.x * wp + q.x * wq, p.y * wp + q.y * wq, p.z * wp + q.z * wq, p.w * wp + q.w * wq}));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // The zero test also protects the division below. With 90 degrees to go and a step of 30, t is
  // 1/3; a negative step gives a negative t and turns away from to.
  if (angle == 0.0f || maxDegreesDelta >= angle) return to;
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace engine
