// Graphic: the base of everything the UI draws and hits (Image, RawImage, Text). A graphic has
// a colour, may be a raycast target, and turns itself into draw commands in screen pixels.
// Selectables tint it and toggles fade it without touching its own colour.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/ui/draw_list.h"

namespace engine {

class Canvas;
class RectTransform;

// Where the commands of a graphic are clipped (a RectMask2D above it), in screen pixels.
struct UiClip {
  bool on = false;
  Vector2 min, max;
  bool Contains(Vector2 p) const {
    return !on || (p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y);
  }
};

class Graphic : public Component {
  OUTPOST_COMPONENT(Graphic, Component)

 public:
  Color color = Color::white;
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The root canvas this graphic is drawn on; null outside any canvas.
  Canvas* canvas() const;

  // Multiplied into the colour when drawing: a Selectable's transition tint, a Toggle's fade.
  void SetTint(Color c) { tint_ = c; }
  Color tint() const { return tint_; }
  void SetAlphaMultiplier(float a) { alpha_ = a; }
  float alphaMultiplier() const { return alpha_; }
  Color drawColor() const;

  // Appends this graphic's commands (screen pixels, y up).
  virtual void Populate(UiDrawList& out, const UiClip& clip) const;
  // Whether a screen point inside the rect counts as a hit (a shaped graphic may refuse).
  virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) const { return true; }

  static void Reflect(Reflector<Graphic>& r);

 protected:
  // A quad over local rect [lo, hi] of this graphic, transformed to the screen.
  UiDrawCommand LocalQuad(Vector2 lo, Vector2 hi, const UiClip& clip) const;

 private:
  Color tint_ = Color::white;
  float alpha_ = 1;
};

// Applies a clip to a command.
void ApplyClip(UiDrawCommand& c, const UiClip& clip);

}  // namespace engine
