#include "kits/fps/character_motor.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"

namespace kits::fps {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

namespace {
constexpr auto kSolidOnly = QueryTriggerInteraction::Ignore;

struct Ends {
  Vector3 low, high;
};
Ends EndsOf(const Vector3& feet, float height, float radius) {
  return {feet + Vector3::up * radius, feet + Vector3::up * std::max(radius, height - radius)};
}
}  // namespace

bool CharacterMotor::Walkable(const Vector3& normal) const {
  return normal.y >= std::cos(slopeLimit * engine::Mathf::Deg2Rad);
}

Vector3 CharacterMotor::Slide(Vector3 feet, float height, Vector3 motion, Result& r) const {
  for (int i = 0; i < 4; ++i) {
    const float len = motion.magnitude();
    if (len < 1e-5f) break;
    const Vector3 dir = motion / len;
    const Ends e = EndsOf(feet, height, radius);
    RaycastHit hit;
    if (!Physics::CapsuleCast(e.low, e.high, radius, dir, hit, len + skin, mask, kSolidOnly)) {
      // A cast that starts touching a face can miss it: from where the body fits, a move that
      // would end inside something is not made (casts from inside would miss it ever after).
      if (Fits(feet, height) && !Fits(feet + motion, height)) {
        r.hitWall = true;
        break;
      }
      feet += motion;
      break;
    }
    const float travel = std::max(0.0f, hit.distance - skin);
    feet += dir * travel;
    const Vector3 rest = dir * (len - travel);
    Vector3 n = hit.normal;
    if (Walkable(n)) {
      r.grounded = true;
      r.groundNormal = n;
    } else if (n.y < -0.3f) {
      r.hitCeiling = true;
    } else {
      r.hitWall = true;
      // A steep face is a wall: slide along it, never up it.
      n = Vector3(n.x, 0, n.z).normalized();
      if (n == Vector3::zero) break;
    }
    motion = rest - n * Vector3::Dot(rest, n);
  }
  return feet;
}

bool CharacterMotor::Ground(const Vector3& feet, float height, float distance, float& found,
                            Vector3& normal) const {
  const Ends e = EndsOf(feet, height, radius);
  RaycastHit hit;
  if (!Physics::CapsuleCast(e.low, e.high, radius, Vector3::down, hit, distance + skin, mask,
                            kSolidOnly))
    return false;
  normal = hit.normal;
  if (!Walkable(normal)) {
    // On an edge the sphere touches the corner; what counts is the face under the corner.
    const Vector3 centre = e.low + Vector3::down * hit.distance;
    Vector3 in = hit.point - centre;
    in.y = 0;
    RaycastHit face;
    if (!Physics::Raycast(hit.point + in.normalized() * 0.03f + Vector3::up * 0.05f, Vector3::down,
                          face, 0.1f, mask, kSolidOnly) ||
        !Walkable(face.normal))
      return false;
    normal = face.normal;
  }
  found = std::max(0.0f, hit.distance - skin);
  return true;
}

CharacterMotor::Result CharacterMotor::Move(const Vector3& feet, float height,
                                            const Vector3& motion, bool snap) const {
  Result r;
  const Vector3 across{motion.x, 0, motion.z};
  Vector3 pos = Slide(feet, height, across, r);

  // A step in the way: go up by a step, across, and back down onto it.
  if (r.hitWall && motion.y <= 0 && stepOffset > 0) {
    Result up;
    const Vector3 lifted = Slide(pos, height, Vector3::up * stepOffset, up);
    Result over;
    const Vector3 moved = Slide(lifted, height, across - (pos - feet), over);
    float drop = 0;
    Vector3 n;
    const float lift = lifted.y - pos.y;
    if (Ground(moved, height, lift + 0.05f, drop, n)) {
      const Vector3 landed = moved + Vector3::down * drop;
      const auto flat = [](const Vector3& v) { return Vector3(v.x, 0, v.z).sqrMagnitude(); };
      if (flat(landed - feet) > flat(pos - feet) + 1e-6f && landed.y > pos.y + 1e-3f) {
        pos = landed;
        r.hitWall = over.hitWall;
      }
    }
  }

  r.grounded = false;
  pos = Slide(pos, height, Vector3::up * motion.y, r);
  float d = 0;
  Vector3 n;
  if (!r.grounded && motion.y <= 0 && Ground(pos, height, snap ? stepOffset : skin + 0.02f, d, n)) {
    pos += Vector3::down * d;
    r.grounded = true;
    r.groundNormal = n;
  }
  // Sunk into the ground (a height field it started inside): back on top of it.
  RaycastHit hit;
  const Vector3 mid = pos + Vector3::up * (height * 0.5f);
  if (Physics::Raycast(mid, Vector3::down, hit, height * 0.5f, mask, kSolidOnly) &&
      hit.point.y > pos.y && Walkable(hit.normal)) {
    pos.y = hit.point.y + skin;
    r.grounded = true;
    r.groundNormal = hit.normal;
  }
  r.feet = pos;
  return r;
}

bool CharacterMotor::Fits(const Vector3& feet, float height) const {
  const Ends e = EndsOf(feet + Vector3::up * skin, height - skin, radius - skin * 0.5f);
  return !Physics::CheckCapsule(e.low, e.high, radius - skin * 0.5f, mask, kSolidOnly);
}

}  // namespace kits::fps
