// MouseLook: the look controller on the camera parent. It turns the view by the "Mouse X" and
// "Mouse Y" axes (through FPSInput): yaw about the world's up, pitch within limits, plus the
// weapons' recoil, which springs back. In first person it turns its object and the player's
// body; in third person (thirdPerson, set by the camera rig) it only keeps the angles, which
// the rig orbits by, and turns the body unless the rig orbits on its own (idleOrbit). The view
// rotation is originalRotation x yawRotation x pitchRotation, the three rotations it keeps.
// Leans on FPSInput and FPSPlayer.
#pragma once

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/quaternion.h"
#include "engine/core/ref.h"

namespace kits::fps {

class FPSInput;
class FPSPlayer;

class MouseLook : public engine::Component {
  OUTPOST_COMPONENT(MouseLook, engine::Component)

 public:
  // [SECTION] Scene-set
  engine::Ref<engine::GameObject> playerObj;  // the body it turns
  float sensitivity = 1.5f;                   // degrees per unit of the look axes
  float zoomSensitivity = 0.55f;              // factor while aiming down the sights
  bool invertY = false;
  float minimumPitch = -85, maximumPitch = 85;  // pitch: positive looks up
  float recoilRecovery = 9;                     // degrees per second the kick springs back

  // [SECTION] Runtime
  float yaw = 0, pitch = 0;  // degrees
  float recoilPitch = 0, recoilYaw = 0;
  float yawChange = 0;  // yaw turned this frame
  engine::Quaternion originalRotation, yawRotation, pitchRotation;
  bool thirdPerson = false;
  bool idleOrbit = false;
  float lastMoveTime = 0;  // when the player last moved the view or walked

  // A shot's kick: the view climbs by pitchKick and swings by yawKick degrees.
  void AddRecoil(float pitchKick, float yawKick);
  // Looks along a world direction at once (spawning, scripts).
  void LookAt(const engine::Vector3& direction);

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<MouseLook>& r);

 private:
  engine::Ref<FPSInput> input_;
  engine::Ref<FPSPlayer> player_;
  bool started_ = false;
};

}  // namespace kits::fps
