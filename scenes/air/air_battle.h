// The air battle scenes "Classic", "Modern", "Invasion" and "StarFighter": one builder, a
// setup per battle (its look, whether the player takes off or starts airborne, gravity,
// armour, enemy numbers, weapons and how hard they fight). A battle holds the ground and sky,
// the score keeper and HUD, the target cache, the battle centre, the player's fighter with its
// guns, missiles, cockpit camera, crosshair and markers, the chase camera, the enemy spawners
// with their templates, the ground defences and repair rings, and clouds. Aircraft smoke and
// burn as they are hit. Leans on game/air_combat, the weapons kit and the air art.
#pragma once

#include "engine/core/color.h"
#include "scenes/air/air_models.h"

namespace outpost::air {

// How hard the enemies fight. The computer pilots: how often they fire once lined up, how well
// lined up they must be, how soon they lock on, their guns and speed; the turrets: how many,
// how tough, how fast and well they shoot, how soon they wake up and how far their rounds go.
struct Difficulty {
  int attackRate = 50;           // AIController.AttackRate, percent a frame
  float attackDirection = 0.7f;  // AIController.AttackDirection, least cosine off the nose
  float timeToLock = 3;          // AIController.TimeToLock, seconds
  float gunAimAssist = 9;        // enemy guns lead a target this many degrees off the muzzle
  float gunSpread = 1.5f;        // degrees
  float gunFireRate = 0.22f;     // seconds between rounds
  int roundDamage = 12;
  float enemySpeed = 54;  // FlightSystem.Speed of the enemies
  int turrets = 6;
  int turretHP = 150;
  float turretFireRate = 0.35f;
  float turretSpread = 2;
  float turretAimAssist = 6;
  int turretDamage = 10;
  float turretDelay = 10;   // AILook.RandomDelay
  float turretRange = 800;  // how far a turret's rounds fly
  int samSites = 0;         // turrets that also launch homing missiles
  int repairFill = 100;     // HealActive.HPFill
};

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
  Difficulty difficulty;
  bool lasers = false;  // bolts for rounds
  engine::Color round{1.0f, 0.85f, 0.35f, 1};
  engine::Color enemyRound{1.0f, 0.45f, 0.25f, 1};
  engine::Color fire{1.0f, 0.55f, 0.15f, 1};
  bool clouds = true;
  engine::Color cloud{0.97f, 0.97f, 0.99f, 1};
  int cloudCount = 26;
};

Difficulty DifficultyOf(Battle battle);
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
