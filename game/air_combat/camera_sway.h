// CameraSway: makes a camera mounted on a moving parent (the cockpit view) sway gently with the
// parent's speed, bob with its climbs and dives and lean into its turns. Leans on engine/core
// and engine/physics.
#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "game/air_combat/skyraid_game.h"

namespace outpost::SkyraidKit {

class CameraSway : public engine::Component {
  SKYRAID_COMPONENT(CameraSway, engine::Component)

 public:
  CameraSway() = default;
  CameraSway(const CameraSway&) = default;

  float SwaySensitivity = 10;               // sway gain and follow rate
  float parentMagnitude = 0;                // sway frequency: 0.05 x the parent body's speed
  engine::Vector3 positionTemp;             // rest position
  engine::Quaternion rotationTemp;          // rest rotation
  engine::Vector3 parentPositionMagnitude;  // parent's movement since the last step, <= 1 long
  engine::Vector3 parentPositionTemp;
  engine::Vector3 parentRotationMagnitude;  // change of the parent's Euler angles
  engine::Quaternion parentRotationTemp;

  void Awake() override;
  void FixedUpdate() override;
  static void Reflect(engine::Reflector<CameraSway>& r);
};

}  // namespace outpost::SkyraidKit
