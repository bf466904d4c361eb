// Vector3 operations too long to inline: angles, spherical interpolation, spring.
#include "engine/core/vector3.h"

namespace engine {

float Vector3::Angle(Vector3 from, Vector3 to) {
  // atan2 of |cross| and dot stays accurate for tiny and near-opposite angles, unlike acos.
  return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  const float lengthA = a.magnitude();
  const float lengthB = b.magnitude();
  if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
  const Vector3 dirA = a / lengthA;
  const Vector3 dirB = b / lengthB;
  const float length = lengthA + (lengthB - lengthA) * t;

  const Vector3 cross = Cross(dirA, dirB);
  const float sinTheta = cross.magnitude();
  const float cosTheta = Dot(dirA, dirB);
  Vector3 ortho;  // unit vector perpendicular to dirA in the plane of the turn
  if (sinTheta > 1e-6f) {
    ortho = Cross(cross / sinTheta, dirA);
  } else if (cosTheta > 0.0f) {
    return LerpUnclamped(dirA, dirB, t).normalized() * length;
  } else {
    // Opposite directions: every great circle works; pick one through a fixed axis.
    Vector3 side = Cross(dirA, Vector3::up);
    if (side.sqrMagnitude() < 1e-6f) side = Cross(dirA, Vector3::right);
    ortho = side.normalized();
  }
  const float theta = std::atan2(sinTheta, cosTheta) * t;
  return (dirA * std::cos(theta) + ortho * std::sin(theta)) * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 originalTarget = target;
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;
  // Passing the goal this step: stop on it.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = Vector3();
  }
  return output;
}

}  // namespace engine
