// RectMask2D: clips what its children draw (and where they can be hit) to its own rect, as a
// scrolling list needs. Nested masks intersect.
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask2D : public Component {
  OUTPOST_COMPONENT(RectMask2D, Component)
};

}  // namespace engine
