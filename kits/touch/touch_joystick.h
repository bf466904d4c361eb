// TouchJoystick: the movement stick. It sits on a touch area (a rect with a raycast target);
// a finger landing there brings the stick's base under the thumb (unless fixed), and dragging
// tilts it up to movementRange canvas units from the base, which reads -1..1 on each of its two
// axes (horizontalAxis, verticalAxis: "Horizontal" and "Joystick Move Y" by default) past a
// small dead zone. Lifting the finger recentres it and stops the report. Leans on engine/ui's
// pointer events and TouchControls.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"
#include "kits/touch/touch_controls.h"

namespace kits {

class TouchJoystick : public engine::Component,
                      public TouchControl,
                      public engine::IPointerDownHandler,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
  OUTPOST_COMPONENT(TouchJoystick, engine::Component)

 public:
  // [SECTION] Scene-set
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Joystick Move Y";
  float movementRange = 110;  // canvas units from the base to full tilt
  float deadZone = 0.08f;     // of the range
  bool fixedBase = false;     // the base stays put instead of coming to the thumb
  engine::Ref<engine::RectTransform> background;  // the base, a child of the touch area
  engine::Ref<engine::RectTransform> knob;        // the thumb, a child of the base

  // [SECTION] Runtime
  bool pressed = false;  // a finger holds the stick
  int pointerId = -1;
  engine::Vector2 value;  // -1..1 per axis, within the unit circle

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void Report(TouchControls& hub) override;
  void ReleaseTouches() override;
  void OnDisable() override { ReleaseTouches(); }
  static void Reflect(engine::Reflector<TouchJoystick>& r);

 private:
  void Follow(engine::Vector2 screenPos);
  float UnitsPerPixel() const;
  engine::Vector2 restPosition_;  // the base's anchored position before a finger moved it
  bool restKnown_ = false;
};

}  // namespace kits
