/*
 * Makes one OpenGL renderer and gives it both to the world's render system, as its backend, and to
 * the host, as its draw and context-loss callbacks.
 */
#include "engine/app/gl_window.h"

#include "engine/platform/window_host.h"
#include "engine/render/render_system.h"

namespace engine {

std::shared_ptr<GlRenderer> InstallGlRenderer(WindowHost& host, World& world) {
  auto renderer = std::make_shared<GlRenderer>();
  RenderSystem::Ensure(world).SetBackend(std::make_unique<GlRenderBackend>(renderer));
  // The lambdas hold the renderer by shared_ptr, so it lives while the host keeps them.
  host.SetSceneRenderer([renderer](int width, int height) { renderer->Draw(width, height); },
                        [renderer] { renderer->ContextLost(); });
  return renderer;
}

}  // namespace engine
