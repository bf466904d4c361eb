/*
 * Turns the polled input into the player's stance, lean, velocity and position. Update runs per
 * frame and only stores presses and axes; FixedUpdate uses them up in a fixed order: stance, lean,
 * wanted velocity, the motor's move, then ground and fall bookkeeping. Each stage reads what the
 * one before it set, such as sprintActive and cameraHeightGoal from Stance. The transform sits at
 * the feet, and the capsule's height changes only through TryHeight, which refuses to rise where
 * there is no room.
 */
#include "kits/fps/fps_walker.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "kits/fps/fps_input.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/player_mission.h"

namespace kits::fps {

using engine::Mathf;
using engine::Time;
using engine::Vector3;

// Prone wins over crouched. Callers set the flags first and then pass this height to TryHeight.
float FPSWalker::CurrentHeight() const {
  return prone ? proneHeight : (crouched ? crouchHeight : standHeight);
}

// The fall's peak starts at the spawn height, so a first drop is measured from there. The motor
// takes its radius from the capsule, so both sweep the same width.
void FPSWalker::Start() {
  input_ = GetComponent<FPSInput>();
  player_ = GetComponent<FPSPlayer>();
  if (!capsule) capsule = GetComponent<engine::CapsuleCollider>();
  motor.radius = capsule ? capsule->radius() : motor.radius;
  dropTime = Time::timeSinceLevelLoad();
  peakY_ = transform()->position().y;
  cameraHeightGoal = standEyeHeight;
  cameraSmoothTime = stanceSmoothTime;
  TryHeight(CurrentHeight());
}

// Resetting the peak keeps the move itself from counting as a fall. Otherwise an airborne player
// moved from 20 m down to 0 could land with a 20 m fall and take (20 - 5) * 12 = 180 points.
void FPSWalker::Teleport(const Vector3& feet) {
  transform()->SetPosition(feet);
  velocity = Vector3::zero;
  peakY_ = feet.y;
  fallingDistance = 0;
  jumping = false;
  dropTime = Time::timeSinceLevelLoad();
  onTeleported.Invoke();
}

void FPSWalker::ToggleCrouch() { SetCrouched(!crouched); }

// From prone, true kneels and false stands, which is why the early exit also asks for not prone.
// The flags change before the test because CurrentHeight reads them, and both are put back if the
// new height does not fit.
void FPSWalker::SetCrouched(bool on) {
  if (on == crouched && !prone) return;
  const bool wasProne = prone, wasCrouched = crouched;
  prone = false;
  crouched = on;
  if (!TryHeight(CurrentHeight())) {  // no room to rise: stay down
    prone = wasProne;
    crouched = wasCrouched;
  }
}

// Only rising is tested for room; getting lower succeeds at once. Without a capsule the current
// height counts as the wanted one, so the call succeeds. The centre at half the height keeps the
// capsule's bottom at the feet: 1.8 m gives 0.9, 1.15 m gives 0.575.
bool FPSWalker::TryHeight(float height) {
  const Vector3 feet = transform()->position();
  const float now = capsule ? capsule->height() : height;
  if (height > now + 1e-4f && !motor.Fits(feet, height)) return false;
  if (capsule) {
    capsule->SetHeight(height);
    capsule->SetCenter({0, height * 0.5f, 0});
  }
  return true;
}

void FPSWalker::Update() {
  FPSInput* in = input_.get();
  if (!in) return;
  in->Poll();
  // Presses are or-ed in and held, since a frame may pass without a physics step and a plain copy
  // would lose a one-frame press.
  jumpQueued_ = jumpQueued_ || in->jumpPress;
  crouchQueued_ = crouchQueued_ || in->crouchPress;
  proneQueued_ = proneQueued_ || in->pronePress;
  inputX = in->moveX;
  inputY = in->moveY;
}

// Sprinting is decided first, from the grounded flag of the previous step, because it can force
// the player to stand further down. The camera goals are set last, from the stance that results.
void FPSWalker::Stance(FPSInput& in, FPSPlayer* player) {
  PlayerMission* mission = PlayerMission::Current();
  const bool wantSprint = in.sprintHold || (mission && mission->SprintFlags());
  sprintActive = wantSprint && in.moveY > 0.2f && grounded && !(player && player->zoomed) &&
                 !(player && player->dead);
  // Tries the full height and puts both flags back under a low ceiling, so callers check the flags
  // to see whether it worked.
  const auto stand = [&] {
    const bool c = crouched, p = prone;
    crouched = prone = false;
    if (!TryHeight(standHeight)) crouched = c, prone = p;
  };
  if (crouchQueued_) {
    if (prone)
      SetCrouched(true);
    else
      SetCrouched(!crouched);
  }
  // Going prone needs ground underfoot; getting up from it does not.
  if (proneQueued_) {
    if (prone) {
      stand();
      if (prone) SetCrouched(true);  // too low to stand: at least kneel
    } else if (grounded) {
      prone = true;
      crouched = false;
      TryHeight(proneHeight);
    }
  }
  // From a low stance the jump press only stands the player up, and it takes another press to
  // leave the ground.
  if (jumpQueued_) {
    if (crouched || prone) {
      stand();
    } else if (grounded) {
      velocity.y = jumpSpeed;
      jumping = true;
      // Cleared at once so this same step applies gravity and air acceleration.
      grounded = false;
    }
  }
  if (sprintActive && (crouched || prone)) stand();
  if (sprintActive && (crouched || prone)) sprintActive = false;  // no room to rise
  // Dropped even when unused: a jump pressed in mid-air is forgotten, not saved for the landing.
  jumpQueued_ = crouchQueued_ = proneQueued_ = false;
  cameraHeightGoal = prone ? proneEyeHeight : (crouched ? crouchEyeHeight : standEyeHeight);
  cameraSmoothTime = prone ? stanceSmoothTime * 2 : stanceSmoothTime;
}

// The forward direction is flattened so the body's pitch cannot slow the walk or lift it. Clamping
// to length 1 keeps diagonals from being faster: strafe 1 with forward 1 would be 1.41. Full
// backward input becomes -0.75, so walking back runs at 4.2 * 0.75 = 3.15 m/s.
Vector3 FPSWalker::WantedVelocity(const FPSInput& in, const FPSPlayer* player) const {
  Vector3 fwd = transform()->forward();
  fwd.y = 0;
  fwd = fwd.normalized();
  const Vector3 right = Vector3::Cross(Vector3::up, fwd);
  const float y = in.moveY < 0 ? in.moveY * backwardFactor : in.moveY;
  Vector3 dir = Vector3::ClampMagnitude(right * in.moveX + fwd * y, 1);
  float s = sprintActive ? sprintSpeed : walkSpeed;
  // Later lines override earlier ones, so prone beats crouched and crouched beats sprint. Zoom
  // then scales the result: crouched and aiming gives 2.1 * 0.6 = 1.26 m/s. Death wants zero, and
  // the acceleration brings the body to rest.
  if (crouched) s = crouchSpeed;
  if (prone) s = proneSpeed;
  if (player && player->zoomed) s *= zoomSpeedFactor;
  if (player && player->dead) s = 0;
  return dir * s;
}

// Both buttons together cancel out. At 5 per second a full lean takes 0.2 s, and sprinting, lying
// down or leaving the ground eases it back upright.
void FPSWalker::Lean(FPSInput& in, float dt) {
  float want = (in.leanRightHold ? 1.0f : 0.0f) - (in.leanLeftHold ? 1.0f : 0.0f);
  if (sprintActive || prone || !grounded) want = 0;
  leanAmt = Mathf::MoveTowards(leanAmt, want, leanSpeed * dt);
  float reach = leanDistance;
  if (std::fabs(leanAmt) > 1e-3f) {
    // As far as the wall beside the head allows.
    const Vector3 head = transform()->position() + Vector3::up * cameraHeightGoal;
    const Vector3 side = transform()->right() * Mathf::Sign(leanAmt);
    engine::RaycastHit hit;
    // A wall met after 0.30 m leaves a reach of 0.25, so the head stops 0.05 m short of it.
    if (engine::Physics::SphereCast(head, 0.18f, side, hit, leanDistance, motor.mask,
                                    engine::QueryTriggerInteraction::Ignore))
      reach = std::max(0.0f, hit.distance - 0.05f);
  }
  // The wall shortens only the offset; the tilt still follows leanAmt, up to 12 degrees.
  leanPos = leanAmt * reach;
  if (engine::GameObject* head = leanObj.get()) {
    head->transform()->SetLocalPosition({leanPos, cameraHeightGoal, 0});
    head->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -12 * leanAmt));
  }
}

