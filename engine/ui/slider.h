// Slider: a value between minValue and maxValue (whole numbers optional) shown by a fill rect
// and a handle rect anchored at the normalised value. Pressing the track jumps the value to
// the pointer; dragging the handle moves it keeping the grip offset. Leans on Selectable.
#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  OUTPOST_COMPONENT(Slider, Selectable)

 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamps (and rounds for whole numbers); fires onValueChanged once when the value changed.
  void SetValue(float v, bool notify = true);
  float normalizedValue() const;
  void SetNormalizedValue(float n, bool notify = true);
  // Re-applies range and rounding after minValue, maxValue or wholeNumbers changed.
  void Refresh(bool notify = true) { SetValue(value_, notify); }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnEnable() override;
  void LateUpdate() override;
  void RemapReferences(const RefRemap& map) override { onValueChanged.Remap(map); }
  static void Reflect(Reflector<Slider>& r);

 private:
  void SetValueOp(float v) { SetValue(v); }
  float Clamped(float v) const;
  int axis() const;
  bool reversed() const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  RectTransform* trackRect() const;

  float value_ = 0;
  Vector2 gripOffset_;
};

}  // namespace engine
