/*
 * Turns one finger's position into a tilt that Report passes to the hub. A press claims the stick
 * and may move the base, drags by the same finger go through Follow, and lifting it runs
 * ReleaseTouches. Screen positions are in pixels while rects are placed in canvas units, so
 * offsets pass through UnitsPerPixel first.
 */
#include "kits/touch/touch_joystick.h"

#include "engine/core/gameobject.h"
#include "engine/ui/ui_system.h"

namespace kits {

using engine::Vector2;

float TouchJoystick::UnitsPerPixel() const {
  // A scale of 2 means two pixels per unit, so the result is 0.5; a scale near zero falls back to
  // 1 instead of dividing by it.
  const float scale = transform()->lossyScale().x;
  return scale > 1e-6f ? 1.0f / scale : 1.0f;
}

void TouchJoystick::OnPointerDown(engine::PointerEventData& e) {
  if (pressed) return;  // a second finger on the stick is ignored
  pressed = true;
  pointerId = e.pointerId;
  if (background && !fixedBase) {
    // Saved once, before the first move; ReleaseTouches puts the base back here.
    if (!restKnown_) restPosition_ = background->anchoredPosition();
    restKnown_ = true;
    // Under the thumb: move by the finger's offset from the base, in canvas units.
    const Vector2 at = engine::UiSystem::ScreenCenterOf(background->gameObject());
    background->SetAnchoredPosition(background->anchoredPosition() +
                                    (e.position - at) * UnitsPerPixel());
  }
  // Runs after the move, so the tilt is measured from the base's new place.
  Follow(e.position);
}

void TouchJoystick::OnInitializePotentialDrag(engine::PointerEventData& e) {
  e.useDragThreshold = false;  // the stick follows the thumb from the first pixel
}

void TouchJoystick::OnDrag(engine::PointerEventData& e) {
  if (pressed && e.pointerId == pointerId) Follow(e.position);
}

void TouchJoystick::OnPointerUp(engine::PointerEventData& e) {
  if (e.pointerId == pointerId) ReleaseTouches();
}

void TouchJoystick::Follow(Vector2 screenPos) {
  const engine::GameObject* base = background ? background->gameObject() : gameObject();
  const Vector2 offset = (screenPos - engine::UiSystem::ScreenCenterOf(base)) * UnitsPerPixel();
  Vector2 v = movementRange > 0 ? offset / movementRange : Vector2::zero;
  if (v.magnitude() > 1) v = v.normalized();
  if (knob) knob->SetAnchoredPosition(v * movementRange);
  const float m = v.magnitude();
  // Rescales so the value grows from 0 at the dead zone's edge instead of jumping: with range 110
  // and dead zone 0.08, 55 units give m = 0.5 and a value of 0.42 / 0.92, about 0.46. The first
  // case also keeps m = 0 out of the division.
  value = m <= deadZone ? Vector2::zero : v * ((m - deadZone) / (1 - deadZone) / m);
}

void TouchJoystick::Report(TouchControls& hub) {
  // A held stick reports even a zero value, so the hub keeps its axes.
  if (!pressed) return;
  if (!horizontalAxis.empty()) hub.AddAxis(horizontalAxis, value.x);
  if (!verticalAxis.empty()) hub.AddAxis(verticalAxis, value.y);
}

void TouchJoystick::ReleaseTouches() {
  pressed = false;
  pointerId = -1;
  value = Vector2::zero;
  if (knob) knob->SetAnchoredPosition(Vector2::zero);
  if (background && restKnown_) background->SetAnchoredPosition(restPosition_);
}

void TouchJoystick::Reflect(engine::Reflector<TouchJoystick>& r) {
  r.Field("horizontalAxis", &TouchJoystick::horizontalAxis)
      .Field("verticalAxis", &TouchJoystick::verticalAxis)
      .Field("movementRange", &TouchJoystick::movementRange)
      .Field("deadZone", &TouchJoystick::deadZone)
      .Field("fixedBase", &TouchJoystick::fixedBase)
      .Field("background", &TouchJoystick::background)
      .Field("knob", &TouchJoystick::knob)
      .Field("pressed", &TouchJoystick::pressed)
      .Field("pointerId", &TouchJoystick::pointerId)
      .Computed("x", [](const TouchJoystick& j) { return engine::Value::Float(j.value.x); })
      .Computed("y", [](const TouchJoystick& j) { return engine::Value::Float(j.value.y); });
}

}  // namespace kits
