// RenderSystem: once a frame (in the world's Render hook) collects what the enabled cameras
// see into a RenderFrame and hands it to the backend: cameras by depth, each with the enabled
// renderers on the layers it draws that touch its view, lie within its cull distance for their
// layer and belong to the level of detail it picks, grouped into batches of instances (see
// camera_batcher.h). When a scene has loaded, the renderers of its static objects are merged
// (static_batches.h). The null backend is the default; the window's OpenGL backend replaces
// it. Leans on world.h, render_frame.h, renderer.h, camera.h and culling.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/render_frame.h"
#include "engine/render/static_batches.h"

namespace engine {

class RenderSystem : public WorldSystem {
 public:
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
  ~RenderSystem() override;

  // The current world's render system, or null.
  static RenderSystem* Current();
  // The world's render system, added (with the null backend) when it has none.
  static RenderSystem& Ensure(World& world);

  void SetBackend(std::unique_ptr<RenderBackend> backend);  // null: the null backend
  RenderBackend& backend() { return *backend_; }

  // Skip renderers whose bounds lie outside a camera's view.
  bool frustumCulling = true;

  // Collects the frame now (without handing it over) and keeps it as the last frame.
  std::shared_ptr<const RenderFrame> Collect();
  const std::shared_ptr<const RenderFrame>& lastFrame() const { return last_; }
  // Merges the static scenery enabled now (when a scene has loaded, and before the frame after
  // more static scenery was switched on).
  void BuildStaticBatches();
  const StaticBatches& staticBatches() const { return static_; }

  void Render() override;
  void SceneChanged() override { BuildStaticBatches(); }

 private:
  struct Candidate;
  void CollectLights(RenderFrame& frame) const;
  void CollectCandidates(RenderFrame& frame, std::vector<Candidate>& out) const;
  CameraFrame CollectCamera(Camera& cam, RenderFrame& frame,
                            const std::vector<Candidate>& candidates, uint64_t stamp);

  std::unique_ptr<RenderBackend> backend_;
  std::shared_ptr<const RenderFrame> last_;
  uint64_t frameNumber_ = 0;
  StaticBatches static_;
};

}  // namespace engine
