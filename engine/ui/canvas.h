// Canvas: the root of a UI tree drawn over the screen. Its RectTransform sits at the screen
// centre with its local scale as the scale factor, so the tree's world units are screen pixels
// and its rect is the screen size in canvas units. CanvasScaler chooses the scale factor from a
// reference resolution. Enabled canvases in the active hierarchy are listed for the UI system,
// which places them over the screen each frame; a canvas lays its tree out again only when
// the screen size or its scale changed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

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
  Canvas() = default;
  Canvas(const Canvas& other);  // settings only: a copy is listed when it is enabled
  ~Canvas() override;

  int sortingOrder = 0;   // higher draws later (on top)
  float scaleFactor = 1;  // used when the object has no CanvasScaler

  // The scale factor in effect (the scaler's when there is one), as of the last layout.
  float effectiveScaleFactor() const { return appliedScale_; }
  RectTransform* rectTransform() const;
  // A canvas with no canvas above it; nested canvases are part of their root's tree.
  bool isRootCanvas() const;
  // Places the canvas over a screen of w x h pixels and lays its tree out, unless it already
  // lies so (same size and scale, its rect untouched since).
  void LayOut(int w, int h);

  // Canvases enabled in the active hierarchy, in the order they were enabled; listVersion()
  // moves on whenever that list changes.
  static const std::vector<Canvas*>& allCanvases();
  static uint64_t listVersion();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<Canvas>& r);

 private:
  struct Placed {
    int width = -1, height = -1;
    float scale = 0;
    Vector3 localScale, position;
    Quaternion rotation;
    Vector2 sizeDelta;
  };
  bool PlacedAsBefore(const RectTransform& rt, int w, int h, float s) const;
  void Unlist();

  float appliedScale_ = 1;
  bool warned_ = false;
  bool listed_ = false;
  Placed placed_;
};

}  // namespace engine
