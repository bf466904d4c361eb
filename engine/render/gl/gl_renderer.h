// GlRenderer: draws RenderFrames with OpenGL 3.3 core. Per camera, in depth order: its
// viewport, its clear (a colour, depth only or nothing), then the opaque batches nearest first
// with depth test and back faces culled, each one instanced draw (merged scenery: the index
// ranges of its pieces in view), then the sky gradient where
// nothing opaque was drawn (for a skybox clear), then the blended batches farthest first.
// Each draw uses the shader variant it needs (gl_scene_programs.h). After the first 8000
// triangles sent, then after twice as many each time, the work so far is flushed to the
// rasteriser.
// Meshes and textures are uploaded on first use and freed once nothing holds them.
// engine/app wires it between a world's render system and the window host.
// Leans on render_frame.h and the GL caches and programs in this folder.
#pragma once

#include <memory>

#include "engine/render/render_frame.h"

namespace engine {

struct SurfaceVariant;

class GlRenderer {
 public:
  struct Stats {
    int drawCalls = 0;     // in the last Draw
    int instances = 0;     // drawn by those calls
    size_t triangles = 0;  // sent to be drawn by them (before any culling on the GPU)
    int cameras = 0;
    size_t meshes = 0;  // GPU copies held
    size_t textures = 0;
    int meshUploads = 0;  // since the start
    uint64_t frame = 0;   // number of the frame last drawn
  };

  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // The frame to draw from now on.
  void SetFrame(std::shared_ptr<const RenderFrame> frame) { frame_ = std::move(frame); }
  // Draws the current frame into the bound framebuffer of width x height pixels. Needs the
  // GL context current; leaves depth test, culling, blending and scissor off.
  void Draw(int width, int height);
  const Stats& stats() const { return stats_; }
  // The context is gone (the window closed): forget every GL name, draw nothing more.
  void ContextLost();

 private:
  struct Impl;
  struct Lighting;
  struct View;
  void DrawCamera(const CameraFrame& cam, const Lighting& light, int width, int height);
  bool UseSurface(const View& view, const SurfaceVariant& variant);
  void DrawSky(const View& view);
  void DrawBatches(const View& view, const std::vector<DrawBatch>& batches, size_t firstBatch);
  void DrawRanges(const std::vector<DrawRange>& ranges, uint32_t indexCount);
  std::unique_ptr<Impl> impl_;
  std::vector<int> rangeCounts_;  // the drawn ranges, kept between frames
  std::vector<const void*> rangeOffsets_;
  std::shared_ptr<const RenderFrame> frame_;
  size_t unflushed_ = 0;  // triangles sent since the last flush
  size_t nextFlush_ = 0;  // and how many the next waits for
  Stats stats_;
  bool contextLost_ = false;
};

// Backend that hands each collected frame to a GlRenderer.
class GlRenderBackend : public RenderBackend {
 public:
  explicit GlRenderBackend(std::shared_ptr<GlRenderer> renderer) : renderer_(std::move(renderer)) {}
  void Submit(std::shared_ptr<const RenderFrame> frame) override {
    renderer_->SetFrame(std::move(frame));
  }

 private:
  std::shared_ptr<GlRenderer> renderer_;
};

}  // namespace engine
