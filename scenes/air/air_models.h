// Bodies for the air battles, built from primitives: a fighter per battle and side (propeller
// fighters for "Classic", jets for "Modern" and "Invasion", an arrowhead star fighter and a
// saucer for "StarFighter"), each with its engine glow ("Flame", stretched by the throttle)
// and a "Cockpit" mount; gun rounds, laser bolts and missiles; clouds; and the space backdrop
// of stars and a ringed planet. Each call makes a new object tree in the scene being built,
// nose along +z. Leans on engine/render's model_parts.h and the kit's aircraft bodies.
#pragma once

#include "engine/core/color.h"
#include "engine/core/gameobject.h"

namespace outpost::air {

enum class Battle { Classic, Modern, Invasion, StarFighter };

// Root "Aircraft": parts "Airframe", "Flame", "Propeller" (propeller fighters), "Cockpit".
engine::GameObject* FighterBody(Battle battle, bool player);
// A glowing round: a tracer (gun) or a bolt (lasers), along +z.
engine::GameObject* RoundBody(engine::Color glow, float length, float thickness);
// Body, fins, red seeker head and a glowing motor, along +z.
engine::GameObject* MissileBody();
// A bank of cloud puffs about 10 x 8 x 24, meant to be stretched along x.
engine::GameObject* CloudBody(int seed, engine::Color tint);
// Stars on a unit sphere (scaled by the caller) and a ringed planet, unlit.
engine::GameObject* SpaceBackdrop();

}  // namespace outpost::air
