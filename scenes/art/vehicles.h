// Vehicles and walls for cover on the battlefields: a cargo truck, a jeep, a tank and a wall
// of blocks (stone, concrete or snow-covered). Each call makes a new object in the scene
// being built (or the active one), standing on y = 0, the front of a vehicle towards +z;
// meshes are made once per shape and shared. Leans on engine/render's model_parts.h.
#pragma once

#include "engine/core/color.h"
#include "engine/core/gameobject.h"
#include "engine/core/vector3.h"

namespace outpost::art {

// Slots [paint, dark (tyres, tracks), glass].
engine::GameObject* Truck(engine::Color paint = {0.36f, 0.40f, 0.26f, 1});
engine::GameObject* Jeep(engine::Color paint = {0.40f, 0.42f, 0.30f, 1});
engine::GameObject* Tank(engine::Color paint = {0.45f, 0.43f, 0.32f, 1});
// A wall of blocks `length` long along x and `height` tall; the top is capped.
engine::GameObject* Wall(float length = 6.0f, float height = 2.2f,
                         engine::Color stone = {0.72f, 0.66f, 0.54f, 1});

// The boxes a body of cover fills, for its collider (size; centre at half the height).
inline constexpr engine::Vector3 kTruckSize{2.5f, 3.0f, 7.2f};
inline constexpr engine::Vector3 kJeepSize{1.9f, 1.7f, 4.0f};
inline constexpr engine::Vector3 kTankSize{3.4f, 2.6f, 7.0f};

}  // namespace outpost::art
