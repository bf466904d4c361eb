// RenderSystem: once a frame (in the world's Render hook) collects what the enabled cameras
// see into a RenderFrame and hands it to the backend: cameras by depth, each with the
// enabled renderers on the layers it draws that touch its view, one item per material slot
// and sub-mesh. The null backend is the default; the window's OpenGL backend replaces it.
// Leans on world.h, render_frame.h, renderer.h and camera.h.
#pragma once

#include <memory>

#include "engine/core/world.h"
#include "engine/render/render_frame.h"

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

  void Render() override;

 private:
  std::unique_ptr<RenderBackend> backend_;
  std::shared_ptr<const RenderFrame> last_;
  uint64_t frameNumber_ = 0;
};

}  // namespace engine
