/*
 * Puts a chain of gates before each shot: Update goes on only when a mission exists with its
 * AutoFire flag set and EnemyInSight finds a live target. It then sends one message to the first
 * active weapon. The message repeats every frame while the gates hold, so shots counts messages
 * sent.
 */
#include "game/mission/auto_fire.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/mission/gameplay.h"
#include "kits/soldier/soldier_target.h"

namespace outpost {

OUTPOST_REGISTER(AutoFire);

void AutoFire::Reflect(engine::Reflector<AutoFire>& r) {
  r.Field("weaponRange", &AutoFire::weaponRange).Field("MP5", &AutoFire::MP5);
  r.Field("Ak47", &AutoFire::Ak47).Field("Sniper", &AutoFire::Sniper).Field("M4", &AutoFire::M4);
  r.Field("shots", &AutoFire::shots);
}

bool AutoFire::EnemyInSight() const {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform()->position(), transform()->forward(), hit, weaponRange))
    return false;
  engine::GameObject* struck = hit.collider ? hit.collider->gameObject() : nullptr;
  if (!struck || !struck->CompareTag("enemy")) return false;
  // The hit-box on the collider stands for its soldier.
  auto* soldier = struck->GetComponent<kits::SoldierTarget>();
  return soldier && !soldier->SoldierKilled();
}

void AutoFire::Update() {
  Gameplay* mission = Gameplay::ins.get();
  if (!mission || !mission->AutoFire) return;
  if (!EnemyInSight()) return;
  // The order settles ties: with Ak47 and M4 both active, Ak47 gets the message and the return
  // ends the search.
  for (const engine::Ref<engine::GameObject>* w : {&MP5, &Ak47, &Sniper, &M4}) {
    if (!*w || !(*w)->activeInHierarchy()) continue;
    (*w)->SendMessage(kFireOperation);
    ++shots;
    return;
  }
}

}  // namespace outpost
