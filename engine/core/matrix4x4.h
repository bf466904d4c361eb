// Matrix4x4: affine and projective transforms, stored column-major so data() can go to
// OpenGL as is (glUniformMatrix4fv with transpose = GL_FALSE). Column vectors: m * p.
//
// Camera convention (left-handed throughout, no axis flip):
//   view space is the camera's local frame: x right, y up, z forward (into the screen);
//   view       = Matrix4x4::View(cameraPosition, cameraRotation)
//              = TRS(cameraPosition, cameraRotation, one).inverse() for an unscaled camera;
//   projection = Matrix4x4::Perspective(fovY, aspect, near, far);
//   clip       = projection * view * model * point.
// Perspective maps view z = near to NDC depth -1 and z = far to +1 (OpenGL's default depth
// range), with clip w = view z. Leans on Vector3, Vector4 and Quaternion.
#pragma once

#include <cassert>

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "engine/core/vector4.h"

namespace engine {

struct Matrix4x4 {
  // m[column * 4 + row].
  float m[16] = {};

  static const Matrix4x4 identity;
  static const Matrix4x4 zero;

  constexpr float& operator()(int row, int column) {
    assert(row >= 0 && row < 4 && column >= 0 && column < 4);
    return m[column * 4 + row];
  }
  constexpr float operator()(int row, int column) const {
    assert(row >= 0 && row < 4 && column >= 0 && column < 4);
    return m[column * 4 + row];
  }
  const float* data() const { return m; }

  constexpr Vector4 GetColumn(int i) const {
    return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]};
  }
  constexpr Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
  constexpr void SetColumn(int i, Vector4 c) {
    m[i * 4] = c.x;
    m[i * 4 + 1] = c.y;
    m[i * 4 + 2] = c.z;
    m[i * 4 + 3] = c.w;
  }
  constexpr void SetRow(int i, Vector4 r) {
    m[i] = r.x;
    m[4 + i] = r.y;
    m[8 + i] = r.z;
    m[12 + i] = r.w;
  }

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
  // Every entry within tolerance.
  static bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f);

  // Full transform with the perspective divide.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform (bottom row taken as 0 0 0 1); the cheap choice for object matrices.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Rotation and scale only.
  Vector3 MultiplyVector(Vector3 v) const;

  float determinant() const;
  // The zero matrix when this one is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
  static Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }

  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  // Translate(pos) * Rotate(rot) * Scale(scale): scale first, then rotate, then move.
  static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);

  // Object-to-world matrix of something at eye whose forward axis points at target.
  static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up);
  // World-to-camera matrix of an unscaled camera (see the header comment).
  static Matrix4x4 View(Vector3 cameraPosition, Quaternion cameraRotation);
  // fovY in degrees; near and far positive distances along view +z.
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  // Maps the box to NDC [-1, 1]^3; view z = zNear to -1, zFar to +1.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

inline constexpr Matrix4x4 Matrix4x4::identity{{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                                0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

}  // namespace engine