// A fall of 8 m costs (8 - 5) * 12 = 36 points; one of exactly fallDamageHeight costs nothing.
void FPSWalker::Land(float fall, FPSPlayer* player) {
  jumping = false;
  if (player && fall > fallDamageHeight) player->ApplyDamage((fall - fallDamageHeight) * 12);
}

void FPSWalker::FixedUpdate() {
  FPSInput* in = input_.get();
  if (!in) return;
  FPSPlayer* player = player_.get();
  const float dt = Time::deltaTime();
  Stance(*in, player);
  Lean(*in, dt);

  const Vector3 want = WantedVelocity(*in, player);
  const Vector3 flat{velocity.x, 0, velocity.z};
  // Only the horizontal part is steered, so acceleration never alters the fall. From rest, 4.2 m/s
  // takes about 0.1 s on the ground and 0.7 s in the air.
  const Vector3 flatNext =
      Vector3::MoveTowards(flat, want, (grounded ? acceleration : airAcceleration) * dt);
  velocity = {flatNext.x, velocity.y, flatNext.z};
  if (grounded && !jumping)
    velocity.y = 0;
  else
    velocity.y += engine::Physics::gravity().y * dt;

  const Vector3 feet = transform()->position();
  const bool wasGrounded = grounded;
  const CharacterMotor::Result r =
      motor.Move(feet, CurrentHeight(), velocity * dt, wasGrounded && !jumping);
  transform()->SetPosition(r.feet);
  if (r.hitCeiling && velocity.y > 0) velocity.y = 0;
  // While the player still rises the ground does not count, so the first step of a jump is not
  // taken for a landing.
  grounded = r.grounded && velocity.y <= 0.01f;
  if (grounded) {
    // Land needs the fall distance, so it runs before the reset below.
    if (!wasGrounded) Land(fallingDistance, player);
    velocity.y = 0;
    peakY_ = r.feet.y;
    fallingDistance = 0;
  } else {
    // Falls count from the highest point, not the ledge: hopping 1 m up off a 5 m ledge makes a 6
    // m fall and costs 12 points.
    peakY_ = std::max(peakY_, r.feet.y);
    fallingDistance = peakY_ - r.feet.y;
  }
  const Vector3 moved = (r.feet - feet) / std::max(dt, 1e-6f);
  // Needs both input and real displacement, so pushing against a wall or sliding to a stop is not
  // moving.
  moving = grounded && (std::fabs(in->moveX) + std::fabs(in->moveY) > 0.1f) &&
           Vector3(moved.x, 0, moved.z).magnitude() > 0.2f;
  if (r.hitWall) velocity = {moved.x, velocity.y, moved.z};  // lose what the wall took
}

