// The ground and sky of an air battle: light, sky colours and haze, a wide terrain with high
// ground at its edges made solid and tagged "Scene", and the airfield in its flattened middle:
// a runway tagged "Airport" (with markings and edge lights), an apron, hangars and a control
// tower (tagged "Scene"), and trees or rocks around. "StarFighter" gets a grey moonscape under
// a black sky with stars and a ringed planet instead; "Invasion" levels a pad for the invaders'
// base. Leans on engine/render, engine/physics,
// scenes/art and air_models.h.
#pragma once

#include "engine/core/vector3.h"
#include "engine/render/terrain.h"
#include "scenes/air/air_models.h"

namespace outpost::air {

struct Airfield {
  engine::Vector3 runwayStart;  // where a take-off begins, on the runway's centre line
  engine::Vector3 runwayEnd;
  float heading = 0;  // the runway runs along +z
  // The middle of the airfield's buildings and the ground's heights (centred on the origin).
  engine::Vector3 centre;
  engine::HeightGrid ground;
  // "Invasion": the levelled ground the invaders' base stands on.
  engine::Vector3 basePad;
  float basePadRadius = 0;

  float GroundAt(float x, float z) const { return ground.SampleHeight(x, z); }
};

Airfield BuildWorld(Battle battle);

}  // namespace outpost::air
