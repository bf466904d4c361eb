// Tolerance checks for the math types that print both sides on failure.
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/math_format.h"

namespace engine::test {

// Gives tests a readable failure when two math values differ by more than a tolerance. Each macro
// at the end hands its arguments to a typed check, which asks the type's own Approximately for the
// verdict. This shared helper then turns the verdict into a gtest result, printing both
// expressions with their values and the reason. The value types need a stream operator for that.
template <class T>
::testing::AssertionResult NearResult(const char* aExpr, const char* bExpr, const T& a, const T& b,
                                      bool ok, const char* what) {
  if (ok) return ::testing::AssertionSuccess();
  std::ostringstream os;
  os << aExpr << " = " << a << "\n" << bExpr << " = " << b << "\n(" << what << ")";
  return ::testing::AssertionFailure() << os.str();
}

// The order of parameters is fixed by EXPECT_PRED_FORMAT3: three expression texts, then three
// values. The unnamed one is the text of the tolerance, which the message leaves out.
inline ::testing::AssertionResult VecNear(const char* ae, const char* be, const char*, Vector3 a,
                                          Vector3 b, float tol) {
  return NearResult(ae, be, a, b, Vector3::Approximately(a, b, tol), "distance above tolerance");
}
inline ::testing::AssertionResult Vec2Near(const char* ae, const char* be, const char*, Vector2 a,
                                           Vector2 b, float tol) {
  return NearResult(ae, be, a, b, Vector2::Approximately(a, b, tol), "distance above tolerance");
}
// Same rotation (q and -q are the same) within tol degrees.
inline ::testing::AssertionResult RotNear(const char* ae, const char* be, const char*, Quaternion a,
                                          Quaternion b, float tolDeg) {
  return NearResult(ae, be, a, b, Quaternion::Approximately(a, b, tolDeg), "rotations differ");
}
inline ::testing::AssertionResult MatNear(const char* ae, const char* be, const char*,
                                          const Matrix4x4& a, const Matrix4x4& b, float tol) {
  return NearResult(ae, be, a, b, Matrix4x4::Approximately(a, b, tol), "entry above tolerance");
}

}  // namespace engine::test

// The leading :: lets the macros work from any namespace. A failure is reported and the test goes
// on.
#define EXPECT_VEC_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::engine::test::VecNear, a, b, tol)
#define EXPECT_VEC2_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::engine::test::Vec2Near, a, b, tol)
// Here tol is in degrees.
#define EXPECT_ROT_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::engine::test::RotNear, a, b, tol)
#define EXPECT_MAT_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::engine::test::MatNear, a, b, tol)
