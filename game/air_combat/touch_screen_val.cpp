/*
 * Scans the current touches on each call and keeps two things between calls: the fraction of the
 * last touch inside the area, and the anchor that drags are measured from.
 */
#include "game/air_combat/touch_screen_val.h"

#include "engine/core/screen.h"
#include "engine/input/input.h"

namespace outpost::SkyraidKit {

using engine::TouchPhase;
using engine::Vector2;

TouchScreenVal::TouchScreenVal(const engine::Rect& area)
    : AreaTouch(area), slideVal(area.x, area.y) {}

// Every edge counts as inside.
bool TouchScreenVal::Inside(Vector2 p) const { return AreaTouch.Contains(p); }

void TouchScreenVal::Slide(Vector2 p) {
  // Divided by the far edges, which are the sizes for areas at the origin.
  slideVal = {(p.x - AreaTouch.x) / (AreaTouch.x + AreaTouch.width),
              (p.y - AreaTouch.y) / (AreaTouch.y + AreaTouch.height)};
}

// The loop does not stop at the first press, so slideVal ends up with the last inside touch in the
// list.
bool TouchScreenVal::OnTouchPress() {
  bool pressed = false;
  for (const engine::Touch& t : engine::Input::touches()) {
    if (!Inside(t.position)) continue;
    Slide(t.position);
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Stationary) pressed = true;
  }
  return pressed;
}

Vector2 TouchScreenVal::OnDragDirection(bool fixdrag) {
  Vector2 result;
  const auto h = static_cast<float>(engine::Screen::height());
  for (const engine::Touch& t : engine::Input::touches()) {
    if (!Inside(t.position)) continue;
    Slide(t.position);
    // Flips y to a top-left origin: on a screen 1080 high, a touch at y 100 becomes 980.
    controllerPositionNext = {t.position.x, h - t.position.y};
    if (t.phase == TouchPhase::Began) {
      controllerPositionTemp = controllerPositionNext;
    } else {
      result = controllerPositionNext - controllerPositionTemp;
      // Moving the anchor halfway to the finger halves the offset on each call: a finger resting 8
      // pixels away reads 8, then 4, then 2.
      if (fixdrag)
        controllerPositionTemp = (controllerPositionTemp + controllerPositionNext) * 0.5f;
    }
  }
  return result;
}

}  // namespace outpost::SkyraidKit
