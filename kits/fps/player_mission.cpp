/*
 * Keeps one program-wide reference to the mission's component, which Register sets and Current
 * casts back to PlayerMission on each call.
 */
#include "kits/fps/player_mission.h"

#include "engine/core/log.h"

namespace kits::fps {

namespace {
engine::Ref<engine::Component>& Owner() {
  static engine::Ref<engine::Component> owner;
  return owner;
}
}  // namespace

void PlayerMission::Register(engine::Component* owner) {
  // A null owner passes this check and clears the mission; a wrong type leaves the earlier one in
  // force.
  if (owner && !dynamic_cast<PlayerMission*>(owner)) {
    engine::Log::Error("player mission: " + owner->GetType().name +
                       " does not implement PlayerMission");
    return;
  }
  Owner() = engine::Ref<engine::Component>(owner);
}

PlayerMission* PlayerMission::Current() { return dynamic_cast<PlayerMission*>(Owner().get()); }

}  // namespace kits::fps
