// CharacterMotor: moves an upright capsule through the physics world without a rigid body:
// sweeps it along the wanted motion and slides along what it meets, climbs steps up to
// stepOffset, keeps to the ground going down slopes and steps, and tells whether it stands on
// walkable ground. The capsule stands on its feet point (the bottom of the lower sphere).
// Leans on engine/physics' capsule and ray casts.
#pragma once

#include "engine/core/vector3.h"
#include "kits/fps/fps_layers.h"

namespace kits::fps {

class CharacterMotor {
 public:
  float radius = 0.35f;
  float skin = 0.02f;        // gap kept to every surface, so sweeps never start inside one
  float stepOffset = 0.4f;   // highest step climbed without jumping
  float slopeLimit = 50.0f;  // steepest walkable slope, degrees
  int mask = kMovementMask;

  struct Result {
    engine::Vector3 feet;
    bool grounded = false;
    engine::Vector3 groundNormal = engine::Vector3::up;
    bool hitCeiling = false;  // the motion upwards was stopped
    bool hitWall = false;     // the sideways motion was stopped
  };

  // Moves a capsule of the given height standing at feet by motion. snap: stay on the ground
  // when it falls away by less than a step (walking down stairs), unless moving up.
  Result Move(const engine::Vector3& feet, float height, const engine::Vector3& motion,
              bool snap) const;
  // Whether a capsule of that height fits at feet (room to stand up).
  bool Fits(const engine::Vector3& feet, float height) const;
  // Walkable ground within distance below feet; groundNormal and the distance when found.
  bool Ground(const engine::Vector3& feet, float height, float distance, float& found,
              engine::Vector3& normal) const;

 private:
  // One sweep with slides; returns where it ended and what stopped it.
  engine::Vector3 Slide(engine::Vector3 feet, float height, engine::Vector3 motion,
                        Result& r) const;
  bool Walkable(const engine::Vector3& normal) const;
};

}  // namespace kits::fps
