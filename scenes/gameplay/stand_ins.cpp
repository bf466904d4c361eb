/*
 * Turns a living soldier towards the mission's player, a little each frame. Die only sets the
 * flag, which stops the turning and is what SoldierKilled reports.
 */
#include "scenes/gameplay/stand_ins.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/mission/gameplay.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost {

OUTPOST_REGISTER(StandInSoldier);

using engine::Prefs;

// [SECTION] Soldier

void StandInSoldier::Reflect(engine::Reflector<StandInSoldier>& r) {
  r.Field("killed", &StandInSoldier::killed).Op("Die", &StandInSoldier::Die);
}

void StandInSoldier::Update() {
  Gameplay* g = Gameplay::ins.get();
  if (killed || !g || !g->Player) return;
  engine::Vector3 to = g->Player->transform()->position() - transform()->position();
  // Dropping the height keeps the body upright.
  to.y = 0;
  // Closer than 0.1 units there is no useful direction, so the heading stays.
  if (to.sqrMagnitude() < 0.01f) return;
  const engine::Quaternion want = engine::Quaternion::LookRotation(to.normalized());
  // At 90 degrees per second a half turn takes two seconds.
  transform()->SetRotation(engine::Quaternion::RotateTowards(
      transform()->rotation(), want, turnSpeed * engine::Time::deltaTime()));
}

}  // namespace outpost
