/*
 * Sends an idle enemy towards whoever is nearest among the player and the soldiers its faction
 * attacks. On a timer, Update asks NearestQuarry for a position and passes it to the brain as a
 * move order. The last position sent is kept, so a quarry that has hardly moved causes no new
 * order.
 */
#include "kits/soldier/soldier_hunt.h"

#include <limits>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/npc_brain.h"
#include "kits/fps/npc_registry.h"

namespace kits {

OUTPOST_REGISTER(SoldierHunt);

using engine::Vector3;

void SoldierHunt::Reflect(engine::Reflector<SoldierHunt>& r) {
  r.Field("interval", &SoldierHunt::interval)
      .Field("resendDistance", &SoldierHunt::resendDistance)
      .Field("sent", &SoldierHunt::sent)
      .Field("quarry", &SoldierHunt::quarry);
}

bool SoldierHunt::NearestQuarry(Vector3& at) const {
  auto* brain = GetComponent<fps::NPCBrain>();
  if (!brain) return false;
  const Vector3 me = transform()->position();
  // Infinity stands for nobody found; at is then left untouched and the result is false.
  float best = std::numeric_limits<float>::infinity();
  engine::GameObject* player = brain->PlayerObject();
  auto* fps = player ? player->GetComponent<fps::FPSPlayer>() : nullptr;
  if (player && player->activeInHierarchy() && !(fps && fps->dead)) {
    at = player->transform()->position();
    best = (at - me).sqrMagnitude();
  }
  if (fps::NPCRegistry* registry = brain->Registry()) {
    for (const auto& ref : registry->Npcs) {
      const fps::NPCBrain* other = ref.get();
      if (!other || other == brain || !other->isActiveAndEnabled() ||
          !fps::FactionAttacks(brain->Faction(), other->Faction()))
        continue;
      const Vector3 p = other->transform()->position();
      const float d = (p - me).sqrMagnitude();
      // Squared distances rank the same as real ones; a tie keeps the earlier find, so the player
      // wins it.
      if (d < best) {
        best = d;
        at = p;
      }
    }
  }
  return best < std::numeric_limits<float>::infinity();
}

void SoldierHunt::Update() {
  const float now = engine::Time::timeSinceLevelLoad();
  if (now < nextLook_) return;
  nextLook_ = now + interval;
  auto* brain = GetComponent<fps::NPCBrain>();
  if (!brain || !brain->enabled() || brain->Engaged() || brain->HeldForCover()) return;
  Vector3 at;
  if (!NearestQuarry(at)) return;
  // Measured from the last position sent, not the last look, so steps of 1 m still add up to a new
  // order at 3 m.
  if (sent && Vector3::Distance(at, quarry) < resendDistance) return;
  brain->GoToPosition(at, true);
  quarry = at;
  sent = true;
}

}  // namespace kits
