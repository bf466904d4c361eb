// CapsuleCollider: a capsule around center along one local axis (0 x, 1 y, 2 z); height is
// the full length, end caps included. Leans on collider.h.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  OUTPOST_COMPONENT(CapsuleCollider, Collider)

 public:
  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider&) = default;

  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  void SetDirection(int axis);

  void BuildShape(detail::ShapeBuild& out, const Vector3& absScale) const override;
  static void Reflect(Reflector<CapsuleCollider>& r);

 protected:
  void AppendLocalTriangles(std::vector<Vector3>& vertices,
                            std::vector<int>& indices) const override;
  Bounds LocalBounds() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
