// Models of the air battles' ground defences and bases, built from primitives: the
// anti-aircraft turret of each battle (a base and a turning head with its barrels), the repair
// ring, the invaders' base and the orbital platform, and the flames of a burning aircraft. The
// bases' solid parts carry box colliders tagged "Scene". Each call makes a new object tree in
// the scene being built. Leans on engine/render's model_parts.h and engine/physics.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/gameobject.h"
#include "engine/core/vector3.h"
#include "scenes/air/air_models.h"

namespace outpost::air {

// Root "Turret" standing on y = 0, its "Base" and the turning "Head" (a child pivoting at
// kTurretPivot), with the barrels along the head's +z and their tips at kTurretMuzzle.
inline constexpr engine::Vector3 kTurretPivot{0, 3.1f, 0};
inline constexpr engine::Vector3 kTurretMuzzle{0, 0.2f, 4.9f};
engine::GameObject* TurretBody(Battle battle);

// A ring of lamps about 44 across, facing +z, and a faint disc inside; "Ring" is the part to
// spin.
engine::GameObject* RepairRingBody(engine::Color glow);

// The invaders' base on flat ground around the origin: domes, bunkers, fuel tanks, a landing
// pad and a radar mast whose "Dish" turns. Turret sites are left free at kBaseSites.
engine::GameObject* InvaderBase();
extern const std::vector<engine::Vector3> kBaseSites;

// A space station around its origin: a drum with a dome on top and a cone beneath, and a mast
// with a "Ring" to spin. Turrets stand on kPlatformSites (y < 0: hung upside down beneath the
// deck).
engine::GameObject* OrbitalPlatform();
extern const std::vector<engine::Vector3> kPlatformSites;

// The flames of a burning aircraft: a lumpy glowing cluster, meant to flicker by spinning.
engine::GameObject* FlameCluster(engine::Color fire);

}  // namespace outpost::air
