// FlightSystem: flies one aircraft, the player's or the computer's. It keeps the speed state and
// the pitch, yaw and roll rates, takes pilot commands every frame (or a goal point on
// autopilot) and once per physics step turns the rigid body and sets its velocity: the body
// always moves along its nose at the commanded speed, with a hand-made sink instead of lift,
// and rolls along a runway while it touches one. It is also the aircraft's damage component.
// Leans on engine/core, engine/physics and the aircraft weapons kit.
#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "game/air_combat/skyraid_game.h"
#include "kits/aircraft_weapons/damage_manager.h"
#include "kits/aircraft_weapons/weapon_controller.h"

namespace outpost::SkyraidKit {

class FlightSystem : public kits::DamageManager {
  SKYRAID_COMPONENT(FlightSystem, kits::DamageManager)

 public:
  FlightSystem() = default;
  FlightSystem(const FlightSystem&) = default;

  float AccelerationSpeed = 0.5f;  // throttle-up rate factor
  float Speed = 50;                // base cruise speed
  float SpeedMax = 60;             // what throttle drives MoveSpeed towards
  float RotationSpeed = 10;        // attitude rate factor
  float SpeedTakeoff = 40;         // flying from here; twice this is full flying speed
  float SpeedPitch = 2;            // degrees per step per unit of pitch input
  float SpeedRoll = 3;             // degrees per step per unit of roll input; autopilot bank gain
  float SpeedYaw = 1;              // yaw gain of turn input
  float DampingTarget = 10;        // autopilot aim-point smoothing
  bool AutoPilot = false;          // steer towards PositionTarget
  float MoveSpeed = 0;             // throttle-controlled speed component
  float VelocitySpeed = 0;         // speed flown this step
  bool SimpleControl = false;      // self-levelling, equal pitch and roll limits
  bool FollowTarget = false;       // autopilot: turn towards PositionTarget
  engine::Vector3 PositionTarget;  // goal point written by the aircraft AI
  engine::Ref<kits::WeaponController> WeaponControl;
  engine::Vector3 positionTarget;  // smoothed aim point the autopilot turns to
  engine::Quaternion mainRot;      // desired attitude
  float roll = 0;
  float pitch = 0;
  float yaw = 0;
  engine::Vector2 LimitAxisControl{2, 1};  // clamp of roll (x) and pitch (y) input
  bool FixedX = false;                     // self-levelling holds pitch
  bool FixedY = false;                     // ... heading
  bool FixedZ = false;                     // ... bank
  bool IsLanding = false;                  // touching the runway this physics step
  float gravityVelocity = 0;               // accumulated sink, never positive
  float normalFlySpeed = 0;                // VelocitySpeed / (2 SpeedTakeoff), in [0, 1]
  float speedDelta = 0;                    // last throttle amount

  // Pilot commands, every frame.
  void AxisControl(engine::Vector2 axis);
  void TurnControl(float turn);
  void SpeedUp();
  void SpeedUp(float delta);
  // The runway is touched: runway behaviour for the next physics step (message "Landing").
  void Landing();

  void Start() override;
  void FixedUpdate() override;
  static void Reflect(engine::Reflector<FlightSystem>& r);

 private:
  void AutoPilotStep(engine::Quaternion& rotation, engine::Vector3 position, float fdt);
};

}  // namespace outpost::SkyraidKit
