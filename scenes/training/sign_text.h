// SignText: lines of text rasterised for painted signs (DejaVu Sans Bold through stb_truetype),
// as an alpha mask in pixels from the top left. Without the font file the mask is empty and
// the log says so once; a sign then shows its board alone.
#pragma once

#include <string>
#include <vector>

namespace outpost::training {

struct TextMask {
  int width = 0, height = 0;
  std::vector<unsigned char> alpha;  // width * height, rows from the top
  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[static_cast<size_t>(y * width + x)] / 255.0f;
  }
};

// One line at a pixel height (the em square), as wide as it runs.
TextMask RenderLine(const std::string& text, float pixelHeight);

}  // namespace outpost::training
