// Matrix4x4: storage order, TRS, products, inverse, camera view and projections.
#include "engine/core/matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "math_expect.h"

namespace engine {
namespace {

// Pins the conventions of Matrix4x4: flat column-major storage, products whose right factor acts
// first, view depth along +z, and projected depth running from -1 to 1. Results are mostly
// compared with the same transform worked out another way, by quaternion arithmetic, by a product
// of simpler matrices or by hand. The tests share no state, and the one that draws random values
// seeds its own stream, so each can run alone.
TEST(Matrix4x4Storage, ColumnMajorWithTranslationInTheLastColumn) {
  const Matrix4x4 t = Matrix4x4::Translate({4, 5, 6});
  EXPECT_EQ(t.data()[12], 4.0f);
  EXPECT_EQ(t.data()[13], 5.0f);
  EXPECT_EQ(t.data()[14], 6.0f);
  EXPECT_EQ(t(0, 3), 4.0f);
  EXPECT_EQ(t.GetColumn(3), Vector4(4, 5, 6, 1));
  EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 4));
  Matrix4x4 m = Matrix4x4::identity;
  // Row comes first, then column: (2, 1) lives at flat index 1 * 4 + 2 = 6, and the transpose
  // shows it at (1, 2).
  m(2, 1) = 9;
  EXPECT_EQ(m.m[1 * 4 + 2], 9.0f);
  EXPECT_EQ(m.transpose()(1, 2), 9.0f);
}

TEST(Matrix4x4TRS, MatchesRotateScaleThenTranslate) {
  RandomStream rng(21);
  for (int i = 0; i < 100; ++i) {
    const Vector3 pos = rng.insideUnitSphere() * 50.0f;
    const Quaternion rot = rng.rotation();
    // The z factor is negative, so each matrix mirrors as well as rotates. No factor comes near
    // zero, which would flatten an axis.
    const Vector3 scale{rng.Range(0.1f, 3.0f), rng.Range(0.1f, 3.0f), rng.Range(-3.0f, -0.1f)};
    const Vector3 p = rng.insideUnitSphere() * 10.0f;
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 expected = rot * Vector3::Scale(scale, p) + pos;
    ASSERT_PRED_FORMAT3(test::VecNear, m.MultiplyPoint3x4(p), expected, 1e-4f);
    ASSERT_PRED_FORMAT3(test::VecNear, m.MultiplyPoint(p), expected, 1e-4f);
    // A vector is a direction, so the expected value leaves pos out.
    ASSERT_PRED_FORMAT3(test::VecNear, m.MultiplyVector(p), rot * Vector3::Scale(scale, p), 1e-4f);
    ASSERT_PRED_FORMAT3(
        test::MatNear, m,
        Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale), 1e-5f);
  }
}

TEST(Matrix4x4Product, LeftFactorAppliesLast) {
  const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), Vector3::one);
  const Matrix4x4 b = Matrix4x4::TRS({0, 0, 5}, Quaternion::Euler(30, 0, 10), {2, 2, 2});
  const Vector3 p{0.5f, -1, 2};
  EXPECT_VEC_NEAR((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-5f);
  // With w = 1 the full 4x4 product picks up the translation column, so its xyz must agree with
  // the affine shortcut.
  EXPECT_VEC_NEAR(Vector3(a * Vector4(p, 1.0f)), a.MultiplyPoint3x4(p), 1e-6f);
  EXPECT_EQ(a * Matrix4x4::identity, a);
}