// capsuleHeight is the stance's height from CurrentHeight, not a reading of the collider.
void FPSWalker::Reflect(engine::Reflector<FPSWalker>& r) {
  r.Field("walkSpeed", &FPSWalker::walkSpeed)
      .Field("sprintSpeed", &FPSWalker::sprintSpeed)
      .Field("crouchSpeed", &FPSWalker::crouchSpeed)
      .Field("proneSpeed", &FPSWalker::proneSpeed)
      .Field("jumpSpeed", &FPSWalker::jumpSpeed)
      .Field("leanDistance", &FPSWalker::leanDistance)
      .Field("mainObj", &FPSWalker::mainObj)
      .Field("leanObj", &FPSWalker::leanObj)
      .Field("leanCol", &FPSWalker::leanCol)
      .Field("capsule", &FPSWalker::capsule)
      .Field("grounded", &FPSWalker::grounded)
      .Field("crouched", &FPSWalker::crouched)
      .Field("prone", &FPSWalker::prone)
      .Field("swimming", &FPSWalker::swimming)
      .Field("moving", &FPSWalker::moving)
      .Field("sprintActive", &FPSWalker::sprintActive)
      .Field("jumping", &FPSWalker::jumping)
      .Field("fallingDistance", &FPSWalker::fallingDistance)
      .Field("inputX", &FPSWalker::inputX)
      .Field("leanAmt", &FPSWalker::leanAmt)
      .Field("leanPos", &FPSWalker::leanPos)
      .Field("cameraHeightGoal", &FPSWalker::cameraHeightGoal)
      .Field("cameraSmoothTime", &FPSWalker::cameraSmoothTime)
      .Field("dropTime", &FPSWalker::dropTime)
      .Computed("speed", [](const FPSWalker& w) { return engine::Value::Float(w.speed()); })
      .Computed("capsuleHeight",
                [](const FPSWalker& w) { return engine::Value::Float(w.CurrentHeight()); });
  // These act at once, without waiting in the queue that Stance empties.
  r.Op("ToggleCrouch", &FPSWalker::ToggleCrouch);
  r.Op("SetCrouched", &FPSWalker::SetCrouched);
}

}  // namespace kits::fps
