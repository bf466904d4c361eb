// Image: a sprite (or a flat colour without one) stretched over its rect, optionally keeping
// the sprite's aspect, or filled part way (horizontal, vertical or radial) for bars and dials.
// RawImage: a plain texture with a uv window. Leans on Graphic.
#pragma once

#include <memory>

#include "engine/core/rect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Graphic {
  OUTPOST_COMPONENT(Image, Graphic)

 public:
  enum class Type { Simple, Sliced, Tiled, Filled };  // Sliced and Tiled draw as Simple
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the
  // corner 0 bottom left, 1 top left, 2 top right, 3 bottom right; Radial180 the edge 0 bottom,
  // 1 left, 2 top, 3 right; Radial360 the start 0 bottom, 1 right, 2 top, 3 left.

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  bool fillClockwise = true;
  int fillOrigin = 0;

  // Sizes the rect to the sprite's pixels.
  void SetNativeSize();
  void Populate(UiDrawList& out, const UiClip& clip) const override;
  static void Reflect(Reflector<Image>& r);

 private:
  Rect DrawRect() const;
  void PopulateLinear(UiDrawList& out, const UiClip& clip, const Rect& r, float amount) const;
  void PopulateRadial(UiDrawList& out, const UiClip& clip, const Rect& r, float amount) const;
};

class RawImage : public Graphic {
  OUTPOST_COMPONENT(RawImage, Graphic)

 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void Populate(UiDrawList& out, const UiClip& clip) const override;
  static void Reflect(Reflector<RawImage>& r);
};

}  // namespace engine
