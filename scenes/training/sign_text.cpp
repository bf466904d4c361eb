/*
 * Turns a line of text into an alpha mask with stb_truetype. The font is read once and kept for
 * the program's life. RenderLine goes over the text twice, first adding up advances to size the
 * mask, then drawing each glyph at a moving pen position.
 */
#include "scenes/training/sign_text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

#define STBTT_STATIC  // ours alone: the GUI links the shared stb_truetype
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace outpost::training {

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Font {
  // The font info points into this buffer, so the bytes must live as long as it does. Moving the
  // struct keeps the buffer in place; copying it would leave the info pointing at the old one.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  bool ok = false;
};

const Font& LoadFont() {
  // Runs once, so a failed load is not retried.
  static const Font font = [] {
    Font f;
    std::ifstream in(kFont, std::ios::binary);
    f.bytes.assign(std::istreambuf_iterator<char>(in), {});
    f.ok = !f.bytes.empty() && stbtt_InitFont(&f.info, f.bytes.data(), 0) != 0;
    if (!f.ok)
      engine::Log::Warning(std::string("signs: no font at ") + kFont + "; signs stay blank");
    return f;
  }();
  return font;
}

}  // namespace

TextMask RenderLine(const std::string& text, float pixelHeight) {
  TextMask m;
  const Font& f = LoadFont();
  if (!f.ok || text.empty()) return m;
  const float scale = stbtt_ScaleForPixelHeight(&f.info, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
  // Pixel row of the baseline, rounded up so the tallest glyphs fit above it.
  const int base = static_cast<int>(std::ceil(ascent * scale));
  float x = 0;
  for (unsigned char c : text) {
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&f.info, c, &advance, &lsb);
    x += advance * scale;
  }
  // Two spare pixels leave a margin of one on each side; the pen starts at 1 to match.
  m.width = static_cast<int>(std::ceil(x)) + 2;
  // Descent is negative, so subtracting it adds the part below the baseline.
  m.height = static_cast<int>(std::ceil((ascent - descent) * scale)) + 2;
  m.alpha.assign(static_cast<size_t>(m.width * m.height), 0);
  x = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    // Each byte is taken as one code point, and the cast keeps bytes above 127 from turning
    // negative.
    const int c = static_cast<unsigned char>(text[i]);
    int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointHMetrics(&f.info, c, &advance, &lsb);
    stbtt_GetCodepointBitmapBox(&f.info, c, scale, scale, &x0, &y0, &x1, &y1);
    // y0 is measured from the baseline and is negative above it: baseline 30 with y0 = -22 starts
    // at row 8.
    const int px = static_cast<int>(x) + x0, py = base + y0;
    const int w = x1 - x0, h = y1 - y0;
    // A space has an empty box and only moves the pen.
    if (w > 0 && h > 0) {
      // Each glyph on its own, then laid over the line: kerned neighbours overlap.
      std::vector<unsigned char> glyph(static_cast<size_t>(w * h));
      stbtt_MakeCodepointBitmap(&f.info, glyph.data(), w, h, w, scale, scale, c);
      for (int gy = 0; gy < h; ++gy)
        for (int gx = 0; gx < w; ++gx) {
          const int tx = px + gx, ty = py + gy;
          // The width was summed without kerning, so pixels outside the mask are dropped here.
          if (tx < 0 || ty < 0 || tx >= m.width || ty >= m.height) continue;
          unsigned char& d = m.alpha[static_cast<size_t>(ty * m.width + tx)];
          // Keeps the stronger coverage, so a glyph's empty corner cannot erase its neighbour.
          d = std::max(d, glyph[static_cast<size_t>(gy * w + gx)]);
        }
    }
    x += advance * scale;
    if (i + 1 < text.size())
      x += scale *
           stbtt_GetCodepointKernAdvance(&f.info, c, static_cast<unsigned char>(text[i + 1]));
  }
  return m;
}

}  // namespace outpost::training
