/*
 * Turns a shared triangle mesh into a Bullet shape: a convex hull made from its vertices, or a
 * triangle tree that reads the mesh's arrays in place. The setters only store the new setting and
 * call ShapeChanged; BuildShape later fills the ShapeBuild with the shape, its offset and what the
 * shape needs kept alive. The box and triangle methods work from the same mesh, unscaled and with
 * the centre added.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"

namespace engine {

OUTPOST_REGISTER(MeshCollider);

namespace {
// Requires whole triangles and every index within the vertex list, since the indices are later
// used to read memory directly: with 4 vertices, index 4 is refused.
bool MeshUsable(const CollisionMesh& m) {
  if (m.vertices.empty() || m.indices.size() < 3 || m.indices.size() % 3 != 0) return false;
  for (int i : m.indices)
    if (i < 0 || static_cast<size_t>(i) >= m.vertices.size()) return false;
  return true;
}
}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  auto m = std::make_shared<CollisionMesh>();
  m->vertices = std::move(vertices);
  m->indices = std::move(indices);
  SetSharedMesh(std::move(m));
}

void MeshCollider::SetConvex(bool on) {
  if (convex_ == on) return;
  convex_ = on;
  ShapeChanged();
}

void MeshCollider::BuildShape(detail::ShapeBuild& out, const Vector3& absScale) const {
  // Having no mesh is not an error: the shape stays null and nothing is logged.
  if (!mesh_) return;
  if (!MeshUsable(*mesh_)) {
    Log::Warning("'" + name() + "': the mesh collider's mesh has bad indices and is left out");
    return;
  }
  static_assert(sizeof(Vector3) == 3 * sizeof(float), "Bullet reads the vertices in place");
  // The centre is in unscaled local space, so centre x 1 under scale 2 becomes offset 2.
  out.offset = Vector3::Scale(center(), absScale);
  if (convex_) {
    // The hull copies its points, so this branch needs no keepAlive.
    auto hull = std::make_unique<btConvexHullShape>(&mesh_->vertices[0].x,
                                                    static_cast<int>(mesh_->vertices.size()),
                                                    static_cast<int>(sizeof(Vector3)));
    hull->optimizeConvexHull();
    hull->setLocalScaling(detail::ToBt(absScale));
    hull->setMargin(0.01f);  // Bullet puts a hull's margin outside: keep it thin
    out.shape = std::move(hull);
    return;
  }
  // Bullet reads the shared mesh in place; it never writes to it.
  auto array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(mesh_->indices.size() / 3), const_cast<int*>(mesh_->indices.data()),
      static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh_->vertices.size()),
      const_cast<float*>(&mesh_->vertices[0].x), static_cast<int>(sizeof(Vector3)));
  // With a scale to apply, the constructor skips the tree, which would otherwise be built twice.
  const bool unitScale = absScale == Vector3::one;
  auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, unitScale);
  if (!unitScale) shape->setLocalScaling(detail::ToBt(absScale));  // builds the tree scaled
  out.shape = std::move(shape);
  // The shape points to the array and the array points into the mesh, so both must live as long as
  // the shape.
  out.mesh = std::move(array);
  out.keepAlive = mesh_;
  out.concave = true;
}

Bounds MeshCollider::LocalBounds() const {
  if (!mesh_ || mesh_->vertices.empty()) return Bounds(center(), Vector3::zero);
  // Starts at a real vertex, not the origin: a mesh spanning x 5 to 7 must not get a box from 0.
  Bounds b(mesh_->vertices.front(), Vector3::zero);
  for (const Vector3& v : mesh_->vertices) b.Encapsulate(v);
  b.center += center();
  return b;
}

void MeshCollider::AppendLocalTriangles(std::vector<Vector3>& vertices,
                                        std::vector<int>& indices) const {
  if (!mesh_ || !MeshUsable(*mesh_)) return;
  // The lists may already hold other triangles; after 8 earlier vertices, mesh index 2 becomes 10.
  const int base = static_cast<int>(vertices.size());
  for (const Vector3& v : mesh_->vertices) vertices.push_back(v + center());
  for (int i : mesh_->indices) indices.push_back(base + i);
}

void MeshCollider::Reflect(Reflector<MeshCollider>& r) {
  r.Computed("convex", [](const MeshCollider& c) { return Value::Bool(c.convex()); });
}

}  // namespace engine
