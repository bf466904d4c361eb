/*
 * Prepares a world to run without a window: sets the screen size, installs the host systems with
 * no audio device, and refuses screenshots with a log line.
 */
#include "engine/platform/headless_host.h"

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/platform/host_systems.h"

namespace engine {

HeadlessHost::HeadlessHost(int width, int height) : width_(width), height_(height) {}

bool HeadlessHost::Open(World& world) {
  Screen::SetSize(width_, height_);
  AddHostSystems(world, nullptr);
  return true;
}

bool HeadlessHost::Screenshot(const std::string&) {
  Log::Write("screenshot skipped: headless run");
  return false;
}

}  // namespace engine
