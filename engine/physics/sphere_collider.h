// SphereCollider: a sphere around center; a non-uniform scale uses its largest axis.
// Leans on collider.h.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  OUTPOST_COMPONENT(SphereCollider, Collider)

 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;

  float radius() const { return radius_; }
  void SetRadius(float r);

  void BuildShape(detail::ShapeBuild& out, const Vector3& absScale) const override;
  static void Reflect(Reflector<SphereCollider>& r);

 protected:
  void AppendLocalTriangles(std::vector<Vector3>& vertices,
                            std::vector<int>& indices) const override;
  Bounds LocalBounds() const override { return Bounds(center(), Vector3::one * (2 * radius_)); }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