// Affine and projective matrices are both covered: an inverse that assumed a last row of 0, 0, 0,
// 1 would fail on the perspective case.
TEST(Matrix4x4Inverse, TimesTheMatrixIsIdentity) {
  const std::vector<Matrix4x4> cases = {
      Matrix4x4::identity,
      Matrix4x4::TRS({1, -2, 30}, Quaternion::Euler(10, 20, 30), {1, 2, 0.5f}),
      Matrix4x4::TRS({-100, 0, 7}, Quaternion::Euler(89, -170, 5), {-1, 3, 3}),
      Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
      Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
      Matrix4x4::View({3, 4, 5}, Quaternion::Euler(-20, 45, 0)),
  };
  for (const Matrix4x4& m : cases) {
    SCOPED_TRACE(::testing::Message() << m);
    EXPECT_MAT_NEAR(m.inverse() * m, Matrix4x4::identity, 1e-4f);
    EXPECT_MAT_NEAR(m * Matrix4x4::Inverse(m), Matrix4x4::identity, 1e-4f);
  }
  EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f, 1e-5f);
  // A zero scale makes the determinant 0, so no inverse exists; the result is then the zero
  // matrix, not infinities or NaN.
  EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4Perspective, MapsNearAndFarToMinusOneAndOne) {
  const float fov = 60.0f, aspect = 1.5f, zNear = 0.3f, zFar = 500.0f;
  const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, zNear}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, zFar}).z, 1.0f, 1e-4f);
  // A point off the axis gets the same depth, since the near plane is flat and not a sphere around
  // the eye.
  EXPECT_NEAR(p.MultiplyPoint({2, -1, zNear}).z, -1.0f, 1e-5f);
  // Depth grows with distance.
  EXPECT_LT(p.MultiplyPoint({0, 0, 10}).z, p.MultiplyPoint({0, 0, 20}).z);
  // The edges of the field of view land on the edges of the screen.
  const float z = 7.0f;
  // At depth 7 a 60 degree view reaches 7 * tan(30 degrees), about 4.04, above the axis, and 1.5
  // times that, about 6.06, to the side.
  const float halfHeight = z * std::tan(fov * 0.5f * Mathf::Deg2Rad);
  const Vector3 topRight = p.MultiplyPoint({halfHeight * aspect, halfHeight, z});
  EXPECT_NEAR(topRight.x, 1.0f, 1e-5f);
  EXPECT_NEAR(topRight.y, 1.0f, 1e-5f);
  // w carries the view depth, 7 here, and dividing by it is what shrinks distant things.
  EXPECT_NEAR((p * Vector4(1, 2, z, 1)).w, z, 1e-6f);
}

TEST(Matrix4x4Ortho, MapsTheBoxOntoTheCube) {
  // An off-centre box tests the offset as well as the scale: in x the centre is 1 and the half
  // width 5, so -4 gives (-4 - 1) / 5 = -1.
  const Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -1, 3, 0.5f, 20);
  EXPECT_VEC_NEAR(o.MultiplyPoint({-4, -1, 0.5f}), Vector3(-1, -1, -1), 1e-6f);
  EXPECT_VEC_NEAR(o.MultiplyPoint({6, 3, 20}), Vector3(1, 1, 1), 1e-6f);
}

TEST(Matrix4x4Camera, ViewIsTheInverseOfTheCameraTransform) {
  const Vector3 eye{3, 4, -5};
  const Quaternion rot = Quaternion::Euler(-20, 45, 10);
  const Matrix4x4 view = Matrix4x4::View(eye, rot);
  EXPECT_MAT_NEAR(view, Matrix4x4::TRS(eye, rot, Vector3::one).inverse(), 1e-5f);
  // A point ahead of the camera sits on view +z, one to its right on view +x.
  EXPECT_VEC_NEAR(view.MultiplyPoint3x4(eye + rot * Vector3::forward * 8.0f), Vector3(0, 0, 8),
                  1e-4f);
  EXPECT_VEC_NEAR(view.MultiplyPoint3x4(eye + rot * Vector3::right), Vector3(1, 0, 0), 1e-5f);
  // And the projection puts it in the middle of the screen.
  const Matrix4x4 clip = Matrix4x4::Perspective(70, 1, 0.1f, 100) * view;
  // The view is the right factor, so it acts first and yields (0, 0, 8); x and y are then 0 before
  // the divide and after it.
  const Vector3 ndc = clip.MultiplyPoint(eye + rot * Vector3::forward * 8.0f);
  EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
  EXPECT_NEAR(ndc.y, 0.0f, 1e-5f);
}

TEST(Matrix4x4Camera, LookAtPointsForwardAtTheTarget) {
  const Vector3 eye{1, 2, 3};
  const Vector3 target{-4, 0, 10};
  const Matrix4x4 m = Matrix4x4::LookAt(eye, target);
  EXPECT_VEC_NEAR(m.MultiplyPoint3x4(Vector3::zero), eye, 1e-6f);
  EXPECT_VEC_NEAR(m.MultiplyVector(Vector3::forward), (target - eye).normalized(), 1e-5f);
  EXPECT_NEAR(m.MultiplyVector(Vector3::right).y, 0.0f, 1e-5f);  // no roll with world up
}

}  // namespace
}  // namespace engine
