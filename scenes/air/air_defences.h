// The ground defences and repair rings of an air battle: anti-aircraft turrets (AILook) ringed
// round the airport in "Classic" and "Modern" (holding fire until the player has taken off),
// guarding the invaders' base in "Invasion" and mounted on an orbital platform in
// "StarFighter", some of them with homing missiles; each can be shot to pieces for score,
// smokes and burns when damaged. Repair rings (HealActive) hang in the air where the player can
// fly through them. Leans on game/air_combat, the weapons kit and the air models.
#pragma once

#include "engine/core/gameobject.h"
#include "scenes/air/air_battle.h"
#include "scenes/air/air_world.h"

namespace outpost::air {

// The effect templates the defences share with the rest of the battle.
struct DefenceArt {
  engine::GameObject* templates = nullptr;  // the inactive root templates are kept under
  engine::GameObject* fireball = nullptr;
  engine::GameObject* spark = nullptr;
  engine::GameObject* muzzle = nullptr;
  engine::GameObject* trail = nullptr;  // a missile's smoke puff
};

void BuildDefences(const BattleSetup& setup, const DefenceArt& art, const Airfield& field);

// The repair rings of a battle.
void BuildRepairRings(const BattleSetup& setup);

}  // namespace outpost::air
