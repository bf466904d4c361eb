// The motion of the view and the weapon in first person, three components that work together:
// - CameraAnim (camera parent) walks the stride cycle with the player's speed and gives unit
//   waves for the camera's position (x sideways, y up) and angles, and for the weapon;
// - WeaponBob (player) holds how much of those waves the camera takes, the rolls the camera
//   rig applies (strafing, turning, slow motion, under water) with their return speeds, the
//   side and raise sway of a turning view, and the landing dip the rig writes;
// - WeaponSway (weapon object) lags the weapon behind the view's turns (localSide,
//   localRaise) and places it with the stride and the landing dip.
// Leans on FPSWalker, MouseLook and FPSPlayer.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace kits::fps {

class FPSWalker;
class FPSPlayer;
class MouseLook;

class CameraAnim : public engine::Component {
  OUTPOST_COMPONENT(CameraAnim, engine::Component)

 public:
  // [SECTION] Scene-set
  engine::Ref<FPSWalker> walker;
  float strideLength = 1.7f;  // metres per full cycle (two steps)

  // [SECTION] Runtime: unit waves scaled by how hard the player moves
  engine::Vector2 camPosAnim;     // x sideways, y up
  engine::Vector3 camAngleAnim;   // x, y, z
  engine::Vector3 weaponPosAnim;  // the weapon's share
  float phase = 0;                // radians along the cycle
  float strength = 0;             // 0 standing .. 1 walking .. more sprinting

  void Update() override;
  static void Reflect(engine::Reflector<CameraAnim>& r);
};

class WeaponBob : public engine::Component {
  OUTPOST_COMPONENT(WeaponBob, engine::Component)

 public:
  // [SECTION] Scene-set: what the camera rig takes from the waves and rolls by
  engine::Vector2 posBobAmt{0.035f, 0.05f};          // camera position bob (x, y)
  engine::Vector3 angleBobAmt{0.18f, 0.12f, 0.15f};  // camera angle bob (x, y, z)
  float sprintStrafeRoll = 0.9f;
  float walkStrafeRoll = 0.5f;
  float lookRoll = 0.02f;
  float slowMoLookRoll = 0.01f;
  float swimLookRoll = 0.01f;
  float rollReturnSpeed = 4;
  float rollReturnSpeedSwim = 2;
  float swayRate = 8;  // how fast the sways follow the turning view

  // [SECTION] Runtime
  float sideSway = 0;   // from turning left and right
  float raiseSway = 0;  // from looking up and down
  float landDip = 0;    // written by the camera rig each frame

  void Update() override;
  static void Reflect(engine::Reflector<WeaponBob>& r);

 private:
  engine::Ref<MouseLook> look_;
  float lastPitch_ = 0;
  bool found_ = false;
};

class WeaponSway : public engine::Component {
  OUTPOST_COMPONENT(WeaponSway, engine::Component)

 public:
  // [SECTION] Scene-set
  engine::Ref<MouseLook> look;
  engine::Ref<WeaponBob> bob;
  engine::Ref<CameraAnim> anim;
  engine::Vector3 restPosition;  // the weapon object's local place at rest
  float swayAmount = 0.0025f;    // metres per degree turned
  float maxSway = 0.05f;
  float smooth = 7;

  // [SECTION] Runtime
  float localSide = 0;   // how far the weapon lags sideways
  float localRaise = 0;  // and up or down

  void Start() override;
  void LateUpdate() override;
  static void Reflect(engine::Reflector<WeaponSway>& r);

 private:
  float lastPitch_ = 0;
};

}  // namespace kits::fps
