// The air battle scenes "Classic", "Modern", "Invasion" and "StarFighter": one builder, a
// setup per battle (its look, whether the player takes off or starts airborne, gravity,
// armour, enemy numbers and weapons). A battle holds the ground and sky, the score keeper and
// HUD, the target cache, the battle centre, the player's fighter with its guns, missiles,
// cockpit camera, crosshair and markers, the chase camera, the enemy spawners with their
// templates, and clouds. Leans on game/air_combat, the weapons kit and the air art.
#pragma once

#include "engine/core/color.h"
#include "scenes/air/air_models.h"

namespace outpost::air {

struct BattleSetup {
  Battle battle = Battle::Classic;
  bool onRunway = true;    // take off, or start airborne
  bool gravity = true;     // aircraft sink when slow
  bool modernHud = false;  // the cockpit horizon and ladder
  int playerHP = 600;
  int enemyHP = 100;
  int spawners = 1;
  int enemiesEach = 5;
  float spawnEvery = 4;
  int enemyDamage = 14;
  bool lasers = false;  // bolts for rounds
  engine::Color round{1.0f, 0.85f, 0.35f, 1};
  engine::Color enemyRound{1.0f, 0.45f, 0.25f, 1};
  engine::Color fire{1.0f, 0.55f, 0.15f, 1};
  bool clouds = true;
  engine::Color cloud{0.97f, 0.97f, 0.99f, 1};
  int cloudCount = 26;
};

BattleSetup SetupFor(Battle battle);
// The air scenes keep the top of the screen for the HUD: the menu's top banners go away (the
// menu shows them again when it starts).
void ClearTopBanners();
void BuildBattle(const BattleSetup& setup);

void BuildClassic();
void BuildModern();
void BuildInvasion();
void BuildStarFighter();

}  // namespace outpost::air
