// Stream output for the math types: log lines and readable test failures.
// Leans on the math headers and <ostream>.
#pragma once

#include <ostream>

#include "engine/core/color.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/core/vector4.h"

namespace engine {

// Writes math values to a stream as readable text, with components in parentheses for vectors and
// quaternions, an RGBA prefix for colours and a grid for matrices. Number formatting follows the
// stream's own settings, such as precision. Each operator returns the stream, so calls can be
// chained.
inline std::ostream& operator<<(std::ostream& os, Vector2 v) {
  return os << '(' << v.x << ", " << v.y << ')';
}
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline std::ostream& operator<<(std::ostream& os, Vector4 v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
  return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
inline std::ostream& operator<<(std::ostream& os, Color c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
// Breaks go before rows 1 to 3, so the text ends without a newline.
inline std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
  for (int row = 0; row < 4; ++row)
    os << (row ? "\n" : "") << m(row, 0) << '\t' << m(row, 1) << '\t' << m(row, 2) << '\t'
       << m(row, 3);
  return os;
}

}  // namespace engine
