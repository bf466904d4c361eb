/*
 * Pilot commands arrive per frame and only change rates and throttle; FixedUpdate turns them into
 * motion. Under manual control the rates are added up in mainRot, the wanted attitude, and the
 * body's rotation chases it; on autopilot AutoPilotStep derives mainRot from a smoothed aim point
 * instead. The velocity then follows from the nose direction, VelocitySpeed and the sink.
 * VelocitySpeed is worked out at the end of a step for use in the next one, and IsLanding is
 * cleared there, so runway contact has to report itself anew each step.
 */
#include "game/air_combat/flight_system.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace outpost::SkyraidKit {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

OUTPOST_REGISTER(FlightSystem);

namespace {
// The length of the frame, also inside a physics step (the yaw decay runs on it).
float FrameTime() {
  engine::World* w = engine::World::Current();
  return w ? w->time().deltaTime : 0.0f;
}
}  // namespace

void FlightSystem::Reflect(engine::Reflector<FlightSystem>& r) {
  r.Field("AccelerationSpeed", &FlightSystem::AccelerationSpeed)
      .Field("Speed", &FlightSystem::Speed)
      .Field("SpeedMax", &FlightSystem::SpeedMax)
      .Field("RotationSpeed", &FlightSystem::RotationSpeed)
      .Field("SpeedTakeoff", &FlightSystem::SpeedTakeoff)
      .Field("SpeedPitch", &FlightSystem::SpeedPitch)
      .Field("SpeedRoll", &FlightSystem::SpeedRoll)
      .Field("SpeedYaw", &FlightSystem::SpeedYaw)
      .Field("DampingTarget", &FlightSystem::DampingTarget)
      .Field("AutoPilot", &FlightSystem::AutoPilot)
      .Field("MoveSpeed", &FlightSystem::MoveSpeed)
      .Field("VelocitySpeed", &FlightSystem::VelocitySpeed)
      .Field("SimpleControl", &FlightSystem::SimpleControl)
      .Field("FollowTarget", &FlightSystem::FollowTarget)
      .Field("WeaponControl", &FlightSystem::WeaponControl)
      .Field("roll", &FlightSystem::roll)
      .Field("pitch", &FlightSystem::pitch)
      .Field("yaw", &FlightSystem::yaw)
      .Field("FixedX", &FlightSystem::FixedX)
      .Field("FixedY", &FlightSystem::FixedY)
      .Field("FixedZ", &FlightSystem::FixedZ)
      .Field("IsLanding", &FlightSystem::IsLanding)
      .Field("gravityVelocity", &FlightSystem::gravityVelocity)
      .Field("normalFlySpeed", &FlightSystem::normalFlySpeed)
      .Field("speedDelta", &FlightSystem::speedDelta);
  r.Computed("altitude", [](const FlightSystem& f) {
    return engine::Value::Float(f.transform()->position().y);
  });
  r.Op("Landing", &FlightSystem::Landing);
  // The cast picks the overload without an argument, since the bare name is ambiguous.
  r.Op("SpeedUp", static_cast<void (FlightSystem::*)()>(&FlightSystem::SpeedUp));
  r.Op("TurnControl", &FlightSystem::TurnControl);
}

void FlightSystem::Start() {
  WeaponControl = GetComponent<kits::WeaponController>();
  // Starting from the present attitude keeps the first step from swinging the aircraft towards an
  // unrelated one.
  mainRot = transform()->rotation();
  MoveSpeed = Speed;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(Vector3::zero);
}

void FlightSystem::AxisControl(Vector2 axis) {
  const float dt = engine::Time::deltaTime();
  if (SimpleControl) LimitAxisControl.y = LimitAxisControl.x;
  // Stick input leaves roll alone on the runway, where FixedUpdate halves it every step.
  if (!IsLanding)
    roll = Mathf::Lerp(
        roll, Mathf::Clamp(axis.x, -LimitAxisControl.x, LimitAxisControl.x) * SpeedRoll, dt);
  // On the runway the nose cannot come up below take-off speed.
  if (IsLanding && VelocitySpeed <= SpeedTakeoff) return;
  // Pitch answers more slowly at low speed: with SpeedTakeoff 40, a speed of 40 gives k = 0.5 and
  // 80 or more gives 1.
  const float k = Mathf::Clamp01(VelocitySpeed / (2 * SpeedTakeoff));
  pitch = Mathf::Lerp(
      pitch, Mathf::Clamp(axis.y, -LimitAxisControl.y, LimitAxisControl.y) * SpeedPitch, k * dt);
}

// Turn input adds up in yaw, and the decay in FixedUpdate brings it back to zero once the input
// stops.
void FlightSystem::TurnControl(float turn) { yaw += engine::Time::deltaTime() * turn * SpeedYaw; }

// Full throttle closes part of the gap to SpeedMax each frame, so the gain shrinks as MoveSpeed
// nears it. speedDelta keeps its value until the next throttle call, so a caller lets go with
// SpeedUp(0).
void FlightSystem::SpeedUp() {
  MoveSpeed = Mathf::Lerp(MoveSpeed, SpeedMax, engine::Time::deltaTime() * AccelerationSpeed);
  speedDelta = 1;
}

void FlightSystem::SpeedUp(float delta) {
  delta = Mathf::Max(delta, 0.0f);
  // Any positive delta accelerates at the same rate, but one below 1 also leaves the slow-down in
  // FixedUpdate running.
  if (delta > 0)
    MoveSpeed = Mathf::Lerp(MoveSpeed, SpeedMax, engine::Time::deltaTime() * AccelerationSpeed);
  speedDelta = delta;
}

void FlightSystem::Landing() { IsLanding = true; }

