/*
 * Keeps one number within a range and shows it by moving the anchors of the fill and handle rects.
 * Pointer input becomes a position from 0 to 1 along the track, SetNormalizedValue turns that into
 * a value, and SetValue clamps it, redraws and reports the change. The visuals are also redone in
 * LateUpdate, so direct edits to the range or direction show up without a call.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/ui/image.h"

namespace engine {

OUTPOST_REGISTER(Slider);

void Slider::Reflect(Reflector<Slider>& r) {
  r.Computed("value", [](const Slider& s) { return Value::Float(s.value()); })
      .Computed("normalizedValue",
                [](const Slider& s) { return Value::Float(s.normalizedValue()); })
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Op("SetValue", &Slider::SetValueOp);
}

// Sorts the bounds first, so a range given backwards still works: with minValue 10 and maxValue 0,
// a value of 12 becomes 10.
float Slider::Clamped(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = Mathf::Round(v);
  return v;
}

void Slider::SetValue(float v, bool notify) {
  const float next = Clamped(v);
  const bool changed = next != value_;
  // Stored and drawn before the event fires, so a handler that reads the slider sees the new
  // state.
  value_ = next;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range has no span to measure against and counts as position 0.
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n, bool notify) {
  SetValue(Mathf::Lerp(minValue, maxValue, n), notify);
}

int Slider::axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fillRect.get()) {
    Vector2 lo = Vector2::zero, hi = Vector2::one;
    auto* image = fill->GetComponent<Image>();
    // A Filled image is cut by fillAmount, so its rect stays stretched over the whole parent.
    // Other fills are sized by anchors: at n = 0.25 they span 0 to 0.25, or 0.75 to 1 when
    // reversed.
    if (image && image->type == Image::Type::Filled) {
      image->fillAmount = n;
    } else if (reversed()) {
      lo[a] = 1 - n;
    } else {
      hi[a] = n;
    }
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 lo = Vector2::zero, hi = Vector2::one;
    // Both anchors meet at one point on the sliding axis, so the handle follows the value without
    // stretching along it.
    lo[a] = hi[a] = reversed() ? 1 - n : n;
    handle->SetAnchors(lo, hi);
  }
}

RectTransform* Slider::trackRect() const {
  // The area the handle slides in, else the fill's area, else the slider itself.
  if (RectTransform* h = handleRect.get())
    if (RectTransform* p = h->parentRect()) return p;
  if (RectTransform* f = fillRect.get())
    if (RectTransform* p = f->parentRect()) return p;
  return AsRect(transform());
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* track = trackRect();
  if (!track) return;
  const Rect r = track->rect();
  const int a = axis();
  if (r.size()[a] <= 0) return;
  // Measured from the track's own corner, less the grip: 50 units along a 200 unit track gives
  // 0.25, or 0.75 when reversed.
  const Vector2 local = track->ScreenToLocal(e.position) - r.position() - gripOffset_;
  float n = Mathf::Clamp01(local[a] / r.size()[a]);
  if (reversed()) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  // Cleared first, or the grip of an earlier handle drag would shift a press on the track.
  gripOffset_ = Vector2::zero;
  RectTransform* handle = handleRect.get();
  if (handle && handle->ContainsScreenPoint(e.pressPosition)) {
    // Grabbing the handle keeps the grip where the finger took it.
    gripOffset_ = handle->ScreenToLocal(e.pressPosition) - handle->rect().center();
    return;
  }
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  SetValue(value_, false);
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  // Redraws only; value_ is not clamped to a changed range until SetValue or Refresh runs.
  UpdateVisuals();
}

}  // namespace engine
