// RenderedWindow: WindowShots with the GL renderer installed, the render settings put back to
// their defaults around each test. A fixture derives from it and names its window.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/app/gl_window.h"
#include "engine/render/render_settings.h"
#include "tests/support/window_shots.h"

namespace engine::test {

class RenderedWindow : public WindowShots {
 protected:
  explicit RenderedWindow(std::string title) : title_(std::move(title)) {}
  void SetUp() override {
    RenderSettings::Reset();
    OpenWindow(title_, false);
    if (IsSkipped() || HasFatalFailure()) return;
    renderer = InstallGlRenderer(*host, world);
  }
  void TearDown() override {
    renderer.reset();
    CloseWindow();
    RenderSettings::Reset();
  }

  std::shared_ptr<GlRenderer> renderer;

 private:
  std::string title_;
};

}  // namespace engine::test
