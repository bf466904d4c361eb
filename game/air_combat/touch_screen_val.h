// TouchScreenVal: a touch area of the pilot input: whether a finger presses inside it, how a
// finger drags inside it, and where inside it the last touch was (as a fraction, kept while
// nobody touches, so a throttle strip remembers its setting). Areas are in touch coordinates:
// pixels from the bottom-left corner. Leans on engine/input.
#pragma once

#include "engine/core/rect.h"
#include "engine/core/vector2.h"

namespace outpost::SkyraidKit {

class TouchScreenVal {
 public:
  TouchScreenVal() = default;
  explicit TouchScreenVal(const engine::Rect& area);

  engine::Rect AreaTouch;
  engine::Vector2 controllerPositionTemp;  // drag anchor, top-left-origin pixels
  engine::Vector2 controllerPositionNext;  // latest finger position, top-left-origin pixels
  engine::Vector2 slideVal;                // the latest touch inside, as a fraction

  // True while a finger inside has just come down or rests (a moving finger does not count).
  bool OnTouchPress();
  // The drag of the fingers inside: with fixdrag the recent motion (fading to zero while the
  // finger rests), without it the offset from where the finger came down.
  engine::Vector2 OnDragDirection(bool fixdrag);

 private:
  bool Inside(engine::Vector2 p) const;
  void Slide(engine::Vector2 p);
};

}  // namespace outpost::SkyraidKit
