// The rig's two views: the orbit behind the shoulder with its zoom, wall pull-in and the ease
// back into the head, and the first-person camera with its rolls and angle bob.
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "game/camera/camera_control.h"
#include "kits/fps/fps_input.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_walker.h"
#include "kits/fps/fps_weapon.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/player_body.h"
#include "kits/fps/view_motion.h"
#include "kits/fps/weapon_switcher.h"

namespace outpost {

using engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;
namespace fps = kits::fps;

namespace {
// Accepts null, so callers need only one test for a missing camera or a missing parent.
engine::Transform* ParentOf(engine::Transform* t) { return t ? t->parent() : nullptr; }
}  // namespace

// Eases the orbit angles and the distance, then hands over to Orbit, which places the camera. The
// final distance is smoothedDistance, which follows the zoom, plus currentDistance, the pull-in
// for walls.
void CameraControl::ThirdPerson(float now, float dt, float sdt) {
  fps::MouseLook* look = MouseLookComponent.get();
  fps::FPSWalker* walker = FPSWalkerComponent.get();
  engine::Transform* parent = ParentOf(myTransform.get());
  // tpState marks that this view has been set up; FirstPerson clears it. The camera starts close
  // to the head and eases out: with the defaults from 0.45, or 0.3 when sprinting, towards 6.5.
  if (!tpState) {
    if (look) {
      look->lastMoveTime = now;
      if (parent) look->yaw = parent->eulerAngles().y;
    }
    if (parent) camRotation = parent->rotation();
    currentDistance = 0;
    zoomDistance = 0.65f * maxZoom;
    smoothedDistance = tpModeSwitchZoomDist - (walker && walker->sprintActive ? 0.35f : 0.2f);
    if (WeaponSwayComponent) WeaponSwayComponent->SetEnabled(false);
    tpState = true;
  }
  if (weaponObj) weaponObj->transform()->SetRotation(myTransform->rotation());
  if (look) look->thirdPerson = true;

  horizontal = ClampAngle(look ? look->yaw : 0, -360, 360);
  vertical = ClampAngle(look ? look->pitch + look->recoilPitch : 0, verticalMin, verticalMax);
  smoothedDistance = Mathf::Lerp(smoothedDistance, zoomDistance, 9 * sdt);
  targetPos2 = camPos + PlayerUp() * offsetAmt.y * 1.25f;
  // At 60 frames per second this covers 0.35 of the remaining turn per frame. Dividing by the time
  // scale cancels the shorter scaled frame, so looking around stays as quick in slow motion.
  camRotation = Quaternion::Slerp(camRotation, Quaternion::Euler(-vertical, horizontal, 0),
                                  sdt * 0.35f * 60 / Time::timeScale());
  // Dividing by the distance keeps the shoulder shift constant at any zoom: with offsetAmt.x 0.5
  // and distance 5, the -0.1 here becomes -0.5 once multiplied out. At distance 0 the last
  // direction is kept.
  if (smoothedDistance != 0)
    direction = camRotation * Vector3(-offsetAmt.x / smoothedDistance, 0, -1);

  if (tpSwitching) {
    offsetAmt.x = Mathf::Lerp(offsetAmt.x, 0, 6 * sdt);
    offsetAmt.y = Mathf::Lerp(offsetAmt.y, fpZoomHeadHeight, 6 * sdt);
    zoomDistance = tpModeSwitchZoomDist;
    currentDistance =
        Mathf::SmoothDamp(currentDistance, 0, distanceVelocity, 0.075f, Mathf::Infinity, dt);
    // Ends the switch once the camera is within 0.2 of its target, below 0.85 by default. Orbit
    // still places this frame at zero distance, and FirstPerson takes over on the next.
    if (smoothedDistance < tpModeSwitchZoomDist + 0.2f) {
      smoothedDistance = targetDistance = currentDistance = zoomDistance = 0;
      if (BodyComponent) BodyComponent->switchTime = now;
      thirdPersonActive = false;
      tpSwitching = false;
    }
  } else {
    // Must follow the update of targetPos2 and direction, which define the sweep. If a wall gives
    // -2.5, currentDistance is at most -2 in the same frame and eases the rest of the way.
    targetDistance = AdjustLineOfSight(targetPos2, direction);
    // In fast, out slowly.
    currentDistance = std::min(targetDistance + 0.5f,
                               Mathf::SmoothDamp(currentDistance, targetDistance, distanceVelocity,
                                                 0.15f, Mathf::Infinity, dt));
    offsetAmt.x = Mathf::Lerp(offsetAmt.x, offset.x, 6 * sdt);
    offsetAmt.y = Mathf::Lerp(offsetAmt.y, offset.y, 6 * sdt);
    ThirdPersonZoom(now);
  }
  Orbit(now);
  if (walker && !walker->moving)
    if (fps::WeaponBob* bob = WeaponBobComponent.get()) bob->sideSway = bob->raiseSway = 0;
}

// Aiming pulls the zoom in to minZoom and restores the earlier distance afterwards. zoomState
// makes sure that distance is saved once per aim; saving it again would store minZoom.
void CameraControl::ThirdPersonZoom(float now) {
  const bool zoomed = PlayerComponent && PlayerComponent->zoomed;
  if (zoomed) {
    if (!zoomState) {
      previousZoomDist = zoomDistance;
      zoomState = true;
    }
    const fps::FPSWeapon* w = CurrentWeaponComponent.get();
    // Moves in only when the weapon is ready and has no melee swing delay; until then the old
    // distance holds.
    if (now > SwitchReadyTime() && (!w || w->meleeSwingDelay == 0)) zoomDistance = minZoom;
    return;
  }
  if (zoomState) {
    zoomDistance = previousZoomDist;
    zoomState = false;
  }
  // The wheel zooms only while the toggle is held to orbit: a scroll of 0.1 takes 6.5 to 6.
  if (rotating && InputComponent)
    zoomDistance = Mathf::Clamp(zoomDistance - 5 * InputComponent->scrollWheel, minZoom, maxZoom);
}

// Chooses what turns with the view. While orbiting, the camera turns alone and its parent keeps
// its heading; otherwise the parent turns and carries the camera. angleState is true in the second
// case, so each change of mode does its handover once.
void CameraControl::Orbit(float now) {
  fps::FPSInput* in = InputComponent.get();
  fps::MouseLook* look = MouseLookComponent.get();
  const fps::FPSWeapon* w = CurrentWeaponComponent.get();
  const bool zoomed = PlayerComponent && PlayerComponent->zoomed;
  const bool still = in && in->moveX == 0 && in->moveY == 0;
  const bool busy = in && (in->fireHold || in->grenadeHold || in->meleePress);
  const bool released = !w || now >= w->releaseTime + 0.1f;
  const bool throwing = WeaponSwitcherComponent && WeaponSwitcherComponent->offhandThrowActive;
  // Holding the toggle orbits at any time. Otherwise the player must stand still, not be aiming,
  // attacking or throwing, and be at least 0.1 s past the weapon's last release.
  const bool orbit =
      rotating || (still && !busy && released && !throwing && !constantLooking && !zoomed);
  engine::Transform* parent = ParentOf(myTransform.get());
  engine::Transform* placed = myTransform.get();
  if (orbit) {
    if (angleState) {
      if (parent) parent->SetRotation(myTransform->rotation());
      angleState = false;
    }
    // Moving while orbiting by hand sets rotated, which sends the view back to the parent's
    // heading when the orbit ends.
    if (rotating && in && (in->moveX != 0 || in->moveY != 0)) {
      rotated = true;
      idleRotating = false;
    } else {
      idleRotating = true;
    }
    if (look) look->idleOrbit = true;
    myTransform->SetRotation(camRotation);
  } else {
    if (!angleState) {
      if (rotated) {
        if (look && parent) look->yaw = parent->eulerAngles().y;
        rotated = false;
      }
      // Puts the camera back on its parent, which carries the position and rotation from here on.
      if (parent) myTransform->SetPositionAndRotation(parent->position(), parent->rotation());
      angleState = true;
    }
    idleRotating = false;
    if (look) look->idleOrbit = false;
    if (parent) {
      parent->SetRotation(camRotation);
      placed = parent;
    }
  }
  placed->SetPosition(camPos + direction * (currentDistance + smoothedDistance) +
                      PlayerUp() * offsetAmt.y);
}

// Places the camera at camPos and builds its roll and bob as a local rotation on top of the look
// controller's parent.
void CameraControl::FirstPerson(float now, float dt) {
  fps::MouseLook* look = MouseLookComponent.get();
  fps::WeaponBob* bob = WeaponBobComponent.get();
  engine::Transform* parent = ParentOf(myTransform.get());
  // First frame after third person: the orbit's angles pass to the look controller, so the view
  // keeps its direction. Recoil and the stored rotations are cleared, as yaw and pitch now hold
  // the whole angle.
  if (tpState) {
    if (look) {
      look->lastMoveTime = now;
      look->SetEnabled(false);
    }
    if (parent) {
      parent->SetRotation(Quaternion::Euler(-vertical, horizontal, 0));
      myTransform->SetRotation(parent->rotation());
    }
    if (look) {
      look->SetEnabled(true);
      look->yaw = horizontal;
      look->pitch = vertical;
      look->yawChange = look->recoilPitch = look->recoilYaw = 0;
      look->originalRotation = look->yawRotation = look->pitchRotation = Quaternion::identity;
    }
    if (fps::WeaponSway* sway = WeaponSwayComponent.get()) {
      sway->SetEnabled(true);
      sway->localRaise = sway->localSide = 0;
    }
    tpState = false;
  }
  // The parent goes first, because moving it also moves the camera.
  if (parent) parent->SetPosition(camPos);
  myTransform->SetPosition(camPos);
  if (look) look->thirdPerson = false;

  const float rollReturn = bob ? bob->rollReturnSpeed : 4;
  const float rollReturnSwim = bob ? bob->rollReturnSpeedSwim : 2;
  // The high rate in the level's first second settles leftover tilt almost at once.
  returnSpeedAmt =
      Time::timeSinceLevelLoad() < 1 ? 32 : (viewUnderwater ? rollReturnSwim : rollReturn);
  const fps::FPSWalker* walker = FPSWalkerComponent.get();
  const float scale = Time::timeScale();
  if (walker && walker->sprintActive) {
    rollAmt = bob ? bob->sprintStrafeRoll : 0;
    // Zero at normal speed; at half speed the factor is -500, so a sprint rolls with turning only
    // in slow motion.
    lookRollAmt = (1 - scale) * -1000 * (bob ? bob->slowMoLookRoll : 0);
  } else {
    rollAmt = bob ? bob->walkStrafeRoll : 0;
    if (viewUnderwater)
      lookRollAmt = -100 * (bob ? bob->swimLookRoll : 0);
    else if (scale < 1)
      lookRollAmt = (1 - scale) * -500 * (bob ? bob->slowMoLookRoll : 0);
    else
      lookRollAmt = -100 * (bob ? bob->lookRoll : 0);
  }
  // Takes back part of the local rotation before this frame's share is added; without it the
  // angles would pile up.
  myTransform->SetLocalRotation(
      Quaternion::Slerp(myTransform->localRotation(), Quaternion::identity, dt * returnSpeedAmt));

  // Scales per-frame angles by frame time: 1 at 75 frames per second, 1.25 at 60.
  deltaAmt = Mathf::Min(Mathf::Max(dt, 0.0f), 1.0f) * 75;
  const Vector3 e = myTransform->localEulerAngles();
  const fps::CameraAnim* anim = CameraAnimComponent.get();
  const Vector3 A = anim ? anim->camAngleAnim : Vector3::zero;
  const Vector3 B = bob ? bob->angleBobAmt : Vector3::zero;
  const float L = walker ? walker->leanAmt : 0;
  const float strafe = walker ? walker->inputX : 0;
  const float side = bob ? bob->sideSway : 0;
  const float r = dt * returnSpeedAmt;
  const float x = e.x - A.y * B.y * deltaAmt + deltaAmt * CameraAnglesAnim.x;
  const float y = e.y - A.x * B.x * deltaAmt + deltaAmt * CameraAnglesAnim.y;
  // The lean, strafe and sway terms use the same factor r as the return above, so a held input
  // settles at a fixed roll whatever the return speed: a steady leanAmt of 1 ends near -3 degrees.
  const float z = e.z - A.z * B.z * deltaAmt + deltaAmt * CameraAnglesAnim.z - 3 * L * r -
                  strafe * rollAmt * r - side * lookRollAmt * r;
  tempCamAngles = Quaternion::Euler(x, y, z);
  myTransform->SetLocalRotation(tempCamAngles);
}

}  // namespace outpost
