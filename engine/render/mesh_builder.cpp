// MeshBuilder: vertex streams and per-sub-mesh index lists.
#include "engine/render/mesh_builder.h"

#include <algorithm>

namespace engine {
namespace {
Color32 Tint(Color32 a, Color32 b) {
  // Adding 127 rounds to nearest: 200 * 150 = 30000 gives 30127 / 255 = 118, where plain division
  // gives 117. Multiplying by 255 returns the other value unchanged.
  auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}
}  // namespace

// The four streams grow together, so they stay equal in length and one index addresses them all.
uint32_t MeshBuilder::AddVertex(Vector3 position, Vector3 normal, Vector2 uv, Color32 color) {
  positions_.push_back(position);
  normals_.push_back(normal);
  uvs_.push_back(uv);
  colors_.push_back(color);
  return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c, int subMesh) {
  if (subMesh < 0) return;
  // Skipping ahead is allowed: the slots in between get empty lists.
  if (static_cast<size_t>(subMesh) >= indices_.size())
    indices_.resize(static_cast<size_t>(subMesh) + 1);
  auto& list = indices_[static_cast<size_t>(subMesh)];
  list.push_back(a);
  list.push_back(b);
  list.push_back(c);
}

void MeshBuilder::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, int subMesh, Color32 color) {
  // The normal comes from a, b and c only, so d is expected to lie in their plane.
  const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
  const uint32_t i0 = AddVertex(a, n, {0, 0}, color);
  const uint32_t i1 = AddVertex(b, n, {0, 1}, color);
  const uint32_t i2 = AddVertex(c, n, {1, 1}, color);
  const uint32_t i3 = AddVertex(d, n, {1, 0}, color);
  AddTriangle(i0, i1, i2, subMesh);
  AddTriangle(i0, i2, i3, subMesh);
}

void MeshBuilder::Append(const Mesh& m, const Matrix4x4& transform, int subMesh, Color32 tint) {
  const Matrix4x4 normalMatrix = transform.inverse().transpose();
  // Taken before any vertex is added, as m's indices count from its own first vertex: with 24
  // vertices already here, its index 3 becomes 27.
  const auto base = static_cast<uint32_t>(positions_.size());
  const auto& v = m.vertices();
  // A stream whose length differs from the positions counts as missing: normals fall back to up,
  // uvs to the default, colours to the plain tint.
  const bool hasNormals = m.normals().size() == v.size();
  const bool hasUv = m.uv().size() == v.size();
  const bool hasColors = m.colors().size() == v.size();
  for (size_t i = 0; i < v.size(); ++i) {
    const Vector3 n =
        hasNormals ? normalMatrix.MultiplyVector(m.normals()[i]).normalized() : Vector3::up;
    AddVertex(transform.MultiplyPoint3x4(v[i]), n, hasUv ? m.uv()[i] : Vector2{},
              hasColors ? Tint(m.colors()[i], tint) : tint);
  }
  // A mirroring transform turns the winding inside out; swap two corners to keep it.
  const bool mirrored = transform.determinant() < 0;
  // The whole index list is walked, so m's own sub-mesh split is lost and everything lands in
  // subMesh.
  const auto& idx = m.triangles();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    if (mirrored)
      AddTriangle(base + idx[t], base + idx[t + 2], base + idx[t + 1], subMesh);
    else
      AddTriangle(base + idx[t], base + idx[t + 1], base + idx[t + 2], subMesh);
  }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  return Build(std::move(name), static_cast<int>(indices_.size()));
}

// Copies the streams and leaves the builder as it was, so it can be extended and built again.
std::shared_ptr<Mesh> MeshBuilder::Build(std::string name, int subMeshCount) const {
  auto mesh = Mesh::Create(std::move(name));
  // Positions go in first because SetTriangles checks each index against them.
  mesh->SetVertices(positions_);
  mesh->SetNormals(normals_);
  mesh->SetUVs(uvs_);
  mesh->SetColors(colors_);
  // A count that is too small never drops triangles: asking for 2 with 4 lists filled gives 4. An
  // empty builder still yields one sub-mesh.
  const int n = std::max(subMeshCount, static_cast<int>(indices_.size()));
  mesh->SetSubMeshCount(std::max(n, 1));
  for (int s = 0; s < static_cast<int>(indices_.size()); ++s)
    mesh->SetTriangles(indices_[static_cast<size_t>(s)], s);
  return mesh;
}

}  // namespace engine
