/*
 * Turns a label into one text draw command, choosing the font size on the way. Populate asks
 * EffectiveFontSize for the size, which under best fit tries sizes against TextFitsEstimate using
 * the current rect. Nothing is cached, so a changed text or rect counts at the next Populate.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

OUTPOST_REGISTER(Text);

namespace {
constexpr float kGlyphWidthEm = 0.55f;
constexpr float kBoldWidthScale = 1.25f;  // bold capitals run about a quarter wider
constexpr float kLineHeightEm = 1.15f;
}  // namespace

Text::Text() { color = Color(50.0f / 255, 50.0f / 255, 50.0f / 255, 1); }

void Text::Reflect(Reflector<Text>& r) {
  r.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("fontStyle", &Text::fontStyle);
}

bool TextFitsEstimate(const std::string& text, float size, float width, float height, bool wrap,
                      float lineSpacing, bool bold) {
  const float glyph = size * kGlyphWidthEm * (bold ? kBoldWidthScale : 1.0f);
  const float lineHeight = size * kLineHeightEm * lineSpacing;
  int lines = 0;
  size_t start = 0;
  // The <= gives an empty text one line, and a text ending in a newline one more empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const float lineWidth = static_cast<float>(end - start) * glyph;
    if (!wrap) {
      if (lineWidth > width) return false;
      ++lines;
    } else {
      // At size 20 a glyph is 11 wide, so 30 bytes take 330; in a width of 100 that is 4 lines, 92
      // high at normal spacing. A width of zero or less counts one line and avoids the division.
      lines += width > 0 ? std::max(1, static_cast<int>(std::ceil(lineWidth / width))) : 1;
    }
    start = end + 1;
  }
  return static_cast<float>(lines) * lineHeight <= height;
}

int Text::EffectiveFontSize() const {
  if (!resizeTextForBestFit) return fontSize;
  const RectTransform* rt = rectTransform();
  if (!rt) return fontSize;
  const Rect r = rt->rect();
  const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  // Goes from large to small, so the first fit is the largest. The minimum is returned untested,
  // even if it overflows the rect.
  for (int s = resizeTextMaxSize; s > resizeTextMinSize; --s)
    if (TextFitsEstimate(text, static_cast<float>(s), r.width, r.height, wrap, lineSpacing, bold))
      return s;
  return resizeTextMinSize;
}

void Text::Populate(UiDrawList& out, const UiClip& clip) const {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  const Rect r = rt->rect();
  UiDrawCommand c = LocalQuad(r.min(), r.max(), clip);
  c.kind = UiDrawCommand::Kind::Text;
  c.text = text;
  c.fontSize = static_cast<float>(EffectiveFontSize()) * std::fabs(transform()->lossyScale().y);
  c.alignment = alignment;
  c.fontStyle = fontStyle;
  c.wrap = wrap;
  out.Add(std::move(c));
}

}  // namespace engine
