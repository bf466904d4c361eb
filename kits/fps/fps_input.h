// FPSInput: the player's input component. Once a frame it reads the named axes and buttons,
// and nothing else, so touch controls, keys, the mouse and a game controller all drive the
// player the same way; the other components read its fields. It also keeps the mission's side
// of the controls: a jump cancels the mission's crouch button, holding the stick lets go of the
// mission's toggle button, and holding the stick fully forward for longer than sprintDelay
// sets the mission's sprint flags. While the player is dead or the mission paused every field
// reads as released. Leans on engine/input and PlayerMission.
#pragma once

#include "engine/core/component.h"

namespace kits::fps {

// The names the input reads (scenarios press them with `input button NAME down|up`).
namespace names {
inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kVertical = "Vertical";
inline constexpr const char* kJoystickY = "Joystick Move Y";
inline constexpr const char* kMouseX = "Mouse X";
inline constexpr const char* kMouseY = "Mouse Y";
inline constexpr const char* kScroll = "Mouse Scroll Wheel";
inline constexpr const char* kFire = "Fire1";
inline constexpr const char* kAim = "Fire2";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kSprint = "Sprint";
inline constexpr const char* kCrouch = "Crouch";
inline constexpr const char* kProne = "Prone";
inline constexpr const char* kLeanLeft = "Lean Left";
inline constexpr const char* kLeanRight = "Lean Right";
inline constexpr const char* kReload = "Reload";
inline constexpr const char* kGrenade = "Grenade";
inline constexpr const char* kMelee = "Melee";
inline constexpr const char* kUse = "Use";
inline constexpr const char* kCamera = "Camera";
inline constexpr const char* kSwitchWeapon = "Switch Weapon";
inline constexpr const char* kHeal = "Heal";
inline constexpr const char* kOrder = "Order";
inline constexpr const char* kPause = "Pause";
}  // namespace names

class FPSInput : public engine::Component {
  OUTPOST_COMPONENT(FPSInput, engine::Component)

 public:
  // [SECTION] Scene-set
  float sprintDelay = 0.35f;  // seconds the stick must stay fully forward before sprinting

  // [SECTION] This frame (runtime)
  float moveX = 0, moveY = 0;  // strafe and forward, -1..1
  float lookX = 0, lookY = 0;  // pointer-like deltas
  float scrollWheel = 0;
  bool fireHold = false, firePress = false;
  bool zoomHold = false, zoomPress = false;  // aim down the sights
  bool jumpPress = false, jumpHold = false;
  bool crouchPress = false, pronePress = false;
  bool sprintHold = false;
  bool leanLeftHold = false, leanRightHold = false;
  bool reloadPress = false;
  bool grenadeHold = false, grenadePress = false;
  bool meleePress = false;
  bool usePress = false;
  bool toggleCamPress = false, toggleCamHold = false;
  bool switchWeaponPress = false;
  bool healPress = false, orderPress = false, pausePress = false;
  bool blocked = false;  // dead or paused: everything reads released

  float stickForwardSince = -1;  // when "Joystick Move Y" went above 0.9 (-1: it is not)

  // Reads this frame's input once; every reader calls it first, so the order in which the
  // components update does not matter.
  void Poll();
  void Update() override { Poll(); }
  // Held while the player is dead (FPSPlayer).
  void SetDead(bool dead) { dead_ = dead; }
  static void Reflect(engine::Reflector<FPSInput>& r);

 private:
  void Clear();
  void MissionControls();
  long long polledFrame_ = -1;
  bool dead_ = false;
};

}  // namespace kits::fps
