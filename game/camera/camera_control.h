// CameraControl: the player's camera rig, on the main camera (a child of the camera parent that
// carries the look controller). Every frame it follows the player: in first person it places
// the camera at the stance height with the stride bob, rolls it with strafing, turning and
// leaning and adds the camera angles set from outside; in third person it orbits behind the
// shoulder, zooms between minZoom and maxZoom (to minZoom while aiming), pulls in when a wall
// stands between the player and the camera, and eases back into the head to switch to first
// person. A press of the camera toggle enters third person, a tap in third person goes back,
// holding it orbits. Soldiers find the player through playerObj and weaponObj here. It also
// works out the landing dip the weapon takes. Leans on the first-person kit's components.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/quaternion.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/physics/physics_types.h"

namespace kits::fps {
class CameraAnim;
class FPSInput;
class FPSPlayer;
class FPSWalker;
class FPSWeapon;
class MouseLook;
class PlayerBody;
class WeaponBob;
class WeaponSway;
class WeaponSwitcher;
class WorldRecenter;
}  // namespace kits::fps

namespace outpost {

class CameraControl : public engine::Component {
  OUTPOST_COMPONENT(CameraControl, engine::Component)

 public:
  // Fields in declaration order; "not used" ones are kept for the scenes that set them.
  engine::Ref<engine::GameObject> gun;  // not used
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<engine::Transform> myTransform;
  engine::Ref<kits::fps::FPSWalker> FPSWalkerComponent;
  engine::Ref<kits::fps::WeaponBob> WeaponBobComponent;
  engine::Ref<kits::fps::MouseLook> MouseLookComponent;
  engine::Ref<engine::Component> RecenterComponent;  // a kits::fps::WorldRecenter, optional
  engine::Ref<kits::fps::FPSPlayer> PlayerComponent;
  engine::Ref<kits::fps::FPSInput> InputComponent;
  engine::Ref<kits::fps::WeaponSway> WeaponSwayComponent;
  engine::Ref<kits::fps::CameraAnim> CameraAnimComponent;
  engine::Ref<engine::Component> AnimationComponent;  // not used
  engine::Ref<engine::Animator> AnimatorComponent;
  engine::Ref<kits::fps::WeaponSwitcher> WeaponSwitcherComponent;
  engine::Ref<kits::fps::FPSWeapon> CurrentWeaponComponent;
  engine::Ref<engine::GameObject> BodyObj;  // not used by the rig
  engine::Ref<kits::fps::PlayerBody> BodyComponent;
  bool constantLooking = false;
  engine::Vector3 CameraAnglesAnim;
  engine::Vector3 bobAngles;  // not used
  engine::Quaternion tempCamAngles;
  float deltaAmt = 0;
  float returnSpeedAmt = 4;
  bool landState = false;
  float landStartTime = 0;
  float landTime = 0.35f;
  float landAmt = 1;
  float landValue = 0;
  float gunDown = 0;
  float dampOriginX = 0;  // not used
  float dampOriginY = 0;  // not used
  bool allowThirdPerson = true;
  bool allowFirstPerson = true;
  bool thirdPersonActive = false;
  engine::Vector3 dampVel;
  float camSmoothSpeed = 0.075f;
  float lerpSpeedAmt = 0;
  engine::Ref<engine::Transform> playerObjTransform;
  engine::Ref<engine::Transform> mainCameraTransform;
  float movingTime = 0;
  engine::Vector3 targetPos{1, 1, 1};
  engine::Vector3 targetPos2;
  engine::Vector3 camPos;
  engine::Vector3 tempLerpPos{1, 1, 1};
  float rollAmt = 0;
  float lookRollAmt = 0;
  float horizontalRotateSpeed = 5;  // not used
  float verticalRotateSpeed = 5;    // not used
  engine::Vector2 offset;
  engine::Vector2 offsetAmt;
  float minZoom = 1.45f;
  float maxZoom = 10;
  float vertical = 0;
  float horizontal = 0;
  float verticalMin = -25;
  float verticalMax = 85;
  bool angleState = false;
  bool tpState = false;
  float tpPressTime = 0;
  bool tpPressState = true;
  bool rotating = false;
  bool idleRotating = false;
  bool rotated = false;
  float zoomDistance = 0;
  float previousZoomDist = 0;
  bool zoomState = false;
  float sphereSizeTpCol = 0.3f;
  float rayTestPadding = -0.5f;
  float smoothedDistance = 0;
  float targetDistance = 0;
  float currentDistance = 0;
  engine::RaycastHit hit;  // not used
  engine::Vector3 direction;
  engine::Quaternion camRotation;
  bool tpSwitching = false;
  bool tpScopeState = false;
  float fpZoomHeadHeight = 1.27f;
  float tpModeSwitchZoomDist = 0.65f;
  float distanceVelocity = 0;
  float dampVelocity = 0;
  float dampOrg = 0;
  float stancePos = 0;
  float stancePosAmt = 0;
  bool viewUnderwater = false;
  int clipMask = 0;

  // The remainder of angle by 360 (same sign), clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);
  // How far the camera must come in (0 or negative) at zoomDistance from target along
  // direction, for what stands in the way.
  float AdjustLineOfSight(const engine::Vector3& target, const engine::Vector3& direction);

  void Start() override;
  void LateUpdate() override;  // after the look controller and the player moved
  static void Reflect(engine::Reflector<CameraControl>& r);

 private:
  void CameraToggle(float now, float dt);
  void ScopeInThirdPerson(float now);
  void Follow(float now, float dt, float sdt);
  void ThirdPerson(float now, float dt, float sdt);
  void ThirdPersonZoom(float now);
  void Orbit(float now);
  void FirstPerson(float now, float dt);
  void LandingDip(float now, float dt);
  float SwitchReadyTime() const;  // the current weapon's switch time + ready time
  engine::Vector3 PlayerUp() const;
  engine::Vector3 PlayerRight() const;
};

}  // namespace outpost
