// The rig's start, the steps of every frame up to the view, and the landing dip; the two views
// are in camera_control_views.cpp.
#include "game/camera/camera_control.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "kits/fps/fps_input.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_walker.h"
#include "kits/fps/fps_weapon.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/player_body.h"
#include "kits/fps/view_motion.h"
#include "kits/fps/weapon_switcher.h"
#include "kits/fps/world_recenter.h"

namespace outpost {

using engine::Mathf;
using engine::Time;
using engine::Vector3;
namespace fps = kits::fps;

// The remainder keeps its sign and is not wrapped to the short way round. With limits -25 and 85,
// 370 gives 10 and -370 gives -10, but 350 is cut to 85.
float CameraControl::ClampAngle(float angle, float min, float max) {
  return Mathf::Clamp(std::fmod(angle, 360.0f), min, max);
}

// Sweeps a sphere rather than a ray, so the camera keeps some width clear of walls. The result is
// added to the zoom distance: at zoomDistance 5, a hit at 3 with padding -0.5 gives -2.5, which
// leaves the camera 2.5 out, half a unit short of the hit. Nothing in the way gives 0, and so does
// a hit on something tagged Usable or NoHitMark.
float CameraControl::AdjustLineOfSight(const Vector3& target, const Vector3& dir) {
  engine::RaycastHit h;
  if (!engine::Physics::SphereCast(target, sphereSizeTpCol, dir, h, zoomDistance, clipMask,
                                   engine::QueryTriggerInteraction::Ignore))
    return 0;
  const engine::GameObject* g = h.collider ? h.collider->gameObject() : nullptr;
  if (g && (g->CompareTag("Usable") || g->CompareTag("NoHitMark"))) return 0;
  return h.distance - zoomDistance + rayTestPadding;
}

Vector3 CameraControl::PlayerUp() const {
  return playerObjTransform ? playerObjTransform->up() : Vector3::up;
}

Vector3 CameraControl::PlayerRight() const {
  return playerObjTransform ? playerObjTransform->right() : Vector3::right;
}

// A missing switcher or weapon adds 0, so without either the weapon counts as ready from the start
// of the level.
float CameraControl::SwitchReadyTime() const {
  const float switched = WeaponSwitcherComponent ? WeaponSwitcherComponent->switchTime : 0;
  return switched + (CurrentWeaponComponent ? CurrentWeaponComponent->readyTime : 0);
}

// Collects the components the rig works with. The order matters: the player component supplies
// weaponObj, and weaponObj in turn supplies the sway and the switcher. Whatever is not found stays
// null, and the per-frame steps test for that.
void CameraControl::Start() {
  myTransform = transform();
  if (playerObj) playerObjTransform = playerObj->transform();
  if (engine::Camera* main = engine::Camera::main()) mainCameraTransform = main->transform();
  if (playerObj) {
    PlayerComponent = playerObj->GetComponent<fps::FPSPlayer>();
    FPSWalkerComponent = playerObj->GetComponent<fps::FPSWalker>();
    WeaponBobComponent = playerObj->GetComponent<fps::WeaponBob>();
    InputComponent = playerObj->GetComponent<fps::FPSInput>();
    // RecenterComponent is held as a plain component, so it is found by its dynamic type here and
    // cast again in Follow.
    for (const auto& c : playerObj->components())
      if (dynamic_cast<fps::WorldRecenter*>(c.get())) RecenterComponent = c.get();
  }
  if (PlayerComponent) weaponObj = PlayerComponent->weaponObj;
  if (engine::Transform* parent = transform()->parent()) {
    MouseLookComponent = parent->gameObject()->GetComponent<fps::MouseLook>();
    CameraAnimComponent = parent->gameObject()->GetComponent<fps::CameraAnim>();
  }
  if (weaponObj) {
    WeaponSwayComponent = weaponObj->GetComponent<fps::WeaponSway>();
    WeaponSwitcherComponent = weaponObj->GetComponent<fps::WeaponSwitcher>();
  }
  AnimatorComponent = GetComponent<engine::Animator>();
  zoomDistance = 0;
  currentDistance = 0;
  offsetAmt = offset;
  // A scripted move of the player (spawn, revival) is a forced move for the follow spring.
  if (FPSWalkerComponent) {
    // The listener belongs to the walker and may fire after the rig is gone, so it holds a
    // reference and tests it instead of capturing this.
    engine::Ref<CameraControl> self(this);
    FPSWalkerComponent->onTeleported.AddListener([self] {
      if (self) self->movingTime = Time::timeSinceLevelLoad();
    });
  }
}

// Runs the frame's steps in a fixed order. The weapon and the input are refreshed first because
// the toggle and the scope read them; those two settle thirdPersonActive before Follow, which
// builds camPos differently for each view; the view then places the camera from camPos.
void CameraControl::LateUpdate() {
  const float dt = Time::deltaTime(), sdt = Time::smoothDeltaTime();
  const float now = Time::timeSinceLevelLoad();
  // Skips paused and zero-length frames; ThirdPerson divides by the time scale, so it must not run
  // at 0.
  if (Time::timeScale() > 0 && dt > 0 && sdt > 0 && now > 0 && playerObjTransform) {
    if (WeaponSwitcherComponent)
      CurrentWeaponComponent = WeaponSwitcherComponent->CurrentWeaponComponent();
    if (InputComponent) InputComponent->Poll();
    CameraToggle(now, dt);
    ScopeInThirdPerson(now);
    // Once the animation on layer 0 is practically over, its angles are cleared, or FirstPerson
    // would go on adding the last ones every frame.
    if (engine::Animator* a = AnimatorComponent.get();
        a && a->layerCount() > 0 && a->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.99f)
      CameraAnglesAnim = Vector3::zero;
    Follow(now, dt, sdt);
    if (thirdPersonActive)
      ThirdPerson(now, dt, sdt);
    else
      FirstPerson(now, dt);
  }
  // Outside the pause test, so the weapon's dip is still written on skipped frames; with dt 0 its
  // value does not advance.
  LandingDip(now, dt);
}

// Tells a tap from a hold by the time since the press. tpPressState is true once a press has been
// dealt with, so a release acts at most once. In third person a tap only sets tpSwitching;
// ThirdPerson eases the camera in and changes the view itself.
void CameraControl::CameraToggle(float now, float dt) {
  fps::FPSInput* in = InputComponent.get();
  if (!allowThirdPerson || !in) return;
  if (in->toggleCamPress) {
    tpPressTime = now;
    tpPressState = false;
    if (!thirdPersonActive) {
      thirdPersonActive = true;
      tpPressState = true;  // the press that entered third person is no tap
    }
  }
  if (!in->toggleCamHold) {
    // The tap window is 30 frames at the current frame time: 0.5 s at 60 frames per second, 1 s at
    // 30.
    if (now < tpPressTime + 30 * dt && !tpPressState) {
      if (!thirdPersonActive)
        thirdPersonActive = true;
      else if (allowFirstPerson && !tpSwitching)
        tpSwitching = true;
    }
    rotating = false;
    // Released while standing still: dropping rotated makes Orbit keep the orbited heading instead
    // of turning back to the parent's.
    if (idleRotating) rotated = false;
    // Also set when the press was too long for a tap, so that it cannot count as one on a later,
    // slower frame.
    tpPressState = true;
  } else if (now > tpPressTime + 0.2f && !(PlayerComponent && PlayerComponent->zoomed)) {
    rotating = true;
  }
}

// Shows first person while aiming a weapon that has fpZoomInTp set. tpScopeState records that the
// scope caused the change, so the end of the aim restores third person only in that case. Changing
// to a weapon without the flag drops the record and leaves the view as it is.
void CameraControl::ScopeInThirdPerson(float now) {
  fps::FPSWeapon* w = CurrentWeaponComponent.get();
  if (!w || !w->fpZoomInTp) {
    tpScopeState = false;
    return;
  }
  const bool zoomed = PlayerComponent && PlayerComponent->zoomed;
  // Waits until the weapon has been switched to and is ready, so the view does not jump during the
  // change.
  if (zoomed && thirdPersonActive && now > SwitchReadyTime()) {
    thirdPersonActive = false;
    tpScopeState = true;
  }
  if (tpScopeState && !zoomed) {
    tpScopeState = false;
    thirdPersonActive = true;
  }
}

// Works out camPos, the pivot both views place the camera from. The player's position is smoothed
// with a time that depends on how the player is being moved, then the stance height or the stride
// bob is added.
void CameraControl::Follow(float now, float dt, float sdt) {
  fps::FPSWalker* walker = FPSWalkerComponent.get();
  const Vector3 player = playerObjTransform->position();
  // The lean shifts the pivot only in first person.
  targetPos = thirdPersonActive || !walker ? player : player + PlayerRight() * walker->leanPos;

  float s = 0;
  auto* recenter = dynamic_cast<fps::WorldRecenter*>(RecenterComponent.get());
  if (recenter && now < recenter->recenterTime() + 0.1f * Time::timeScale()) {
    // The world has just been shifted: the smoothed position jumps along with the player, or the
    // camera would sweep across the whole shift. The smoothing time is kept.
    tempLerpPos = player;
    s = lerpSpeedAmt;
  } else if (now < movingTime + 0.75f) {
    // No smoothing for 0.75 s after a forced move, so the camera arrives with the player. As
    // movingTime starts at 0, this covers the start of the level too.
    s = 0;
  } else {
    // Carried: standing on something that moves the player's root along (a vehicle).
    const engine::Transform* parent = playerObjTransform->parent();
    const bool removed = PlayerComponent && PlayerComponent->removePrefabRoot;
    const bool free = removed
                          ? parent == nullptr
                          : (walker && walker->mainObj && parent == walker->mainObj->transform());
    // The smoothing time grows by at most dt per frame, so it takes about 0.075 s to get from 0 to
    // the default camSmoothSpeed. While carried it heads for 0.01, which keeps the camera tight on
    // a fast vehicle.
    s = Mathf::MoveTowards(lerpSpeedAmt, free ? camSmoothSpeed : 0.01f, dt);
  }
  lerpSpeedAmt = s;
  tempLerpPos = Vector3::SmoothDamp(tempLerpPos, targetPos, dampVel, s, Mathf::Infinity, sdt);
  if (walker)
    dampOrg = Mathf::SmoothDamp(dampOrg, walker->cameraHeightGoal, dampVelocity,
                                walker->cameraSmoothTime, Mathf::Infinity, sdt);

  // Stance, then the pivot.
  const bool zoomed = PlayerComponent && PlayerComponent->zoomed;
  // Only third person uses the stance offset; first person gets its height from dampOrg. With
  // offsetAmt.y at 1, moving crouched raises the pivot by 0.5 and lying prone lowers it by 0.7.
  stancePos = 0;
  if (walker && walker->crouched && walker->moving)
    stancePos = offsetAmt.y * 0.5f;
  else if (walker && walker->prone)
    stancePos = offsetAmt.y * -0.7f;
  else if (walker && walker->swimming && zoomed)
    stancePos = offsetAmt.y * -0.3f;
  stancePosAmt = Mathf::Lerp(stancePosAmt, stancePos, 4 * dt);
  if (thirdPersonActive) {
    camPos = tempLerpPos + PlayerUp() * stancePosAmt;
  } else {
    const fps::CameraAnim* anim = CameraAnimComponent.get();
    const fps::WeaponBob* bob = WeaponBobComponent.get();
    const engine::Vector2 a = anim ? anim->camPosAnim : engine::Vector2::zero;
    const engine::Vector2 b = bob ? bob->posBobAmt : engine::Vector2::zero;
    camPos = tempLerpPos + PlayerRight() * (a.x * b.x) + Vector3(0, dampOrg + a.y * b.y, 0);
  }
}

// landState is true while the player counts as grounded, and the dip starts on the frame it turns
// true. The first half of landTime lowers landValue and the second half raises it again.
void CameraControl::LandingDip(float now, float dt) {
  fps::FPSWalker* walker = FPSWalkerComponent.get();
  const float fall = walker ? walker->fallingDistance : 0;
  const bool jumping = walker && walker->jumping;
  if (fall < 1.25f && !jumping) {
    if (!landState) {
      landStartTime = now;
      landState = true;
    }
  } else if (landState && landStartTime + landTime < now) {
    landState = false;
  }
  if (now < landStartTime + landTime) {
    // With landAmt 1 and landTime 0.35, landValue sinks for 0.175 s to about -0.175, so gunDown
    // reaches about -0.05, or -0.0175 while zoomed. Capping the step at 0.1 s limits the jump on a
    // long frame.
    const float step = landAmt * std::min(0.1f, dt);
    landValue += now < landStartTime + landTime * 0.5f ? -step : step;
  } else {
    // Clears what uneven frame times leave over, since the two halves rarely cancel exactly.
    landValue = 0;
  }
  const bool zoomed = PlayerComponent && PlayerComponent->zoomed;
  gunDown = landValue * (zoomed ? 0.1f : 0.3f);
  if (fps::WeaponBob* bob = WeaponBobComponent.get())
    bob->landDip = now > movingTime + 0.75f ? gunDown : 0;
}

}  // namespace outpost

