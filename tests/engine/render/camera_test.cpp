// Camera projections on an 800 x 600 screen, rays back through pixels, and which camera is
// the main one.
#include <gtest/gtest.h>

#include <cmath>

#include "render_test_support.h"

namespace engine::test {
namespace {

// Places a camera at known poses and checks where it puts world points on an 800 x 600 screen, how
// pixels turn back into rays and points, and how enabling, tags and layer masks decide which
// cameras and layers take part. Expected pixels are worked out by hand from the field of view and
// aspect, so a changed default in the fixture's camera shows up here as a shift. The projection
// tests run forward first, then back through the inverse, so that an error shared by both
// directions still fails against the hand-worked cases.
class CameraTest : public RenderWorld {};

// Half the view's height at depth 1 for a 60 degree vertical field of view. At depth 10 the top
// edge is therefore at y = 10 * 0.577 = 5.77.
const float kTan30 = std::tan(30.0f * Mathf::Deg2Rad);

struct ProjectionCase {
  const char* name;
  Vector3 cameraPosition;
  Vector3 cameraEuler;
  Rect rect;
  Vector3 world;
  Vector3 screen;  // expected pixels, z = depth
};

TEST_F(CameraTest, WorldPointsLandOnTheExpectedPixels) {
  // Horizontal edges need the aspect as well: at depth 2 the left edge is x = -2 * 0.577 * 1.333 =
  // -1.54, which must land on pixel 0.
  const float aspect = 800.0f / 600.0f;
  const ProjectionCase cases[] = {
      {"centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, {0, 0, 10}, {400, 300, 10}},
      {"top edge of the view",
       {0, 0, 0},
       {0, 0, 0},
       {0, 0, 1, 1},
       {0, 10 * kTan30, 10},
       {400, 600, 10}},
      {"bottom edge", {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, {0, -4 * kTan30, 4}, {400, 0, 4}},
      {"right edge",
       {0, 0, 0},
       {0, 0, 0},
       {0, 0, 1, 1},
       {10 * kTan30 * aspect, 0, 10},
       {800, 300, 10}},
      {"left edge", {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, {-2 * kTan30 * aspect, 0, 2}, {0, 300, 2}},
      {"moved camera", {5, 2, -3}, {0, 0, 0}, {0, 0, 1, 1}, {5, 2, 7}, {400, 300, 10}},
      // Turned to face +x: -z is then on the camera's right.
      {"turned right",
       {0, 0, 0},
       {0, 90, 0},
       {0, 0, 1, 1},
       {10, 0, -10 * kTan30 * aspect},
       {800, 300, 10}},
      // Looking straight down: world +z is the top of the picture.
      {"looking down", {0, 20, 0}, {90, 0, 0}, {0, 0, 1, 1}, {0, 0, 20 * kTan30}, {400, 600, 20}},
      // The right half of the screen: aspect 400 / 600, centre at x = 600.
      {"right-half viewport", {0, 0, 0}, {0, 0, 0}, {0.5f, 0, 0.5f, 1}, {0, 0, 10}, {600, 300, 10}},
      {"right-half viewport edge",
       {0, 0, 0},
       {0, 0, 0},
       {0.5f, 0, 0.5f, 1},
       {10 * kTan30 * (400.0f / 600.0f), 0, 10},
       {800, 300, 10}},
      {"top-left quarter viewport",
       {0, 0, 0},
       {0, 0, 0},
       {0, 0.5f, 0.5f, 0.5f},
       {0, 10 * kTan30, 10},
       {200, 600, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(c.cameraPosition, Quaternion::Euler(c.cameraEuler));
    cam->rect = c.rect;
    EXPECT_VEC_NEAR(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f);
    // Each case has its own camera, with its own pose and rect, and gives it up before the next.
    Destroy(cam->gameObject());
  }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepthAndMirror) {
  Camera* cam = MakeCamera({0, 0, 0});
  const Vector3 behind = cam->WorldToScreenPoint({0, 0, -5});
  EXPECT_FLOAT_EQ(behind.z, -5.0f);
  // Up and to the right behind the camera shows down and to the left.
  const Vector3 v = cam->WorldToViewportPoint({1, 1, -5});
  // Dividing by a negative depth flips both offsets from the centre: x = 0.5 - 1 / (2 * 5 * 0.577
  // * 1.333) = 0.37 and y = 0.5 - 1 / (2 * 5 * 0.577) = 0.33.
  EXPECT_LT(v.z, 0.0f);
  EXPECT_LT(v.x, 0.5f);
  EXPECT_LT(v.y, 0.5f);
  // A point level with the camera's eye has zero depth and stays finite.
  const Vector3 side = cam->WorldToViewportPoint({3, 0, 0});
  EXPECT_EQ(side.z, 0.0f);
  EXPECT_FALSE(std::isnan(side.x));
}

TEST_F(CameraTest, ScreenPointToRayPassesBackThroughTheSamePixel) {
  Camera* cam = MakeCamera({3, 4, -6}, Quaternion::Euler(15, -30, 5));
  cam->fieldOfView = 50;
  // The rect spans x 80 to 640 and y 120 to 480, so the pixel (700, 150) lies outside it. The
  // mapping has to carry on evenly past the viewport's sides.
  cam->rect = {0.1f, 0.2f, 0.7f, 0.6f};
  for (const Vector3 pixel : {Vector3{400, 300, 0}, Vector3{123, 456, 0}, Vector3{700, 150, 0}}) {
    const Ray ray = cam->ScreenPointToRay(pixel);
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    // The ray starts on the near plane.
    EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
    // These are distances along the ray, not depths. The pixel must stay the same for each of
    // them.
    for (float t : {1.0f, 25.0f, 300.0f}) {
      const Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(t));
      EXPECT_NEAR(back.x, pixel.x, 0.05f) << "t = " << t;
      EXPECT_NEAR(back.y, pixel.y, 0.05f) << "t = " << t;
    }
    // ScreenToWorldPoint puts the point at the asked depth on that ray.
    const Vector3 p = cam->ScreenToWorldPoint({pixel.x, pixel.y, 12});
    EXPECT_VEC_NEAR(cam->WorldToScreenPoint(p), (Vector3{pixel.x, pixel.y, 12}), 0.02f);
    const Vector3 along = p - ray.origin;
    EXPECT_NEAR(Vector3::Angle(along, ray.direction), 0.0f, 0.05f);
  }
}

TEST_F(CameraTest, OrthographicCamerasProjectWithoutPerspective) {
  Camera* cam = MakeCamera({0, 0, 0});
  cam->orthographic = true;
  // The size is half the view's height, so y = 5 is the top row, pixel 600, and half the width is
  // 5 * 1.333 = 6.67.
  cam->orthographicSize = 5;
  const float halfWidth = 5 * 800.0f / 600.0f;
  for (float depth : {1.0f, 10.0f, 100.0f}) {
    EXPECT_VEC_NEAR(cam->WorldToScreenPoint({0, 5, depth}), (Vector3{400, 600, depth}), 1e-3f);
    EXPECT_VEC_NEAR(cam->WorldToScreenPoint({-halfWidth, 0, depth}), (Vector3{0, 300, depth}),
                    1e-3f);
  }
  // Pixel 200 is a quarter of the way across, hence x = -halfWidth / 2, and 450 is three quarters
  // up, hence y = 2.5. Without perspective the ray's origin moves with the pixel while its
  // direction stays forward.
  const Ray ray = cam->ScreenPointToRay({200, 450, 0});
  EXPECT_VEC_NEAR(ray.direction, Vector3::forward, 1e-5f);
  EXPECT_VEC_NEAR(ray.origin, (Vector3{-halfWidth / 2, 2.5f, cam->nearClipPlane}), 1e-4f);
}

TEST_F(CameraTest, MatricesFollowTheEngineConvention) {
  Camera* cam = MakeCamera({1, 2, 3}, Quaternion::Euler(0, 90, 0));
  cam->nearClipPlane = 0.5f;
  cam->farClipPlane = 200;
  EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
  EXPECT_MAT_NEAR(cam->projectionMatrix(), Matrix4x4::Perspective(60, 800.0f / 600.0f, 0.5f, 200),
                  1e-6f);
  const Matrix4x4 view = cam->worldToCameraMatrix();
  EXPECT_VEC_NEAR(view.MultiplyPoint3x4({1, 2, 3}), Vector3::zero, 1e-5f);
  // The camera is turned to face world +x, so a point one unit along +x is one unit ahead, which
  // is +z in camera space.
  EXPECT_VEC_NEAR(view.MultiplyPoint3x4(Vector3{1, 2, 3} + Vector3::right), Vector3::forward,
                  1e-5f);
  EXPECT_MAT_NEAR(cam->cameraToWorldMatrix(),
                  Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), Vector3::one), 1e-5f);
  // A scaled camera object still projects as an unscaled one.
  cam->transform()->SetLocalScale({2, 3, 4});
  EXPECT_MAT_NEAR(cam->worldToCameraMatrix(), view, 1e-5f);
  // The aspect follows the screen unless set.
  Screen::SetSize(1000, 500);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  cam->SetAspect(1.5f);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  EXPECT_EQ(cam->pixelWidth(), 1000);
  cam->rect = {0.75f, 0.5f, 0.5f, 0.5f};  // hangs off the right edge: clipped
  // The rect would end at 1.25 of the width. Cut at 1 it keeps 0.25 * 1000 = 250 pixels.
  EXPECT_EQ(cam->pixelWidth(), 250);
  EXPECT_EQ(cam->pixelHeight(), 250);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = MakeCamera({0, 0, 0});
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera({0, 0, 0}, Quaternion::identity, "MainCamera");
  Camera* second = MakeCamera({0, 0, 0}, Quaternion::identity, "MainCamera");
  EXPECT_EQ(Camera::main(), first);
  // The count takes in the untagged camera too; the tag matters only to main().
  EXPECT_EQ(Camera::allCamerasCount(), 3);

  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  EXPECT_EQ(Camera::allCamerasCount(), 2);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);

  // A template copy is a camera of its own.
  GameObject* copy = Instantiate(first->gameObject());
  ASSERT_NE(copy, nullptr);
  // The three are the plain camera, the first and its copy. The second is still inactive and is
  // not counted.
  EXPECT_EQ(Camera::allCamerasCount(), 3);
  Destroy(first->gameObject());
  // The destroyed camera is gone once the world has stepped, and the copy, which kept the tag,
  // takes over as main.
  world.Step(1.0 / 60);
  EXPECT_EQ(Camera::main(), copy->GetComponent<Camera>());
  EXPECT_NE(Camera::main(), plain);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  Camera* cam = MakeCamera({0, 0, 0});
  EXPECT_TRUE(cam->DrawsLayer(0));
  EXPECT_TRUE(cam->DrawsLayer(31));
  // One bit stands for each layer, so this mask is 8 + 256 = 264. Layers 32 and -1 have no bit in
  // it and must answer false.
  cam->cullingMask = (1 << 3) | (1 << 8);
  EXPECT_FALSE(cam->DrawsLayer(0));
  EXPECT_TRUE(cam->DrawsLayer(3));
  EXPECT_TRUE(cam->DrawsLayer(8));
  EXPECT_FALSE(cam->DrawsLayer(9));
  EXPECT_FALSE(cam->DrawsLayer(32));
  EXPECT_FALSE(cam->DrawsLayer(-1));
}

}  // namespace
}  // namespace engine::test
