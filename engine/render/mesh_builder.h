// MeshBuilder: gathers triangles into sub-meshes and turns them into a Mesh. Primitives are
// made with it, and models merge transformed primitives into one mesh per part, one sub-mesh
// per material slot, so a soldier or an aircraft costs a handful of draws.
// Leans on mesh.h and Matrix4x4.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/matrix4x4.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshBuilder {
 public:
  // Index of the new vertex.
  uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv = {}, Color32 color = kWhite);
  // One triangle, clockwise seen from its front.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c, int subMesh = 0);
  // A flat quad with its own four vertices: corners clockwise seen from the front, uv
  // (0,0), (0,1), (1,1), (1,0) in that order.
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, int subMesh = 0, Color32 color = kWhite);
  // Copies every sub-mesh of m into subMesh, moved by transform (normals follow the inverse
  // transpose, so squashed shapes still light right); vertex colours are tinted by tint.
  void Append(const Mesh& m, const Matrix4x4& transform, int subMesh = 0, Color32 tint = kWhite);

  int vertexCount() const { return static_cast<int>(positions_.size()); }
  std::shared_ptr<Mesh> Build(std::string name) const;
  // Builds with at least subMeshCount sub-meshes (empty ones kept), so slots line up.
  std::shared_ptr<Mesh> Build(std::string name, int subMeshCount) const;

  static constexpr Color32 kWhite{255, 255, 255, 255};

 private:
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<Color32> colors_;
  std::vector<std::vector<uint32_t>> indices_;
};

}  // namespace engine