namespace outpost {

// Start does not look up BodyComponent, so its value has to come from outside the rig. A weaponObj
// set here is replaced in Start when the player component is found.
void CameraControl::Reflect(engine::Reflector<CameraControl>& r) {
  r.Field("playerObj", &CameraControl::playerObj)
      .Field("weaponObj", &CameraControl::weaponObj)
      .Field("BodyComponent", &CameraControl::BodyComponent)
      .Field("constantLooking", &CameraControl::constantLooking)
      .Field("landState", &CameraControl::landState)
      .Field("landStartTime", &CameraControl::landStartTime)
      .Field("landTime", &CameraControl::landTime)
      .Field("landValue", &CameraControl::landValue)
      .Field("gunDown", &CameraControl::gunDown)
      .Field("allowThirdPerson", &CameraControl::allowThirdPerson)
      .Field("allowFirstPerson", &CameraControl::allowFirstPerson)
      .Field("thirdPersonActive", &CameraControl::thirdPersonActive)
      .Field("camSmoothSpeed", &CameraControl::camSmoothSpeed)
      .Field("lerpSpeedAmt", &CameraControl::lerpSpeedAmt)
      .Field("movingTime", &CameraControl::movingTime)
      .Field("minZoom", &CameraControl::minZoom)
      .Field("maxZoom", &CameraControl::maxZoom)
      .Field("vertical", &CameraControl::vertical)
      .Field("horizontal", &CameraControl::horizontal)
      .Field("verticalMin", &CameraControl::verticalMin)
      .Field("verticalMax", &CameraControl::verticalMax)
      .Field("angleState", &CameraControl::angleState)
      .Field("tpState", &CameraControl::tpState)
      .Field("tpPressTime", &CameraControl::tpPressTime)
      .Field("tpPressState", &CameraControl::tpPressState)
      .Field("rotating", &CameraControl::rotating)
      .Field("idleRotating", &CameraControl::idleRotating)
      .Field("rotated", &CameraControl::rotated)
      .Field("zoomDistance", &CameraControl::zoomDistance)
      .Field("previousZoomDist", &CameraControl::previousZoomDist)
      .Field("zoomState", &CameraControl::zoomState)
      .Field("smoothedDistance", &CameraControl::smoothedDistance)
      .Field("targetDistance", &CameraControl::targetDistance)
      .Field("currentDistance", &CameraControl::currentDistance)
      .Field("tpSwitching", &CameraControl::tpSwitching)
      .Field("tpScopeState", &CameraControl::tpScopeState)
      .Field("dampOrg", &CameraControl::dampOrg)
      .Field("stancePosAmt", &CameraControl::stancePosAmt)
      .Field("viewUnderwater", &CameraControl::viewUnderwater)
      .Field("clipMask", &CameraControl::clipMask)
      .Computed("cameraDistance", [](const CameraControl& c) {
        // How far the camera stands from the pivot, as a player would measure it.
        const engine::Transform* t = c.myTransform.get();
        // Reads 0 until Start has set myTransform.
        return engine::Value::Float(t ? (t->position() - c.camPos).magnitude() : 0.0f);
      });
}

}  // namespace outpost
