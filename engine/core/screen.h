// Screen: the size of the window (or of the headless frame), set by the host.
#pragma once

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int w, int h);
  static float dpi() { return 96.0f; }
};

}  // namespace engine
