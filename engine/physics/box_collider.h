// BoxCollider: an oriented box of the given size around center. Leans on collider.h.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  OUTPOST_COMPONENT(BoxCollider, Collider)

 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& s);

  void BuildShape(detail::ShapeBuild& out, const Vector3& absScale) const override;
  static void Reflect(Reflector<BoxCollider>& r);

 protected:
  void AppendLocalTriangles(std::vector<Vector3>& vertices,
                            std::vector<int>& indices) const override;
  Bounds LocalBounds() const override { return Bounds(center(), size_); }

 private:
  Vector3 size_ = Vector3::one;
};

}  // namespace engine
