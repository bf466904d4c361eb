/*
 * Turns walking and looking into small offsets for the camera and the weapon. CameraAnim::Update
 * advances a stride phase and derives waves from it, and WeaponBob::Update smooths the view's
 * turning into sways. WeaponSway::LateUpdate then adds the weapon's wave and the landing dip to
 * its own lag and writes the weapon's transform, so it has to run after the other updates of the
 * frame.
 */
#include "kits/fps/view_motion.h"

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_walker.h"
#include "kits/fps/mouse_look.h"

namespace kits::fps {

using engine::Mathf;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

// [SECTION] CameraAnim

void CameraAnim::Update() {
  const float dt = Time::deltaTime();
  FPSWalker* w = walker.get();
  float want = 0;
  if (w && w->moving && w->grounded) {
    // Later checks win: prone overrides crouched, and both override sprinting.
    want = w->sprintActive ? 1.7f : 1.0f;
    if (w->crouched) want = 0.6f;
    if (w->prone) want = 0.35f;
    // Distance covered, as a share of the stride, becomes radians: at 1.7 metres a second and a
    // 1.7 metre stride, one cycle takes one second. strideLength must not be zero. When the player
    // stops, the phase holds and only strength fades, so the view settles without a jump.
    phase += w->speed() * dt / strideLength * 2 * Mathf::PI;
    if (phase > 2 * Mathf::PI) phase -= 2 * Mathf::PI;
  }
  // Four units a second: from standing to full walking strength takes a quarter of a second.
  strength = Mathf::MoveTowards(strength, want, 4 * dt);
  // Two steps per cycle: up and down twice, side to side once.
  const float side = std::sin(phase), bounce = -std::fabs(std::sin(phase));
  // bounce runs from -1 to 0, so adding 0.5 centres it. At phase 0 the offset is (0, 0.5), at a
  // quarter cycle (1, -0.5), each times strength.
  camPosAnim = Vector2(side, bounce + 0.5f) * strength;
  camAngleAnim = Vector3(std::cos(2 * phase) * 0.5f, side, side * 0.6f) * strength;
  weaponPosAnim = Vector3(side * 0.6f, bounce + 0.5f, 0) * strength;
}

void CameraAnim::Reflect(engine::Reflector<CameraAnim>& r) {
  r.Field("walker", &CameraAnim::walker)
      .Field("strideLength", &CameraAnim::strideLength)
      .Field("phase", &CameraAnim::phase)
      .Field("strength", &CameraAnim::strength)
      .Computed("camPosX", [](const CameraAnim& a) { return engine::Value::Float(a.camPosAnim.x); })
      .Computed("camPosY",
                [](const CameraAnim& a) { return engine::Value::Float(a.camPosAnim.y); });
}

// [SECTION] WeaponBob

void WeaponBob::Update() {
  // The look is fetched on the first Update and not again, so FPSPlayer::mouseLook must be set by
  // then.
  if (!found_) {
    if (auto* player = GetComponent<FPSPlayer>()) look_ = player->mouseLook;
    found_ = true;
  }
  MouseLook* look = look_.get();
  if (!look) return;
  const float dt = Time::deltaTime();
  const float pitchChange = look->pitch - lastPitch_;
  lastPitch_ = look->pitch;
  // Clamping keeps a long frame from overshooting: at rate 8, a frame of 0.125 seconds or more
  // lands right on the target.
  const float t = Mathf::Clamp01(swayRate * dt);
  sideSway = Mathf::Lerp(sideSway, Mathf::Clamp(look->yawChange, -10.0f, 10.0f), t);
  raiseSway = Mathf::Lerp(raiseSway, Mathf::Clamp(pitchChange, -10.0f, 10.0f), t);
}

void WeaponBob::Reflect(engine::Reflector<WeaponBob>& r) {
  r.Field("sprintStrafeRoll", &WeaponBob::sprintStrafeRoll)
      .Field("walkStrafeRoll", &WeaponBob::walkStrafeRoll)
      .Field("lookRoll", &WeaponBob::lookRoll)
      .Field("rollReturnSpeed", &WeaponBob::rollReturnSpeed)
      .Field("sideSway", &WeaponBob::sideSway)
      .Field("raiseSway", &WeaponBob::raiseSway)
      .Field("landDip", &WeaponBob::landDip);
}

// [SECTION] WeaponSway

void WeaponSway::Start() { restPosition = transform()->localPosition(); }

void WeaponSway::LateUpdate() {
  const float dt = Time::deltaTime();
  if (MouseLook* l = look.get()) {
    const float pitchChange = l->pitch - lastPitch_;
    lastPitch_ = l->pitch;
    const float t = Mathf::Clamp01(smooth * dt);
    // The minus sign makes the weapon trail the turn. A 10 degree change aims for 0.025, and from
    // 20 degrees on maxSway holds it at 0.05.
    localSide =
        Mathf::Lerp(localSide, Mathf::Clamp(-l->yawChange * swayAmount, -maxSway, maxSway), t);
    localRaise =
        Mathf::Lerp(localRaise, Mathf::Clamp(-pitchChange * swayAmount, -maxSway, maxSway), t);
  }
  // Each frame starts again from the place saved in Start, so offsets never pile up.
  Vector3 p = restPosition + Vector3(localSide, localRaise, 0);
  if (CameraAnim* a = anim.get()) p += a->weaponPosAnim * 0.012f;
  if (WeaponBob* b = bob.get()) p.y += b->landDip;  // negative while the knees give
  transform()->SetLocalPosition(p);
  // The same lag also tilts the weapon: a localSide of 0.05 gives -4 degrees of yaw and 6 of roll.
  transform()->SetLocalRotation(
      engine::Quaternion::Euler(localRaise * 60, -localSide * 80, localSide * 120));
}

void WeaponSway::Reflect(engine::Reflector<WeaponSway>& r) {
  r.Field("look", &WeaponSway::look)
      .Field("swayAmount", &WeaponSway::swayAmount)
      .Field("localSide", &WeaponSway::localSide)
      .Field("localRaise", &WeaponSway::localRaise);
}

}  // namespace kits::fps
