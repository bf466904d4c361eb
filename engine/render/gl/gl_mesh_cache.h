// GlMeshCache: GPU copies of meshes, one vertex array per mesh (positions, normals, uvs,
// colours and the sub-mesh each vertex belongs to, its slot, interleaved, and the index buffer
// of every sub-mesh), uploaded on first draw and again whenever the mesh's version moves; a
// vertex that two sub-meshes share is uploaded once for each. Copies of meshes nobody holds
// any more are freed by Sweep. Needs the GL context current. Leans on mesh.h and gl_api.h.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

class GlMeshCache {
 public:
  struct Entry {
    unsigned vao = 0, vbo = 0, ebo = 0;
    uint64_t version = 0;
    std::weak_ptr<const Mesh> source;
    std::vector<Mesh::SubMesh> subMeshes;
    uint32_t indexCount = 0;  // of every sub-mesh together
    bool valid = false;       // false: the mesh's indices or streams were unusable
  };

  GlMeshCache() = default;
  ~GlMeshCache() { Clear(); }
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The GPU copy of m, uploaded as needed; null when the mesh cannot be drawn.
  const Entry* Get(const std::shared_ptr<const Mesh>& m);
  void Sweep();
  void Clear();
  // Forgets every GL name without deleting (the context that owned them is gone).
  void Abandon() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  int uploads() const { return uploads_; }

 private:
  void Upload(const Mesh& m, Entry& e);
  std::unordered_map<uint32_t, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace engine
