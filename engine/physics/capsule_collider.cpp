/*
 * Describes one capsule three ways: as a scaled Bullet shape, as local bounds and as local
 * triangles. All three treat a height below two radii as a sphere, so they have to change
 * together.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/physics/physics_internal.h"
#include "engine/physics/shape_mesh.h"

namespace engine {

OUTPOST_REGISTER(CapsuleCollider);

void CapsuleCollider::SetRadius(float r) {
  if (radius_ == r) return;
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  if (height_ == h) return;
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Clamped before the comparison, so passing 5 when the axis is already 2 changes nothing.
  axis = std::clamp(axis, 0, 2);
  if (direction_ == axis) return;
  direction_ = axis;
  ShapeChanged();
}

void CapsuleCollider::BuildShape(detail::ShapeBuild& out, const Vector3& absScale) const {
  const int a = direction_;
  // A round section cannot follow uneven scale, so the larger of the two cross axes counts; for
  // axis 1 these are z and x.
  const float radial = std::max(absScale[(a + 1) % 3], absScale[(a + 2) % 3]);
  const float r = std::max(std::fabs(radius_) * radial, 1e-4f);
  // Bullet wants the length between the cap centres: radius 0.5 and height 2 at scale 1 give 1,
  // and a height of 0.8 gives 0.
  const float middle = std::max(std::fabs(height_) * absScale[a], 2 * r) - 2 * r;
  if (a == 0)
    out.shape = std::make_unique<btCapsuleShapeX>(r, middle);
  else if (a == 2)
    out.shape = std::make_unique<btCapsuleShapeZ>(r, middle);
  else
    out.shape = std::make_unique<btCapsuleShape>(r, middle);
  out.offset = Vector3::Scale(center(), absScale);
}

Bounds CapsuleCollider::LocalBounds() const {
  Vector3 size = Vector3::one * (2 * radius_);
  size[direction_] = std::max(height_, 2 * radius_);
  return Bounds(center(), size);
}

void CapsuleCollider::AppendLocalTriangles(std::vector<Vector3>& vertices,
                                           std::vector<int>& indices) const {
  const float halfMiddle = std::max(0.0f, height_ * 0.5f - radius_);
  detail::AppendCapsuleTriangles(center(), radius_, halfMiddle, direction_, vertices, indices);
}

void CapsuleCollider::Reflect(Reflector<CapsuleCollider>& r) {
  r.Computed("radius", [](const CapsuleCollider& c) { return Value::Float(c.radius()); });
  r.Computed("height", [](const CapsuleCollider& c) { return Value::Float(c.height()); });
  r.Computed("direction", [](const CapsuleCollider& c) { return Value::Int(c.direction()); });
}

}  // namespace engine
