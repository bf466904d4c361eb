// Mesh: triangle geometry in the object's own space: positions, and optionally normals, uvs
// and vertex colours, one entry per vertex; triangles index the vertices, split into
// sub-meshes so that a renderer's material slot i paints sub-mesh i. Front faces wind
// clockwise seen from outside, so Cross(b - a, c - a) points out of the surface. Every change
// bumps version(), which GPU caches compare. Leans on the core math and bounds.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace engine {

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string meshName);
  // A copy is new geometry with an identity of its own.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  static std::shared_ptr<Mesh> Create(std::string name = {});

  std::string name;

  // [SECTION] Vertex data
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color32>& colors() const { return colors_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  // Setting the positions recomputes the bounds. Streams of another length than the
  // positions are treated as absent when drawn.
  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetUVs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color32> c);
  void SetColors(const std::vector<Color>& c);

  // [SECTION] Triangles
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Grows or shrinks the list of sub-meshes (new ones are empty).
  void SetSubMeshCount(int n);
  // Replaces the indices of one sub-mesh (growing the list when needed). Refused, with a
  // log line, when the count is not a multiple of 3 or an index is past the vertices.
  bool SetTriangles(std::vector<uint32_t> triangles, int subMesh = 0);
  std::vector<uint32_t> GetTriangles(int subMesh) const;
  // Every sub-mesh's indices, one after the other.
  const std::vector<uint32_t>& triangles() const { return indices_; }
  struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
  };
  const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }

  // [SECTION] Derived data
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Smooth normals: each vertex gets the area-weighted sum of its triangles' normals.
  void RecalculateNormals();
  void Clear();

  // Unique per mesh, for caches; version() changes with every edit.
  uint32_t id() const { return id_; }
  uint64_t version() const { return version_; }

 private:
  void Touch() { ++version_; }

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color32> colors_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  Bounds bounds_;
  uint32_t id_ = 0;
  uint64_t version_ = 1;
};

}  // namespace engine
