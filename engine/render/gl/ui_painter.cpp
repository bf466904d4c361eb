#include "engine/render/gl/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/render/gl/text_layout.h"

namespace engine {
namespace {

// Coordinates this close to the edges still count as inside (rounding in sprite maths).
constexpr float kUvSlack = 1e-4f;

ImU32 ToImColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

ImTextureID ToId(unsigned gl) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(gl)); }

// Screen pixels (y up) to ImGui pixels (y down).
ImVec2 Flip(Vector2 p, float h) { return {p.x, h - p.y}; }

}  // namespace

void UiPainter::Paint(const UiDrawList& list, ImDrawList& out, float screenHeight) {
  for (const UiDrawCommand& c : list.commands()) {
    if (c.color.a <= 0.0f) continue;
    if (c.clip) {
      out.PushClipRect({c.clipMin.x, screenHeight - c.clipMax.y},
                       {c.clipMax.x, screenHeight - c.clipMin.y}, true);
    }
    if (c.kind == UiDrawCommand::Kind::Quad)
      PaintQuad(c, out, screenHeight);
    else
      PaintText(c, out, screenHeight);
    if (c.clip) out.PopClipRect();
  }
}

void UiPainter::PaintQuad(const UiDrawCommand& c, ImDrawList& out, float h) {
  // Corners come bottom-left, top-left, top-right, bottom-right; ImGui wants them from the
  // top left clockwise.
  const ImVec2 tl = Flip(c.corners[1], h), tr = Flip(c.corners[2], h);
  const ImVec2 br = Flip(c.corners[3], h), bl = Flip(c.corners[0], h);
  const ImU32 col = ToImColor(c.color);
  if (!c.texture) {
    // The atlas's white pixel gives a flat quad with exact edges (no anti-aliased fringe).
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const ImVec2 white = atlas.TexUvWhitePixel;
    out.AddImageQuad(atlas.TexID, tl, tr, br, bl, white, white, white, white, col);
    return;
  }
  // uv (0,0) is the image's bottom left; the texture is stored top row first, so v flips.
  std::array<Vector2, 4> uv = c.uvs;  // bottom-left, top-left, top-right, bottom-right
  if (!c.cornerUvs) {
    uv = {c.uvMin, Vector2{c.uvMin.x, c.uvMax.y}, c.uvMax, Vector2{c.uvMax.x, c.uvMin.y}};
  }
  bool repeat = false;
  for (const Vector2& p : uv)
    repeat =
        repeat || p.x < -kUvSlack || p.x > 1 + kUvSlack || p.y < -kUvSlack || p.y > 1 + kUvSlack;
  const unsigned gl =
      textures_.Get(c.texture, repeat ? TextureSampling::Repeat : TextureSampling::Clamp);
  if (!gl) return;
  auto im = [](Vector2 p) { return ImVec2{p.x, 1.0f - p.y}; };
  out.AddImageQuad(ToId(gl), tl, tr, br, bl, im(uv[1]), im(uv[2]), im(uv[3]), im(uv[0]), col);
}

void UiPainter::PaintText(const UiDrawCommand& c, ImDrawList& out, float h) {
  if (c.text.empty() || c.fontSize <= 0.0f) return;
  float xMin = c.corners[0].x, xMax = c.corners[0].x, yMin = c.corners[0].y, yMax = c.corners[0].y;
  for (const Vector2& p : c.corners) {
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  const float size = fonts_.LineHeight(c.fontSize);
  ImFont* font = fonts_.Pick(c.fontStyle, size);
  if (!font) return;
  const ImU32 col = ToImColor(c.color);
  for (const TextLine& line :
       LayoutText(*font, size, c.text, {xMin, h - yMax}, {xMax, h - yMin}, c.alignment, c.wrap)) {
    if (line.text.empty()) continue;
    out.AddText(font, size, line.pos, col, line.text.data(), line.text.data() + line.text.size());
  }
}

}  // namespace engine
