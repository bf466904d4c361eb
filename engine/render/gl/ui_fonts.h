// UiFonts: the faces text is drawn with. DejaVu Sans (regular, bold, oblique, bold oblique)
// rasterised once into ImGui's atlas at a small and a large size and scaled to whatever size
// is asked; ImGui's built-in font stands in when the files are missing. Leans on Dear ImGui
// and draw_list.h (FontStyle).
#pragma once

#include <string>

#include "engine/ui/draw_list.h"

struct ImFont;
struct ImFontAtlas;

namespace engine {

class UiFonts {
 public:
  static constexpr float kSmallSize = 24.0f;  // rasterised sizes (line height in pixels)
  static constexpr float kLargeSize = 64.0f;
  static constexpr const char* kDefaultDir = "/usr/share/fonts/truetype/dejavu";

  // Adds the faces to atlas (before the renderer builds its texture).
  void Load(ImFontAtlas& atlas, const std::string& dir = kDefaultDir);

  // The face for style, rasterised closest above pixelHeight (line height in pixels).
  ImFont* Pick(FontStyle style, float pixelHeight) const;
  // Line height of text whose font size (em) is fontSize.
  float LineHeight(float fontSize) const { return fontSize * lineToEm_; }
  bool fallback() const { return fallback_; }

 private:
  ImFont* faces_[4][2] = {};  // [style][small, large]
  float lineToEm_ = 1.0f;
  bool fallback_ = false;
};

}  // namespace engine
