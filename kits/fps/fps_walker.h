// FPSWalker: the player's movement component, on the player's root (origin at the feet) with
// its capsule. Every physics step it walks, sprints, crouches, goes prone, jumps and falls on
// the CharacterMotor, and leans out left or right: the lean object (the head, where soldiers aim
// at a leaning player) moves sideways with its lean collider as far as walls allow. It keeps
// the camera's height goal for the stance with its smoothing time, the fall distance of the
// current fall, the moving, sprinting and jumping flags, and a drop time stamp (the player was
// placed: spawned or moved by a script). Sprinting follows the "Sprint" button or the mission's
// sprint flags. Leans on FPSInput, FPSPlayer, CharacterMotor and PlayerMission.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/physics/capsule_collider.h"
#include "kits/fps/character_motor.h"

namespace kits::fps {

class FPSInput;
class FPSPlayer;

class FPSWalker : public engine::Component {
  OUTPOST_COMPONENT(FPSWalker, engine::Component)

 public:
  // [SECTION] Scene-set
  float walkSpeed = 4.2f;
  float sprintSpeed = 7.2f;
  float crouchSpeed = 2.1f;
  float proneSpeed = 0.9f;
  float zoomSpeedFactor = 0.6f;  // aiming down the sights
  float backwardFactor = 0.75f;
  float acceleration = 40;  // m/s^2 on the ground
  float airAcceleration = 6;
  float jumpSpeed = 4.8f;
  float standHeight = 1.8f, crouchHeight = 1.15f, proneHeight = 0.7f;  // capsule
  float standEyeHeight = 1.62f, crouchEyeHeight = 1.02f, proneEyeHeight = 0.38f;
  float stanceSmoothTime = 0.12f;           // how fast the camera follows a stance change
  float leanDistance = 0.55f;               // sideways reach of the head at full lean
  float leanSpeed = 5;                      // lean amount per second
  float fallDamageHeight = 5;               // falls longer than this hurt, 12 hit points per metre
  engine::Ref<engine::GameObject> mainObj;  // the player's main object (its template root)
  engine::Ref<engine::GameObject> leanObj;  // the head, moved by the lean
  engine::Ref<engine::Collider> leanCol;    // the collider on leanObj
  engine::Ref<engine::CapsuleCollider> capsule;

  // [SECTION] Runtime
  bool grounded = false;
  bool crouched = false;
  bool prone = false;
  bool swimming = false;  // no water in these scenes: stays false
  bool moving = false;
  bool sprintActive = false;
  bool jumping = false;            // from a jump until the next landing
  float fallingDistance = 0;       // how far the player has fallen in this fall (0 on the ground)
  float inputX = 0;                // strafe input, -1..1
  float inputY = 0;                // forward input, -1..1
  float leanAmt = 0;               // -1 (left) .. 1 (right), 0 upright
  float leanPos = 0;               // sideways offset of the head in metres (negative: left)
  float cameraHeightGoal = 1.62f;  // eye height above the feet for the stance
  float cameraSmoothTime = 0.12f;
  float dropTime = 0;  // when the player was last placed
  engine::Vector3 velocity;
  engine::Event<> onTeleported;  // a script moved the player (cameras stop smoothing)
  CharacterMotor motor;

  float speed() const { return engine::Vector3(velocity.x, 0, velocity.z).magnitude(); }
  float CurrentHeight() const;

  // Moves the player at once (spawn, revival); sets the drop time stamp.
  void Teleport(const engine::Vector3& feet);
  // The mission's crouch button and the jump that cancels it.
  void ToggleCrouch();
  void SetCrouched(bool on);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  static void Reflect(engine::Reflector<FPSWalker>& r);

 private:
  void Stance(FPSInput& in, FPSPlayer* player);
  void Lean(FPSInput& in, float dt);
  bool TryHeight(float height);
  engine::Vector3 WantedVelocity(const FPSInput& in, const FPSPlayer* player) const;
  void Land(float fall, FPSPlayer* player);

  engine::Ref<FPSInput> input_;
  engine::Ref<FPSPlayer> player_;
  bool jumpQueued_ = false, crouchQueued_ = false, proneQueued_ = false;
  float peakY_ = 0;
};

}  // namespace kits::fps
