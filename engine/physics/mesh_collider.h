// MeshCollider: triangles of a mesh, or their convex hull when convex is set. Only convex
// meshes move with a Rigidbody's shape; a non-convex one under a body follows it as a
// separate static piece (so it never drives the body). The mesh data is shared between
// template copies. Leans on collider.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

struct CollisionMesh {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle
};

class MeshCollider : public Collider {
  OUTPOST_COMPONENT(MeshCollider, Collider)

 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider&) = default;

  const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
  bool convex() const { return convex_; }
  void SetConvex(bool on);

  void BuildShape(detail::ShapeBuild& out, const Vector3& absScale) const override;
  static void Reflect(Reflector<MeshCollider>& r);

 protected:
  void AppendLocalTriangles(std::vector<Vector3>& vertices,
                            std::vector<int>& indices) const override;
  Bounds LocalBounds() const override;

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  bool convex_ = false;
};

}  // namespace engine
