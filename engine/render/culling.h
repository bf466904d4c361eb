// Culling: what a camera can see, as the render system asks it of every renderer: the six
// planes of its view, a box against them, how far a layer is drawn, and how tall a thing of
// a given size stands on the screen (the measure levels of detail switch by). Leans on
// camera.h and the core math.
#pragma once

#include <array>

#include "engine/core/bounds.h"
#include "engine/core/matrix4x4.h"
#include "engine/render/camera.h"

namespace engine {

class CameraCull {
 public:
  // For camera cam seeing through viewProjection from position.
  CameraCull(const Camera& cam, const Matrix4x4& viewProjection, Vector3 position);

  // False only when the box lies wholly outside one of the view's planes.
  bool Touches(const Bounds& b) const;
  // Within the camera's cull distance for the layer (its far plane unless set), measured to
  // the nearest point of the box.
  bool WithinDistance(const Bounds& b, int layer) const;
  // The share of the view's height that something size metres tall takes at point.
  float ScreenHeight(Vector3 point, float size) const;
  Vector3 position() const { return position_; }

 private:
  struct Plane {
    Vector3 n;
    float d;
  };
  std::array<Plane, 6> planes_;
  std::array<float, 32> sqrCullDistance_;  // 0: no limit beyond the far plane
  Vector3 position_;
  bool orthographic_;
  float viewHeight_;  // orthographic: the view's height; else 2 tan(fov / 2)
};

}  // namespace engine
