/*
 * Collects finger movement between frames and hands it to the hub as per-frame amounts. Drags add
 * to travel with one finger down or to spread with two; Report sends the sum that fits the current
 * finger count, then zeroes both. At most two fingers are kept, in the order they landed.
 */
#include "kits/touch/touch_look_pad.h"

#include <algorithm>

#include "engine/core/gameobject.h"

namespace kits {

using engine::Vector2;

float TouchLookPad::UnitsPerPixel() const {
  const float scale = transform()->lossyScale().x;
  return scale > 1e-6f ? 1.0f / scale : 1.0f;
}

float TouchLookPad::PinchDistance() const {
  return fingers_.size() < 2 ? 0.0f : Vector2::Distance(fingers_[0].position, fingers_[1].position);
}

void TouchLookPad::OnPointerDown(engine::PointerEventData& e) {
  if (fingers_.size() >= 2) return;  // a third finger does nothing here
  fingers_.push_back({e.pointerId, e.position});
}

void TouchLookPad::OnInitializePotentialDrag(engine::PointerEventData& e) {
  e.useDragThreshold = false;
}

void TouchLookPad::OnDrag(engine::PointerEventData& e) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.id == e.pointerId; });
  // A finger not taken in on its press has no entry, so its drags stop here.
  if (it == fingers_.end()) return;
  // Measured before the stored position changes, so the difference is this drag's share: 200 to
  // 230 pixels at a scale of 2 adds 15 units.
  const float before = PinchDistance();
  it->position = e.position;
  if (fingers_.size() >= 2)
    spread += (PinchDistance() - before) * UnitsPerPixel();
  else
    travel += e.delta * UnitsPerPixel();
}

void TouchLookPad::OnPointerUp(engine::PointerEventData& e) {
  // The finger left behind goes on alone, and its drags count as travel again.
  std::erase_if(fingers_, [&](const Finger& f) { return f.id == e.pointerId; });
}

void TouchLookPad::Report(TouchControls& hub) {
  if (fingers_.empty()) {
    travel = Vector2::zero;
    spread = 0;
    return;
  }
  // While a finger is down the pad owns these axes, moving or not.
  if (fingers_.size() >= 2) {
    if (!pinchAxis.empty()) hub.AddAxis(pinchAxis, spread * pinchScale);
  } else {
    if (!horizontalAxis.empty()) hub.AddAxis(horizontalAxis, travel.x * sensitivity);
    if (!verticalAxis.empty()) hub.AddAxis(verticalAxis, travel.y * sensitivity);
  }
  // Both are zeroed whichever was sent, so travel from before a second finger landed does not leak
  // into a later frame.
  travel = Vector2::zero;
  spread = 0;
}

void TouchLookPad::ReleaseTouches() {
  fingers_.clear();
  travel = Vector2::zero;
  spread = 0;
}

void TouchLookPad::Reflect(engine::Reflector<TouchLookPad>& r) {
  r.Field("horizontalAxis", &TouchLookPad::horizontalAxis)
      .Field("verticalAxis", &TouchLookPad::verticalAxis)
      .Field("pinchAxis", &TouchLookPad::pinchAxis)
      .Field("sensitivity", &TouchLookPad::sensitivity)
      .Field("pinchScale", &TouchLookPad::pinchScale)
      .Computed("fingers", [](const TouchLookPad& p) { return engine::Value::Int(p.fingers()); });
}

}  // namespace kits
