// TouchButton: an on-screen button that holds a named button ("Fire1", "Jump", ...) while a
// finger is on it, or, in toggle mode, flips it on and off with each tap (aiming, crouching).
// It may also report a named axis while held (axisPerSecond times the frame's length: a
// button pair nudges "Mouse Scroll Wheel"). The graphic shows it held. Leans on engine/ui's
// pointer events and TouchControls.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "kits/touch/touch_controls.h"

namespace kits {

class TouchButton : public engine::Component,
                    public TouchControl,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
  OUTPOST_COMPONENT(TouchButton, engine::Component)

 public:
  // [SECTION] Scene-set
  std::string buttonName;  // empty: no button, only the axis
  bool toggleMode = false;
  std::string axisName;  // empty: no axis
  float axisPerSecond = 0;
  engine::Ref<engine::Graphic> graphic;  // tinted while held
  engine::Color heldTint{1.0f, 0.85f, 0.35f, 1};

  // [SECTION] Runtime
  bool pressed = false;  // a finger is on it
  bool toggled = false;  // toggle mode: switched on
  int pointerId = -1;

  // What it reports: toggled in toggle mode, else pressed.
  bool held() const { return toggleMode ? toggled : pressed; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void Report(TouchControls& hub) override;
  // Lets go: no finger, toggled off.
  void ReleaseTouches() override;
  void OnDisable() override { ReleaseTouches(); }
  static void Reflect(engine::Reflector<TouchButton>& r);

 private:
  void Show();
};

}  // namespace kits
