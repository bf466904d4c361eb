/*
 * Turns a local size and center into a Bullet box with the object's scale folded in, while the
 * triangles stay unscaled because the base class puts them through the transform.
 */
#include "engine/physics/box_collider.h"

#include <algorithm>

#include "engine/physics/physics_internal.h"
#include "engine/physics/shape_mesh.h"

namespace engine {

OUTPOST_REGISTER(BoxCollider);

void BoxCollider::SetSize(const Vector3& s) {
  if (size_ == s) return;
  size_ = s;
  ShapeChanged();
}

void BoxCollider::BuildShape(detail::ShapeBuild& out, const Vector3& absScale) const {
  // Negative sizes count as positive, and no half extent falls below 0.001: size (2, 0, 2) at
  // scale 1 gives (1, 0.001, 1), so a flat box keeps some volume.
  const Vector3 half =
      Vector3::Max(Vector3::Scale(detail::Abs(size_), absScale) * 0.5f, Vector3::one * 1e-3f);
  auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
  out.shape = std::move(box);
  out.offset = Vector3::Scale(center(), absScale);
}

void BoxCollider::AppendLocalTriangles(std::vector<Vector3>& vertices,
                                       std::vector<int>& indices) const {
  detail::AppendBoxTriangles(center(), size_, vertices, indices);
}

void BoxCollider::Reflect(Reflector<BoxCollider>& r) {
  r.Computed("size", [](const BoxCollider& c) {
    return Value::List(
        {Value::Float(c.size().x), Value::Float(c.size().y), Value::Float(c.size().z)});
  });
}

}  // namespace engine
