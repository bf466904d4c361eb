// Text layout: breaks a text into lines inside a rectangle (on newlines, and at word breaks
// when wrapping) and places each line by the alignment asked, in ImGui's top-down pixels.
// Lines that do not fit stay visible (overflow); a clip rectangle cuts them if wanted.
// Leans on Dear ImGui's font metrics and draw_list.h (TextAnchor).
#pragma once

#include <imgui.h>

#include <string_view>
#include <vector>

#include "engine/ui/draw_list.h"

namespace engine {

struct TextLine {
  std::string_view text;
  ImVec2 pos;  // top left of the line
  float width = 0;
};

// size: the line height to draw at (the font is scaled to it); rect in top-down pixels.
std::vector<TextLine> LayoutText(const ImFont& font, float size, std::string_view text,
                                 ImVec2 rectMin, ImVec2 rectMax, TextAnchor alignment, bool wrap);

}  // namespace engine
