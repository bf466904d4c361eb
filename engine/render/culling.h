// Culling: what a camera can see, as the render system asks it of every renderer: the six
// planes of its view, a box against them, how far a layer is drawn, and how tall a thing of
// a given size stands on the screen (the measure levels of detail switch by), and whether a
// group of triangles turns its back on the view. Leans on camera.h and the core math.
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
  // True when back-face culling drops every triangle that lies in box and whose normal
  // (Cross(b - a, c - a) made unit) is within the cone round the unit axis whose half angle has
  // this cosine and sine. A view without an eye point (orthographic) keeps them all.
  bool FacesAway(const Bounds& box, Vector3 axis, float cosHalf, float sinHalf) const;

 private:
  struct Plane {
    Vector3 n;
    float d;
  };
  std::array<Plane, 6> planes_;
  std::array<float, 32> sqrCullDistance_;  // 0: no limit beyond the far plane
  Vector3 position_;
  // Where the projection's rays meet, and +1 or -1 by which way the projection turns a
  // triangle's winding (0: no eye point).
  Vector3 eye_;
  float turn_ = 0;
  bool orthographic_;
  float viewHeight_;  // orthographic: the view's height; else 2 tan(fov / 2)
};

}  // namespace engine
