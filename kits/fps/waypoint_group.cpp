/*
 * Looks up waypoints by index or by transform, treating bad indices and unknown transforms as
 * ordinary misses, and can refill the route from the object's children.
 */
#include "kits/fps/waypoint_group.h"

namespace kits::fps {

engine::Transform* WaypointGroup::At(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return wayPoints[static_cast<size_t>(index)].get();
}

int WaypointGroup::IndexOf(const engine::Transform* waypoint) const {
  if (!waypoint) return -1;
  for (int i = 0; i < count(); ++i)
    if (wayPoints[static_cast<size_t>(i)].get() == waypoint) return i;
  return -1;
}

// Replaces the old list, so indices taken before the call may no longer match.
void WaypointGroup::CollectChildren() {
  wayPoints.clear();
  for (int i = 0; i < transform()->childCount(); ++i)
    wayPoints.emplace_back(transform()->GetChild(i));
}

void WaypointGroup::Reflect(engine::Reflector<WaypointGroup>& r) {
  r.Field("wayPoints", &WaypointGroup::wayPoints);
}

}  // namespace kits::fps
