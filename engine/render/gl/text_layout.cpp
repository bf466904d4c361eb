/*
 * Cuts text into paragraphs at newlines, breaks those into measured lines, then positions the
 * lines as one block. The returned lines are views into the caller's text, which must outlive
 * them.
 */
#include "engine/render/gl/text_layout.h"

#include <imgui_internal.h>

#include <cmath>

namespace engine {
namespace {

const char* NextChar(const char* p, const char* end) {
  unsigned int c;
  // Stepping at least one byte keeps the caller's loop moving even if nothing was decoded.
  const int n = ImTextCharFromUtf8(&c, p, end);
  return p + (n > 0 ? n : 1);
}

float Width(const ImFont& font, float size, const char* b, const char* e) {
  return font.CalcTextSizeA(size, 1e9f, 0.0f, b, e).x;
}

// Splits one paragraph (no newline inside) into lines no wider than width.
void BreakParagraph(const ImFont& font, float size, const char* b, const char* e, float width,
                    bool wrap, std::vector<TextLine>& out) {
  if (!wrap || width <= 0) {
    out.push_back({std::string_view(b, static_cast<size_t>(e - b)), {}, Width(font, size, b, e)});
    return;
  }
  const float scale = size / font.FontSize;
  bool first = true;
  // The first pass runs even for an empty paragraph, so a blank line still takes up height.
  while (first || b < e) {
    first = false;
    const char* brk = b < e ? font.CalcWordWrapPositionA(scale, b, e, width) : e;
    if (brk <= b && b < e) brk = NextChar(b, e);  // a word wider than the box still moves on
    const char* lineEnd = brk;
    while (lineEnd > b && (lineEnd[-1] == ' ' || lineEnd[-1] == '\t')) --lineEnd;
    out.push_back(
        {std::string_view(b, static_cast<size_t>(lineEnd - b)), {}, Width(font, size, b, lineEnd)});
    b = brk;
    while (b < e && (*b == ' ' || *b == '\t')) ++b;  // the next line starts at a word
  }
}

}  // namespace

std::vector<TextLine> LayoutText(const ImFont& font, float size, std::string_view text,
                                 ImVec2 rectMin, ImVec2 rectMax, TextAnchor alignment, bool wrap) {
  std::vector<TextLine> lines;
  const float width = rectMax.x - rectMin.x;
  const char* p = text.data();
  const char* end = p + text.size();
  while (true) {
    const char* nl = p;
    while (nl < end && *nl != '\n') ++nl;
    // Drops the carriage return of a CRLF ending so that it is neither measured nor drawn.
    const char* paraEnd = (nl > p && nl[-1] == '\r') ? nl - 1 : nl;
    BreakParagraph(font, size, p, paraEnd, width, wrap, lines);
    // Checked after the paragraph is added, so "a\n" gives two lines and empty text gives one.
    if (nl >= end) break;
    p = nl + 1;
  }

  const int a = static_cast<int>(alignment);
  // The anchor's value must be row * 3 + column: 5 gives column 2 and row 1, right and middle.
  const int column = a % 3;  // left, centre, right
  const int row = a / 3;     // upper, middle, lower
  const float total = size * static_cast<float>(lines.size());
  float y = rectMin.y;
  // Three lines of 20 in a height of 100 start 20 down; a block taller than the rectangle spills
  // out equally above and below.
  if (row == 1) y += (rectMax.y - rectMin.y - total) * 0.5f;
  if (row == 2) y = rectMax.y - total;
  for (TextLine& l : lines) {
    float x = rectMin.x;
    if (column == 1) x += (width - l.width) * 0.5f;
    if (column == 2) x = rectMax.x - l.width;
    l.pos = {std::round(x), std::round(y)};  // whole pixels keep glyph edges sharp
    y += size;
  }
  return lines;
}

}  // namespace engine
