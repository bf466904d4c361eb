// WaypointGroup: a patrol route, the ordered list of waypoint transforms soldiers walk and
// spawners hand out. Leans on engine/core.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace kits::fps {

class WaypointGroup : public engine::Component {
  OUTPOST_COMPONENT(WaypointGroup, engine::Component)

 public:
  std::vector<engine::Ref<engine::Transform>> wayPoints;

  int count() const { return static_cast<int>(wayPoints.size()); }
  // The waypoint at a list index; null outside the list or when it is gone.
  engine::Transform* At(int index) const;
  // The list index of a waypoint; -1 when it is not on the route.
  int IndexOf(const engine::Transform* waypoint) const;
  // Makes the route of the group object's children, in order (how scenes lay routes out).
  void CollectChildren();

  static void Reflect(engine::Reflector<WaypointGroup>& r);
};

}  // namespace kits::fps
