// Canvas: the root of a UI tree drawn over the screen. Its RectTransform sits at the screen
// centre with its local scale as the scale factor, so the tree's world units are screen pixels
// and its rect is the screen size in canvas units. CanvasScaler chooses the scale factor from a
// reference resolution. The UI system lays canvases out every frame from the Screen size.
#pragma once

#include "engine/core/component.h"
#include "engine/core/vector2.h"

namespace engine {

class RectTransform;

class CanvasScaler : public Component {
  OUTPOST_COMPONENT(CanvasScaler, Component)

 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;  // 0: follow the width, 1: the height
  float scaleFactor = 1;            // ConstantPixelSize

  // The scale factor for a screen of w x h pixels.
  float ScaleFor(int w, int h) const;
  static void Reflect(Reflector<CanvasScaler>& r);
};

class Canvas : public Component {
  OUTPOST_COMPONENT(Canvas, Component)

 public:
  int sortingOrder = 0;   // higher draws later (on top)
  float scaleFactor = 1;  // used when the object has no CanvasScaler

  // The scale factor in effect (the scaler's when there is one), as of the last layout.
  float effectiveScaleFactor() const { return appliedScale_; }
  RectTransform* rectTransform() const;
  // A canvas with no canvas above it; nested canvases are part of their root's tree.
  bool isRootCanvas() const;
  // Places the canvas over a screen of w x h pixels and lays its tree out.
  void LayOut(int w, int h);

  static void Reflect(Reflector<Canvas>& r);

 private:
  float appliedScale_ = 1;
  bool warned_ = false;
};

}  // namespace engine
