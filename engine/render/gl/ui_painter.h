// UiPainter: turns the frame's UI draw lists into ImGui draw commands. Quads (flat or
// textured) and text arrive in screen pixels with y up; ImGui counts from the top left, so
// every point and texture coordinate is flipped here. Leans on ui_fonts.h, text_layout.h,
// gl_textures.h and Dear ImGui.
#pragma once

#include "engine/render/gl/gl_textures.h"
#include "engine/render/gl/ui_fonts.h"
#include "engine/ui/draw_list.h"

struct ImDrawList;

namespace engine {

class UiPainter {
 public:
  UiFonts& fonts() { return fonts_; }
  GlTextures& textures() { return textures_; }

  // Appends list to out for a screen screenHeight pixels tall, in order.
  void Paint(const UiDrawList& list, ImDrawList& out, float screenHeight);

 private:
  void PaintQuad(const UiDrawCommand& c, ImDrawList& out, float h);
  void PaintText(const UiDrawCommand& c, ImDrawList& out, float h);

  UiFonts fonts_;
  GlTextures textures_;
};

}  // namespace engine
