// StaticBatches: the scenery of static objects, merged when a scene loads into one mesh per
// texture its slots share (and one for untextured scenery). Each merged part keeps
// its own vertices, matrix and materials, so it looks exactly as it would drawn alone, in one
// draw with the rest. Static scenery switched on later makes the render system merge again
// before its next frame. Each frame a part that is switched off, out of a camera's view or past
// its layer's cull distance is hidden in its batch, and of the parts seen only the pieces
// (scenery_pieces.h) in view are drawn; one whose mesh or materials changed so that it no longer
// fits leaves the batch for good and is drawn on its own again. Renderers with a level of
// detail, or with blended slots, stay out. Leans on render_frame.h, renderer.h,
// scenery_pieces.h and culling.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/ref.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"
#include "engine/render/scenery_pieces.h"

namespace engine {

class CameraCull;

class StaticBatches {
 public:
  StaticBatches() = default;
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;
  ~StaticBatches() { Clear(); }

  // Merges those of the renderers that sit on static objects and fit; forgets earlier ones.
  void Build(const std::vector<Renderer*>& renderers);
  void Clear();
  size_t batchCount() const { return batches_.size(); }
  size_t partCount() const;

  // Once a frame, before the cameras: lets go of parts that no longer fit and puts every
  // part's matrix into the frame.
  void BeginFrame(RenderFrame& frame);
  // Adds the batches one camera sees to its view, and marks the parts it sees as drawn.
  void Emit(CameraFrame& view, const CameraCull& cull, uint64_t frameNumber) const;

 private:
  struct Part {
    Ref<Renderer> renderer;
    std::shared_ptr<Mesh> mesh;
    uint64_t meshVersion = 0;
    Matrix4x4 world;
    Bounds bounds;
    int layer = 0;
    bool dropped = false;
    uint32_t firstPiece = 0, pieceCount = 0;
  };
  struct Batch {
    std::shared_ptr<Mesh> mesh;  // every part's sub-meshes, one after the other
    std::shared_ptr<Texture> texture;
    std::vector<Part> parts;
    std::vector<SceneryPiece> pieces;  // every part's, in the order of the mesh's indices
    uint32_t matrices = 0;             // this frame's first part matrix
  };
  // The one texture a renderer's slots share (null: none), or false when it cannot be merged.
  static bool Fits(const Renderer& r, const Mesh& mesh, std::shared_ptr<Texture>* texture);
  static void Merge(Batch& b);
  static void AddPieces(const Batch& b, const Part& p, const std::vector<DrawSlot>& slots,
                        uint32_t partSlots, uint32_t subMesh, const CameraCull& cull,
                        std::vector<DrawRange>& ranges);

  std::vector<Batch> batches_;
};

}  // namespace engine
