/*
 * Gates the use action: Use asks CanUse again before it commands the soldier.
 */
#include "kits/fps/npc_brain.h"

namespace kits::fps {

bool NPCBrain::CanUse(engine::GameObject*) const {
  return Faction() == kAllyFaction && FollowsOnUse() && isActiveAndEnabled();
}

void NPCBrain::Use(engine::GameObject* user) {
  if (CanUse(user)) Command();
}

}  // namespace kits::fps
