/*
 * Turns pointer events into pressed, toggled and pointerId, which the hub polls through Report.
 * Events only change state and tint; nothing reaches the hub until it asks. Each change ends in
 * Show, so the graphic agrees with held().
 */
#include "kits/touch/touch_button.h"

#include "engine/core/time.h"

namespace kits {

void TouchButton::OnPointerDown(engine::PointerEventData& e) {
  if (pressed) return;
  pressed = true;
  pointerId = e.pointerId;
  // Flips on the press, so lifting the finger leaves toggled as it is.
  if (toggleMode) toggled = !toggled;
  Show();
}

void TouchButton::OnPointerUp(engine::PointerEventData& e) {
  if (e.pointerId != pointerId) return;
  pressed = false;
  pointerId = -1;
  Show();
}

void TouchButton::Report(TouchControls& hub) {
  if (!held()) return;
  if (!buttonName.empty()) hub.HoldButton(buttonName);
  // The rate is per unscaled second: 1.2 over a 0.05 s frame adds 0.06.
  if (!axisName.empty()) hub.AddAxis(axisName, axisPerSecond * engine::Time::unscaledDeltaTime());
}

void TouchButton::ReleaseTouches() {
  pressed = false;
  toggled = false;
  pointerId = -1;
  Show();
}

void TouchButton::Show() {
  if (graphic) graphic->SetTint(held() ? heldTint : engine::Color::white);
}

void TouchButton::Reflect(engine::Reflector<TouchButton>& r) {
  r.Field("buttonName", &TouchButton::buttonName)
      .Field("toggleMode", &TouchButton::toggleMode)
      .Field("axisName", &TouchButton::axisName)
      .Field("axisPerSecond", &TouchButton::axisPerSecond)
      .Field("graphic", &TouchButton::graphic)
      .Field("pressed", &TouchButton::pressed)
      .Field("toggled", &TouchButton::toggled)
      .Field("pointerId", &TouchButton::pointerId);
  r.Op("ReleaseTouches", &TouchButton::ReleaseTouches);
}

}  // namespace kits
