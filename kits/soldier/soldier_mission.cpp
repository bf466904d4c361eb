/*
 * Keeps one program-wide reference to the mission's component, which Register checks before
 * storing and Current casts back to the interface.
 */
#include "kits/soldier/soldier_mission.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace kits {

namespace {
engine::Ref<engine::Component>& Owner() {
  static engine::Ref<engine::Component> owner;
  return owner;
}
}  // namespace

void SoldierMission::Register(engine::Component* owner) {
  // Null passes and clears the mission; a component of the wrong class leaves the previous one in
  // force.
  if (owner && !dynamic_cast<SoldierMission*>(owner)) {
    engine::Log::Error("soldier kit: " + owner->GetType().name +
                       " does not implement SoldierMission");
    return;
  }
  Owner() = engine::Ref<engine::Component>(owner);
}

SoldierMission* SoldierMission::Current() { return dynamic_cast<SoldierMission*>(Owner().get()); }

}  // namespace kits
