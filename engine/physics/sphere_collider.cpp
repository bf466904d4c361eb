/*
 * Supplies a sphere's Bullet shape and its local triangles, and reports radius changes through
 * ShapeChanged.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/physics/physics_internal.h"
#include "engine/physics/shape_mesh.h"

namespace engine {

OUTPOST_REGISTER(SphereCollider);

void SphereCollider::SetRadius(float r) {
  if (radius_ == r) return;
  radius_ = r;
  ShapeChanged();
}

void SphereCollider::BuildShape(detail::ShapeBuild& out, const Vector3& absScale) const {
  // A Bullet sphere has one radius, so the largest scale counts: radius 0.5 under scale (1, 3, 2)
  // gives 1.5. The offset still scales per axis, and the 1e-4 floor avoids an empty shape.
  const float s = std::max({absScale.x, absScale.y, absScale.z});
  out.shape = std::make_unique<btSphereShape>(std::max(std::fabs(radius_) * s, 1e-4f));
  out.offset = Vector3::Scale(center(), absScale);
}

void SphereCollider::AppendLocalTriangles(std::vector<Vector3>& vertices,
                                          std::vector<int>& indices) const {
  detail::AppendCapsuleTriangles(center(), radius_, 0, 1, vertices, indices);
}

void SphereCollider::Reflect(Reflector<SphereCollider>& r) {
  r.Computed("radius", [](const SphereCollider& c) { return Value::Float(c.radius()); });
}

}  // namespace engine
