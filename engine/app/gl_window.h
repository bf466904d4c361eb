// The 3D renderer in a window: the top of the engine, where a window host from engine/platform
// meets the OpenGL backend of engine/render/gl (neither of which knows the other).
// Leans on window_host.h, gl_renderer.h and render_system.h.
#pragma once

#include <memory>

#include "engine/render/gl/gl_renderer.h"

namespace engine {

class WindowHost;
class World;

// Gives the world a render system (if it has none) drawing through OpenGL into the host's
// window: frames collected in the world's Render hook are drawn when the host paints, under
// the UI. Call after host.Open(world). Returns the renderer (for its statistics).
std::shared_ptr<GlRenderer> InstallGlRenderer(WindowHost& host, World& world);

}  // namespace engine
