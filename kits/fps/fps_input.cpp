/*
 * Gathers the player's controls into plain fields once per frame. Poll clears them, reads pause,
 * then either stops because input is blocked or fills the rest from the named inputs.
 * MissionControls comes last, because it uses the jumpPress just read and passes crouch and sprint
 * changes on to the mission.
 */
#include "kits/fps/fps_input.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "kits/fps/player_mission.h"
#include "kits/touch/touch_button.h"
#include "kits/touch/touch_joystick.h"

namespace kits::fps {

using engine::Input;

// Leaves stickForwardSince alone, since the sprint timer has to last from frame to frame.
void FPSInput::Clear() {
  moveX = moveY = lookX = lookY = scrollWheel = 0;
  fireHold = firePress = zoomHold = zoomPress = jumpPress = jumpHold = false;
  crouchPress = pronePress = sprintHold = leanLeftHold = leanRightHold = false;
  reloadPress = grenadeHold = grenadePress = meleePress = usePress = false;
  toggleCamPress = toggleCamHold = switchWeaponPress = false;
  healPress = orderPress = pausePress = false;
}

void FPSInput::Poll() {
  // Further calls in the same frame return here, so all readers see the same values whichever of
  // them polls first.
  if (polledFrame_ == engine::Time::frameCount()) return;
  polledFrame_ = engine::Time::frameCount();
  Clear();
  PlayerMission* mission = PlayerMission::Current();
  // Pause stays reachable while paused: it is how the game is resumed from the keyboard.
  pausePress = Input::GetButtonDown(names::kPause);
  // The fields are already cleared at this point, so while dead or paused each control but pause
  // reads as released.
  blocked = dead_ || (mission && mission->Paused());
  if (blocked) {
    // -1 means the stick is not held forward; setting it here makes the sprint delay start over
    // after a pause.
    stickForwardSince = -1;
    if (mission) mission->SetSprintFlags(false);
    return;
  }
  moveX = Input::GetAxis(names::kHorizontal);
  // The two sources are added, and the clamp keeps both at full from giving 2.
  moveY = engine::Mathf::Clamp(Input::GetAxis(names::kVertical) + Input::GetAxis(names::kJoystickY),
                               -1.0f, 1.0f);
  lookX = Input::GetAxis(names::kMouseX);
  lookY = Input::GetAxis(names::kMouseY);
  scrollWheel = Input::GetAxis(names::kScroll);
  fireHold = Input::GetButton(names::kFire);
  firePress = Input::GetButtonDown(names::kFire);
  zoomHold = Input::GetButton(names::kAim);
  zoomPress = Input::GetButtonDown(names::kAim);
  jumpHold = Input::GetButton(names::kJump);
  jumpPress = Input::GetButtonDown(names::kJump);
  crouchPress = Input::GetButtonDown(names::kCrouch);
  pronePress = Input::GetButtonDown(names::kProne);
  sprintHold = Input::GetButton(names::kSprint);
  leanLeftHold = Input::GetButton(names::kLeanLeft);
  leanRightHold = Input::GetButton(names::kLeanRight);
  reloadPress = Input::GetButtonDown(names::kReload);
  grenadeHold = Input::GetButton(names::kGrenade);
  grenadePress = Input::GetButtonDown(names::kGrenade);
  meleePress = Input::GetButtonDown(names::kMelee);
  usePress = Input::GetButtonDown(names::kUse);
  toggleCamHold = Input::GetButton(names::kCamera);
  toggleCamPress = Input::GetButtonDown(names::kCamera);
  switchWeaponPress = Input::GetButtonDown(names::kSwitchWeapon);
  healPress = Input::GetButtonDown(names::kHeal);
  orderPress = Input::GetButtonDown(names::kOrder);
  MissionControls();
}

void FPSInput::MissionControls() {
  PlayerMission* mission = PlayerMission::Current();
  if (!mission) return;
  if (jumpPress) mission->CrouchDisable();
  TouchJoystick* stick = mission->MoveStick();
  TouchButton* toggle = mission->ToggleButton();
  // Pressing the move stick lets go of the toggle button if it is on; either control may be
  // absent, so both are checked first.
  if (stick && stick->pressed && toggle && toggle->toggled) toggle->ReleaseTouches();
  // Sprint from the stick alone: held fully forward for longer than the delay.
  const float now = engine::Time::timeSinceLevelLoad();
  if (Input::GetAxis(names::kJoystickY) > 0.9f) {
    // Set only on the first frame past 0.9, or the delay would never run out. With a sprintDelay
    // of 0.5 and a push at 10.0 s, sprint starts on the first frame after 10.5.
    if (stickForwardSince < 0) stickForwardSince = now;
    if (now - stickForwardSince > sprintDelay) mission->SetSprintFlags(true);
  } else {
    // Falling to 0.9 or below ends the sprint at once, and the next push has to wait out the whole
    // delay.
    stickForwardSince = -1;
    mission->SetSprintFlags(false);
  }
}

// Lists the axes and held controls; the press fields, which last one polled frame, are left out.
void FPSInput::Reflect(engine::Reflector<FPSInput>& r) {
  r.Field("sprintDelay", &FPSInput::sprintDelay)
      .Field("moveX", &FPSInput::moveX)
      .Field("moveY", &FPSInput::moveY)
      .Field("lookX", &FPSInput::lookX)
      .Field("lookY", &FPSInput::lookY)
      .Field("scrollWheel", &FPSInput::scrollWheel)
      .Field("fireHold", &FPSInput::fireHold)
      .Field("zoomHold", &FPSInput::zoomHold)
      .Field("jumpHold", &FPSInput::jumpHold)
      .Field("sprintHold", &FPSInput::sprintHold)
      .Field("leanLeftHold", &FPSInput::leanLeftHold)
      .Field("leanRightHold", &FPSInput::leanRightHold)
      .Field("grenadeHold", &FPSInput::grenadeHold)
      .Field("toggleCamHold", &FPSInput::toggleCamHold)
      .Field("blocked", &FPSInput::blocked)
      .Field("stickForwardSince", &FPSInput::stickForwardSince);
}

}  // namespace kits::fps
