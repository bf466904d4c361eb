// View planes, boxes, cull distances and sizes on screen.
#include "engine/render/culling.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/vector4.h"

namespace engine {

CameraCull::CameraCull(const Camera& cam, const Matrix4x4& vp, Vector3 position)
    : position_(position), orthographic_(cam.orthographic) {
  // The six planes of clip space, pointing inwards (for -w <= x, y, z <= w).
  const Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
  // For a clip point, r3 + r0 yields w + x, which is negative beyond the left side; the other rows
  // work alike. The planes are not normalised, which is enough for Touches, as it tests only the
  // sign.
  const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) planes_[static_cast<size_t>(i)] = {Vector3(rows[i]), rows[i].w};
  for (size_t l = 0; l < sqrCullDistance_.size(); ++l) {
    const float d = cam.layerCullDistances[l];
    sqrCullDistance_[l] = d > 0 ? d * d : 0;
  }
  viewHeight_ = orthographic_ ? 2 * cam.orthographicSize
                              : 2 * std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f);
}

bool CameraCull::Touches(const Bounds& b) const {
  for (const Plane& p : planes_) {
    // How far the box extends along the normal from its centre. With normal (1, 0, 0), d = 0 and
    // centre x = -2, an extent of 3 gives 1 and passes; an extent of 1 gives -1 and fails.
    const float reach = std::fabs(p.n.x) * b.extents.x + std::fabs(p.n.y) * b.extents.y +
                        std::fabs(p.n.z) * b.extents.z;
    if (Vector3::Dot(p.n, b.center) + p.d + reach < 0) return false;
  }
  return true;
}

bool CameraCull::WithinDistance(const Bounds& b, int layer) const {
  if (layer < 0 || layer >= static_cast<int>(sqrCullDistance_.size())) return true;
  const float limit = sqrCullDistance_[static_cast<size_t>(layer)];
  return limit <= 0 || b.SqrDistance(position_) <= limit;
}

float CameraCull::ScreenHeight(Vector3 point, float size) const {
  if (viewHeight_ <= 0) return 0;
  if (orthographic_) return size / viewHeight_;
  const float distance = Vector3::Distance(point, position_);
  // With a field of view of 60, viewHeight_ is about 1.155, so 2 metres at distance 10 take 0.17
  // of the view. A point at the eye counts as huge.
  return distance > 1e-4f ? size / (distance * viewHeight_) : 1e9f;
}

}  // namespace engine
