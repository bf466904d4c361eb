// Text: a label laid out by the painter inside its rect. Font size is in canvas units; the draw
// command carries it in screen pixels (times the canvas scale). Best fit picks the largest size
// in range whose estimated layout fits the rect (no font metrics here: an average glyph width
// of 0.55 em and a line height of 1.15 em).
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
  OUTPOST_COMPONENT(Text, Graphic)

 public:
  Text();

  std::string text;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // false: lines run past the rect's sides
  float lineSpacing = 1;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // The size used for drawing, in canvas units (best fit applied).
  int EffectiveFontSize() const;
  void Populate(UiDrawList& out, const UiClip& clip) const override;
  static void Reflect(Reflector<Text>& r);
};

// Whether text of a size fits a width x height box by the estimate above.
bool TextFitsEstimate(const std::string& text, float size, float width, float height, bool wrap,
                      float lineSpacing = 1, bool bold = false);

}  // namespace engine
