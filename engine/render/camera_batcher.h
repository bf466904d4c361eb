// CameraBatcher: turns the renderers one camera sees into its frame's batches. Renderers of
// one mesh whose textured slots sample one texture share a batch, one instance each, so a
// hundred soldiers' torsos are one draw; a renderer whose slots sample different textures
// adds one instance per sub-mesh instead. Blended sub-meshes are batches of their own, to be
// drawn farthest first. Leans on render_frame.h and renderer.h.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/render_frame.h"

namespace engine {

class Renderer;

class CameraBatcher {
 public:
  explicit CameraBatcher(CameraFrame& view) : view_(view) {}

  // The renderer's opaque sub-meshes, seen at distance; call nearest first.
  void AddOpaque(const Renderer& r, const std::shared_ptr<Mesh>& mesh, uint32_t matrix,
                 float distance);
  // One blended sub-mesh; call farthest first.
  void AddTransparent(const Renderer& r, const std::shared_ptr<Mesh>& mesh, int subMesh,
                      uint32_t matrix, float distance);
  // Opaque batches nearest first (by their nearest instance), so near surfaces hide far ones
  // before those are shaded.
  void Finish();

 private:
  struct Key {
    const Mesh* mesh;
    int subMesh;
    const Texture* texture;
    bool operator==(const Key& o) const {
      return mesh == o.mesh && subMesh == o.subMesh && texture == o.texture;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  // A slot per sub-mesh: the opaque pass keeps the opaque materials, a blended one only `only`.
  uint32_t AddSlots(const Renderer& r, const Mesh& mesh, int only);
  DrawBatch& OpaqueBatch(const std::shared_ptr<Mesh>& mesh, int subMesh,
                         const std::shared_ptr<Texture>& texture);

  CameraFrame& view_;
  std::unordered_map<Key, size_t, KeyHash> opaqueIndex_;
};

}  // namespace engine
