// Camera: a view into the world. The camera looks along its object's forward axis (+z) with
// y up. Points go world -> view (the camera's unscaled frame) -> clip by the projection
// matrix; viewport coordinates run 0..1 from the bottom left of the camera's rect, screen
// coordinates are pixels from the bottom left of the window, and the z of a projected point
// is its depth along the view direction (negative behind the camera, where x and y come out
// mirrored). Enabled cameras in the active hierarchy are listed; the main camera is the
// first of them tagged "MainCamera". Leans on component.h, Matrix4x4, ray.h, Screen and Rect.
#pragma once

#include <array>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/ray.h"
#include "engine/core/rect.h"

namespace engine {

enum class CameraClearFlags {
  Skybox,      // the sky gradient of RenderSettings
  SolidColor,  // backgroundColor
  Depth,       // keep the colours of cameras drawn before, clear depth only
  Nothing,     // clear nothing
};

class Camera : public Component {
  OUTPOST_COMPONENT(Camera, Component)

 public:
  Camera() = default;
  Camera(const Camera& other) = default;
  ~Camera() override;

  // [SECTION] Settings (scene-configured)
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect{0, 0, 1, 1};  // viewport in normalised window coordinates
  float depth = 0.0f;     // lower depths draw first
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask = -1;  // bit per layer; -1 draws every layer
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units when orthographic
  // Per layer, how far away things are still drawn (to the nearest point of their bounds);
  // 0 draws them out to the far plane.
  std::array<float, 32> layerCullDistances{};

  // [SECTION] Cameras in the scene
  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras in the active hierarchy, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
  // The camera being collected for drawing, or else the one drawn on top in the last frame.
  static Camera* current();

  // [SECTION] Sizes
  // Width over height of the camera's pixel rect, unless set by SetAspect.
  float aspect() const;
  void SetAspect(float a) { aspectOverride_ = a; }
  void ResetAspect() { aspectOverride_ = 0; }
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // [SECTION] Matrices
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

  // [SECTION] Projections
  Vector3 WorldToViewportPoint(Vector3 position) const;
  Vector3 WorldToScreenPoint(Vector3 position) const;
  // z: depth in front of the camera of the world point wanted.
  Vector3 ViewportToWorldPoint(Vector3 position) const;
  Vector3 ScreenToWorldPoint(Vector3 position) const;
  Vector3 ScreenToViewportPoint(Vector3 position) const;
  Vector3 ViewportToScreenPoint(Vector3 position) const;
  // From the near plane through the point (z ignored); unit direction.
  Ray ViewportPointToRay(Vector3 position) const;
  Ray ScreenPointToRay(Vector3 position) const;

  // Whether the object's layer is drawn by this camera.
  bool DrawsLayer(int layer) const;

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<Camera>& r);

 private:
  friend class RenderSystem;
  static void SetCurrent(Camera* c);
  float aspectOverride_ = 0;
};

}  // namespace engine