void FlightSystem::AutoPilotStep(Quaternion& rotation, Vector3 position, float fdt) {
  const Vector3 forward = rotation * Vector3::forward;
  const Vector3 to = PositionTarget - position;
  // c is the cosine of the angle between nose and goal: above 0.3 means within about 72 degrees of
  // the nose, below -0.9 within about 26 degrees of straight behind.
  const float c = Vector3::Dot(forward.normalized(), to.normalized());
  float f;
  if (c > 0.3f) {
    // The goal is roughly ahead.
    positionTarget = Vector3::Lerp(positionTarget, PositionTarget, fdt * DampingTarget);
    f = 0.1f;
  } else {
    // To the side or behind: aim at a point close by, on the side the reflection gives.
    const Vector3 r = Vector3::Reflect(to.normalized(), forward.normalized());
    // The reflection flips the part of the direction that lies along the nose, so a goal behind
    // gives a point ahead on the same side: -0.8 along the nose becomes +0.8.
    const Vector3 p = position + Vector3(r.x * 0.3f, r.y * 0.5f, r.z);
    positionTarget = Vector3::Slerp(positionTarget, p, fdt * DampingTarget);
    // A goal straight behind reflects to a point straight ahead, which would give hardly any turn.
    // Raising the aim point a little each step makes the aircraft pull round.
    if (c < -0.9f) positionTarget.y += 0.1f;
    f = 0.05f;
  }
  mainRot = Quaternion::LookRotation(positionTarget - position);
  // lx is the sideways share of the aim direction in the aircraft's own axes: 0 straight ahead,
  // close to 1 far to the right, negative to the left. It sets the side and the rate of the bank.
  const float lx = transform()->InverseTransformPoint(positionTarget).normalized().x;
  // With RotationSpeed 10 the blend weight is fdt for a goal ahead and half of that for one to the
  // side or behind.
  rotation = Quaternion::Lerp(rotation, mainRot, f * RotationSpeed * fdt);
  // Bank into the turn.
  rotation = rotation * Quaternion::Euler(0, 0, lx * -150 * SpeedRoll * fdt);
}

void FlightSystem::FixedUpdate() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  const float fdt = engine::Time::fixedDeltaTime();
  const Vector3 position = transform()->position();
  Quaternion rotation = body->rotation();

  Vector3 v;
  normalFlySpeed = Mathf::Clamp01(VelocitySpeed / (2 * SpeedTakeoff));
  if (AutoPilot) {
    if (FollowTarget) {
      AutoPilotStep(rotation, position, fdt);
      body->SetRotation(rotation);
    }
    v = rotation * Vector3::forward * VelocitySpeed;
  } else {
    // Slower than full flying speed the nose drops by up to half a degree a step.
    Vector3 e(pitch + (1 - normalFlySpeed) * 0.5f, yaw, -roll);
    // The runway carries the aircraft, so the low-speed nose drop is left out.
    if (IsLanding) e.x = pitch;
    // Multiplying on the right applies the rates about the aircraft's own axes, not the world's.
    mainRot = mainRot * Quaternion::Euler(e);
    if (SimpleControl) {
      // Each angle flagged as fixed is drawn towards 1 degree, while the others keep their present
      // reading.
      Vector3 a = mainRot.eulerAngles();
      if (FixedX) a.x = 1;
      if (FixedY) a.y = 1;
      if (FixedZ) a.z = 1;
      mainRot = Quaternion::Lerp(mainRot, Quaternion::Euler(a), 2 * fdt);
    }
    // Taken before the turn below, so under manual control the flight path trails the nose by one
    // step.
    v = rotation * Vector3::forward * VelocitySpeed;
    rotation = Quaternion::Lerp(rotation, mainRot, fdt * RotationSpeed);
    body->SetRotation(rotation);
  }

  if (IsLanding) {
    // Wings and nose settle to one degree on the runway, heading kept.
    const Vector3 a = mainRot.eulerAngles();
    // Sink is dropped on contact, so the next take-off starts without any.
    gravityVelocity = 0;
    mainRot = Quaternion::Lerp(mainRot, Quaternion::Euler(1, a.y, 1), 2 * fdt);
  } else if (body->useGravity()) {
    // Slow or climbing aircraft build up sink; fast level or diving ones work it off.
    const Vector3 g = engine::Physics::gravity();
    const float k = Mathf::Clamp01(VelocitySpeed / (2 * SpeedTakeoff));
    // With gravity straight down, level flight gives s = -0.5 and a factor of 0.5 - k: sink grows
    // at k = 0.25, holds at 0.5 and shrinks at 1.
    const float s = Vector3::Dot(g.normalized(), v.normalized() + 0.5f * Vector3::up);
    gravityVelocity = Mathf::Min(gravityVelocity + fdt * g.y * (1 - k + s), 0.0f);
    v.y += gravityVelocity;
  }

  yaw = Mathf::Lerp(yaw, 0, FrameTime());
  // Adding the difference as a velocity change replaces the body's velocity with v, whatever its
  // mass and whatever collisions did to it.
  body->AddForce(v - body->velocity(), engine::ForceMode::VelocityChange);

  if (IsLanding) {
    roll = Mathf::Lerp(roll, 0, 0.5f);
    VelocitySpeed = MoveSpeed;
    // Rolls to a stop unless throttle is held.
    if (speedDelta < 1) MoveSpeed = Mathf::Lerp(MoveSpeed, 0, fdt * 0.2f);
  } else {
    // In the air Speed comes on top of MoveSpeed: with the defaults an idle throttle settles at 50
    // + 50 = 100, and full throttle tends to 110.
    VelocitySpeed = Speed + MoveSpeed;
    if (speedDelta < 1) MoveSpeed = Mathf::Lerp(MoveSpeed, Speed, fdt * 0.1f);
  }
  IsLanding = false;
}

}  // namespace outpost::SkyraidKit
