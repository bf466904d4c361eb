// Effect templates of the air battles, as kit explosions: the fireball and smoke where an
// aircraft dies, the spark where a round hits, the muzzle flash, and the puffs of a missile's
// smoke trail. Each call makes a new object in the scene being built; battle builders keep
// them under an inactive templates root and the kit's pool copies them.
// Leans on the weapons kit's Explosion and engine/render.
#pragma once

#include "engine/core/color.h"
#include "engine/core/gameobject.h"

namespace outpost::air {

engine::GameObject* Fireball(engine::Color fire);
engine::GameObject* HitSpark(engine::Color glow);
engine::GameObject* MuzzleFlash(engine::Color glow);
engine::GameObject* SmokePuff(engine::Color smoke);

}  // namespace outpost::air
