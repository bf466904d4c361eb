// TouchLookPad: the free part of the screen, behind the other controls. One finger dragged over
// it turns the view: its travel this frame, in canvas units (so the feel is the same on every
// screen), times sensitivity, is reported on horizontalAxis and verticalAxis ("Mouse X",
// "Mouse Y"). Two fingers pinch: the change of their distance times pinchScale is reported on
// pinchAxis ("Mouse Scroll Wheel"; spreading them is positive, like scrolling up), and the view
// holds still meanwhile. Leans on engine/ui's pointer events and TouchControls.
#pragma once

#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/ui/event_data.h"
#include "kits/touch/touch_controls.h"

namespace kits {

class TouchLookPad : public engine::Component,
                     public TouchControl,
                     public engine::IPointerDownHandler,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
  OUTPOST_COMPONENT(TouchLookPad, engine::Component)

 public:
  // [SECTION] Scene-set
  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";
  std::string pinchAxis = "Mouse Scroll Wheel";
  float sensitivity = 0.12f;  // axis units per canvas unit of travel
  float pinchScale = 0.004f;  // axis units per canvas unit the fingers spread

  // [SECTION] Runtime
  int fingers() const { return static_cast<int>(fingers_.size()); }
  engine::Vector2 travel;  // this frame's look travel, canvas units
  float spread = 0;        // this frame's change of the pinch distance, canvas units

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void Report(TouchControls& hub) override;
  void ReleaseTouches() override;
  void OnDisable() override { ReleaseTouches(); }
  static void Reflect(engine::Reflector<TouchLookPad>& r);

 private:
  struct Finger {
    int id;
    engine::Vector2 position;  // screen pixels
  };
  float UnitsPerPixel() const;
  float PinchDistance() const;
  std::vector<Finger> fingers_;  // the first two fingers on the pad, in landing order
};

}  // namespace kits
