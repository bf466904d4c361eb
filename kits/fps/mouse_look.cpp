/*
 * Turns look input into absolute yaw and pitch angles, then builds the rotations of the view and
 * the player's body from them each frame. Recoil is kept in separate angles that decay to zero and
 * are added only to the view, so the aim settles back where the player left it. Start takes the
 * angles over from the scene, and Update runs it first if it hasn't happened yet.
 */
#include "kits/fps/mouse_look.h"

#include <cmath>

#include "engine/core/time.h"
#include "kits/fps/fps_input.h"
#include "kits/fps/fps_player.h"

namespace kits::fps {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {
// Brings an angle to its signed form: 350 becomes -10.
float Signed(float degrees) { return Mathf::DeltaAngle(0, degrees); }
}  // namespace

void MouseLook::Start() {
  if (playerObj) {
    input_ = playerObj->GetComponent<FPSInput>();
    player_ = playerObj->GetComponent<FPSPlayer>();
  }
  // The angles are absolute from here on: the scene's turn goes into yaw and pitch.
  const Vector3 e = transform()->rotation().eulerAngles();
  yaw = Signed(e.y);
  // A positive turn about x looks down, hence the minus: an x of 350 becomes -10, so pitch is 10,
  // looking up.
  pitch = Mathf::Clamp(-Signed(e.x), minimumPitch, maximumPitch);
  // Identity, because yaw and pitch already hold the scene's turn and it would otherwise count
  // twice.
  originalRotation = yawRotation = pitchRotation = Quaternion::identity;
  started_ = true;
}

// Call it after Start, which overwrites both angles. Direction (1, 0, 0) gives yaw 90 and pitch 0;
// a near-zero one changes nothing. The transforms follow at the next Update.
void MouseLook::LookAt(const Vector3& direction) {
  if (direction.sqrMagnitude() < 1e-8f) return;
  const Vector3 d = direction.normalized();
  yaw = Mathf::Atan2(d.x, d.z) * Mathf::Rad2Deg;
  pitch = Mathf::Clamp(Mathf::Asin(Mathf::Clamp(d.y, -1.0f, 1.0f)) * Mathf::Rad2Deg, minimumPitch,
                       maximumPitch);
  recoilPitch = recoilYaw = 0;
}

void MouseLook::AddRecoil(float pitchKick, float yawKick) {
  recoilPitch += pitchKick;
  recoilYaw += yawKick;
}

void MouseLook::Update() {
  if (!started_) Start();
  const float dt = engine::Time::deltaTime();
  const float before = yaw;
  FPSInput* in = input_.get();
  if (in) {
    in->Poll();
    const float s = sensitivity * (player_ && player_->zoomed ? zoomSensitivity : 1.0f);
    yaw += in->lookX * s;
    pitch += in->lookY * s * (invertY ? -1.0f : 1.0f);
    if (in->lookX != 0 || in->lookY != 0 || in->moveX != 0 || in->moveY != 0)
      lastMoveTime = engine::Time::timeSinceLevelLoad();
  }
  yaw = Mathf::DeltaAngle(0, yaw);  // keeps it in (-180, 180]
  pitch = Mathf::Clamp(pitch, minimumPitch, maximumPitch);
  // Taken the short way round: from 179 to -179 is 2 degrees, not -358.
  yawChange = Mathf::DeltaAngle(before, yaw);
  recoilPitch = Mathf::MoveTowards(recoilPitch, 0, recoilRecovery * dt);
  recoilYaw = Mathf::MoveTowards(recoilYaw, 0, recoilRecovery * dt);

  yawRotation = Quaternion::AngleAxis(yaw + recoilYaw, Vector3::up);
  pitchRotation = Quaternion::AngleAxis(-(pitch + recoilPitch), Vector3::right);
  // Yaw stands left of pitch, so the tilt is about the already turned right axis and the horizon
  // stays level.
  if (!thirdPerson) transform()->SetRotation(originalRotation * yawRotation * pitchRotation);
  if (playerObj && !idleOrbit) playerObj->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
}

void MouseLook::Reflect(engine::Reflector<MouseLook>& r) {
  r.Field("playerObj", &MouseLook::playerObj)
      .Field("sensitivity", &MouseLook::sensitivity)
      .Field("invertY", &MouseLook::invertY)
      .Field("minimumPitch", &MouseLook::minimumPitch)
      .Field("maximumPitch", &MouseLook::maximumPitch)
      .Field("yaw", &MouseLook::yaw)
      .Field("pitch", &MouseLook::pitch)
      .Field("recoilPitch", &MouseLook::recoilPitch)
      .Field("recoilYaw", &MouseLook::recoilYaw)
      .Field("yawChange", &MouseLook::yawChange)
      .Field("thirdPerson", &MouseLook::thirdPerson)
      .Field("idleOrbit", &MouseLook::idleOrbit)
      .Field("lastMoveTime", &MouseLook::lastMoveTime);
}

}  // namespace kits::fps
