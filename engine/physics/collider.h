// Collider: the base of every collision shape on a scene object. A collider follows its
// object's transform (lossy scale included) and activation; with a Rigidbody on the object or
// a parent it moves with that body, otherwise it is static (moving it by code is allowed and
// picked up before the next step or query). Static, solid colliders offer their triangles to
// the navigation baker. Leans on component.h, static_geometry.h and the physics system.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/static_geometry.h"
#include "engine/core/vector3.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;
namespace detail {
struct ShapeBuild;
struct ColliderRecord;
}  // namespace detail

class Collider : public Component, public StaticGeometry {
  OUTPOST_COMPONENT(Collider, Component)

 public:
  Collider() = default;
  Collider(const Collider&) = default;  // settings only: the copy registers on its own
  ~Collider() override;

  // [SECTION] Settings
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  // Offset of the shape in the object's local space (scaled with the object).
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c);

  // [SECTION] Queries
  // The nearest enabled Rigidbody on this object or a parent; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape.
  Bounds bounds() const;
  // Closest point of the shape to position (position itself when inside). Non-convex shapes
  // answer with the closest point of their bounds.
  Vector3 ClosestPoint(const Vector3& position) const;
  Vector3 ClosestPointOnBounds(const Vector3& position) const {
    return bounds().ClosestPoint(position);
  }

  // [SECTION] Static geometry (world-space triangles, wound so that Cross(b - a, c - a)
  // points out of the solid)
  void AppendStaticTriangles(std::vector<Vector3>& vertices,
                             std::vector<int>& indices) const override;
  bool contributesStaticGeometry() const override;

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<Collider>& r);

  // [SECTION] Used by the physics system
  // Builds the Bullet shape for the given (absolute) lossy scale.
  virtual void BuildShape(detail::ShapeBuild& out, const Vector3& absScale) const = 0;
  detail::ColliderRecord* record() const { return state_.record; }

 protected:
  // Triangles and box of the shape in the object's local, unscaled frame (center applied).
  virtual void AppendLocalTriangles(std::vector<Vector3>& vertices,
                                    std::vector<int>& indices) const = 0;
  virtual Bounds LocalBounds() const = 0;
  // A setting that shapes the collider changed: rebuilt before the next step or query.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  // Registration belongs to one collider: copies start unregistered.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    PhysicsSystem* system = nullptr;
    detail::ColliderRecord* record = nullptr;
  };
  State state_;
  bool isTrigger_ = false;
  Vector3 center_;
};

}  // namespace engine
