#include "engine/render/gl/ui_fonts.h"

#include <imgui.h>

#include <filesystem>

#include "engine/core/log.h"

namespace engine {
namespace {
// DejaVu's ascent + descent over its em square: ImGui sizes fonts by the former, the UI by
// the latter.
constexpr float kDejaVuLineToEm = (1901.0f + 483.0f) / 2048.0f;

const ImWchar* GlyphRanges() {
  // Latin-1 plus the dashes, quotes, bullet, ellipsis and euro sign texts tend to use.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201E, 0x2022,
                                   0x2022, 0x2026, 0x2026, 0x20AC, 0x20AC, 0};
  return ranges;
}
}  // namespace

void UiFonts::Load(ImFontAtlas& atlas, const std::string& dir) {
  const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                          "DejaVuSans-BoldOblique.ttf"};
  const float sizes[2] = {kSmallSize, kLargeSize};
  for (int style = 0; style < 4; ++style) {
    const std::string path = dir + "/" + files[style];
    if (!std::filesystem::exists(path)) continue;
    for (int s = 0; s < 2; ++s) {
      ImFontConfig config;
      config.OversampleH = 1;  // large glyphs scaled down need no sub-pixel copies
      config.OversampleV = 1;
      config.PixelSnapH = false;
      faces_[style][s] = atlas.AddFontFromFileTTF(path.c_str(), sizes[s], &config, GlyphRanges());
    }
  }
  if (faces_[0][0] && faces_[0][1]) {
    lineToEm_ = kDejaVuLineToEm;
    // A missing style falls back to the nearest one that loaded.
    for (int style = 1; style < 4; ++style)
      for (int s = 0; s < 2; ++s)
        if (!faces_[style][s]) faces_[style][s] = faces_[style == 3 ? 1 : 0][s];
    return;
  }
  Log::Warning("window: fonts not found in '" + dir + "'; using the built-in font");
  fallback_ = true;
  lineToEm_ = 1.0f;
  ImFont* builtIn = atlas.AddFontDefault();
  for (auto& style : faces_) style[0] = style[1] = builtIn;
}

ImFont* UiFonts::Pick(FontStyle style, float pixelHeight) const {
  const auto& sizes = faces_[static_cast<int>(style)];
  return pixelHeight <= kSmallSize * 1.25f ? sizes[0] : sizes[1];
}

}  // namespace engine
