// Effect templates of the air battles, as kit explosions: the fireball and smoke where an
// aircraft dies, the spark where a round hits, the muzzle flash (the fireball and the flash
// light the scene with a fading light), the puffs of a missile's smoke trail and the flames and
// smoke behind a burning aircraft. Each call makes a new object in the scene being built; battle
// builders keep them under an inactive templates root and the kit's pool copies them. Leans on the
// weapons kit's Explosion, game/air_combat's FlashLight and engine/render.
#pragma once

#include "engine/core/color.h"
#include "engine/core/gameobject.h"
#include "kits/aircraft_weapons/weapon_launcher.h"

namespace outpost::air {

engine::GameObject* Fireball(engine::Color fire);
engine::GameObject* HitSpark(engine::Color glow);
engine::GameObject* MuzzleFlash(engine::Color glow);
engine::GameObject* SmokePuff(engine::Color smoke);
// A lick of flame left behind a burning aircraft.
engine::GameObject* FirePuff(engine::Color fire);

// A gun round (a tracer, or a laser bolt) under parent, flying range units at speed.
engine::GameObject* GunRound(engine::GameObject* parent, bool laser, engine::Color glow, int damage,
                             float speed, float range, engine::GameObject* spark);
// A launcher on a new child of carrier at a local position.
kits::WeaponLauncher* AddLauncher(engine::GameObject* carrier, const char* name,
                                  engine::Vector3 at);

// A homing missile under parent: the body, its flight and a smoke trail of puffs.
struct MissileTuning {
  int damage = 100;
  float speed = 200, turnRate = 60, proximity = 8, lifeTime = 6;
};
engine::GameObject* HomingMissile(engine::GameObject* parent, const MissileTuning& tuning,
                                  engine::GameObject* blast, engine::GameObject* puff);

}  // namespace outpost::air
