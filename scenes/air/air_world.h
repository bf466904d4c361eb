// The ground and sky of an air battle: light, sky colours and haze, a wide terrain with high
// ground at its edges made solid and tagged "Scene", and the airfield in its flattened middle:
// a runway tagged "Airport" (with markings and edge lights), an apron, hangars and a control
// tower (tagged "Scene"), and trees or rocks around. "StarFighter" gets a grey moonscape under
// a black sky with stars and a ringed planet instead. Leans on engine/render, engine/physics,
// scenes/art and air_models.h.
#pragma once

#include "engine/core/vector3.h"
#include "scenes/air/air_models.h"

namespace outpost::air {

struct Airfield {
  engine::Vector3 runwayStart;  // where a take-off begins, on the runway's centre line
  engine::Vector3 runwayEnd;
  float heading = 0;  // the runway runs along +z
};

Airfield BuildWorld(Battle battle);

}  // namespace outpost::air
