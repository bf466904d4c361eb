// Counting what a frame draws.
#include "engine/render/render_frame.h"

namespace engine {

size_t DrawBatch::triangleCount() const {
  if (!mesh) return 0;
  size_t indices = 0;
  // Ranges win over subMesh, so merged scenery counts only the pieces in view.
  if (!ranges.empty()) {
    for (const DrawRange& r : ranges) indices += r.count;
  } else if (subMesh == kWholeMesh) {
    indices = mesh->triangles().size();
  } else if (subMesh >= 0 && subMesh < mesh->subMeshCount()) {
    indices = mesh->subMeshes()[static_cast<size_t>(subMesh)].indexCount;
  }
  // Three indices make a triangle: 36 indices drawn by 5 instances give 36 / 3 * 5 = 60.
  return indices / 3 * instances.size();
}

size_t CameraFrame::instanceCount() const {
  size_t n = 0;
  for (const auto* pass : {&opaque, &transparent})
    for (const DrawBatch& b : *pass) n += b.instances.size();
  return n;
}

size_t RenderFrame::itemCount() const {
  size_t n = 0;
  for (const CameraFrame& c : cameras) n += c.instanceCount();
  return n;
}

size_t RenderFrame::drawCalls() const {
  size_t n = 0;
  for (const CameraFrame& c : cameras) {
    // CollectCamera leaves a camera with such a viewport without batches, so its sky must not
    // count as a draw either.
    if (c.viewport.width <= 0 || c.viewport.height <= 0) continue;
    n += c.batchCount() + (c.clearFlags == CameraClearFlags::Skybox ? 1 : 0);
  }
  return n;
}

}  // namespace engine
