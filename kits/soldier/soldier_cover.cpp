/*
 * Sends a soldier who was hit to crouch behind nearby scenery, out of the shooter's sight, and
 * releases him after a while. OnHit decides whether he may go, FindCover picks the point, and the
 * TakeCover coroutine runs him there, holds him and ends in Release. The flags seeking and
 * inCover, with the time readyAt, turn away further hits until he is free again.
 * HoldForCover(true) on the brain at the start is paired with the false in Release.
 */
#include "kits/soldier/soldier_cover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/gameobject.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "kits/fps/fps_layers.h"
#include "kits/fps/npc_brain.h"
#include "kits/fps/npc_damage.h"
#include "kits/soldier/soldier_combat.h"

namespace kits {

OUTPOST_REGISTER(SoldierCover);

using engine::Vector3;

namespace {

constexpr float kStandEye = 1.6f;
constexpr float kClearance = 0.85f;  // from a face to the soldier's feet
constexpr int kCollidersTried = 5;   // the nearest pieces of scenery only
constexpr float kRetryAfter = 1.5f;  // a hit that found no cover tries again this much later

float Now() { return engine::Time::timeSinceLevelLoad(); }

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// A piece of scenery as an upright box: centre, two horizontal axes and their half lengths.
struct Box {
  Vector3 centre, axis[2];
  float half[2] = {0, 0};
  float bottom = 0, top = 0;
};

// A box collider within about 18 degrees of upright keeps its own heading, so the faces found
// later are its real ones. Other shapes, and boxes tilted further, use their world bounds, lined
// up with x and z. Half lengths include the scale, made positive in case of mirroring: size 4 at
// scale 1.5 gives 3.
Box BoxOf(const engine::Collider& c) {
  Box b;
  const engine::Bounds world = c.bounds();
  b.bottom = world.min().y;
  b.top = world.max().y;
  const engine::Transform* t = c.transform();
  const auto* box = dynamic_cast<const engine::BoxCollider*>(&c);
  if (box && std::abs(t->up().y) > 0.95f) {
    const Vector3 scale = t->lossyScale();
    b.centre = t->TransformPoint(box->center());
    b.axis[0] = Flat(t->right()).normalized();
    b.axis[1] = Flat(t->forward()).normalized();
    b.half[0] = std::abs(box->size().x * scale.x) * 0.5f;
    b.half[1] = std::abs(box->size().z * scale.z) * 0.5f;
  } else {
    b.centre = world.center;
    b.axis[0] = {1, 0, 0};
    b.axis[1] = {0, 0, 1};
    b.half[0] = world.extents.x;
    b.half[1] = world.extents.z;
  }
  return b;
}

float PathLength(const engine::NavMeshPath& path) {
  float length = 0;
  for (size_t i = 1; i < path.corners.size(); ++i)
    length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  return length;
}

}  // namespace

// An attacker without a brain, such as the player, is taken to look from kStandEye above its
// origin.
Vector3 ThreatEye(const engine::GameObject& attacker) {
  if (const auto* brain = attacker.GetComponent<fps::NPCBrain>()) return brain->EyePosition();
  return attacker.transform()->position() + Vector3{0, kStandEye, 0};
}

void SoldierCover::Reflect(engine::Reflector<SoldierCover>& r) {
  r.Field("searchRadius", &SoldierCover::searchRadius)
      .Field("maxPath", &SoldierCover::maxPath)
      .Field("runSpeed", &SoldierCover::runSpeed)
      .Field("holdTime", &SoldierCover::holdTime)
      .Field("coverDelay", &SoldierCover::coverDelay)
      .Field("maxRunTime", &SoldierCover::maxRunTime)
      .Field("crouchEye", &SoldierCover::crouchEye)
      .Field("seeking", &SoldierCover::seeking)
      .Field("inCover", &SoldierCover::inCover)
      .Field("coverPoint", &SoldierCover::coverPoint)
      .Field("coversTaken", &SoldierCover::coversTaken)
      .Field("readyAt", &SoldierCover::readyAt);
}

// Each line from the threat's eye must strike scenery; the first clear one rejects the spot. With
// crouchEye at 1, the lines end 1 above the feet and at 0.7, shifted 0.3 to either side.
bool SoldierCover::Hidden(const Vector3& threatEye, const Vector3& feet) const {
  // The crouched head and both shoulders: a body half out of cover is not in cover.
  Vector3 side = Vector3::Cross(Flat(feet - threatEye).normalized(), Vector3::up) * 0.3f;
  const Vector3 points[] = {feet + Vector3{0, crouchEye, 0},
                            feet + Vector3{0, crouchEye * 0.7f, 0} + side,
                            feet + Vector3{0, crouchEye * 0.7f, 0} - side};
  for (const Vector3& p : points)
    if (!engine::Physics::Linecast(threatEye, p, fps::kMovementMask,
                                   engine::QueryTriggerInteraction::Ignore))
      return false;
  return true;
}

// Straight distance only shortlists the scenery; the walking distance decides. The point is
// written only when the answer is true, and its path is then shorter than maxPath.
bool SoldierCover::FindCover(const Vector3& threatEye, Vector3& point) const {
  const Vector3 me = transform()->position();
  struct Near {
    const engine::Collider* collider;
    float distance;
  };
  std::vector<Near> near;
  for (engine::Collider* c : engine::Physics::OverlapSphere(
           me, searchRadius, fps::kMovementMask, engine::QueryTriggerInteraction::Ignore)) {
    if (c->isTrigger() || c->attachedRigidbody()) continue;  // soldiers, the player, props
    const engine::Bounds b = c->bounds();
    // Extents are half sizes, so the limits below keep pieces 1.8 to 50 across on their wider
    // side.
    const float wide = std::max(b.extents.x, b.extents.z);
    // Poles and trees hide nobody; the ground and hills are no box to hide behind.
    if (wide < 0.9f || wide > 25 || b.min().y > me.y + 0.6f || b.max().y < me.y + crouchEye + 0.05f)
      continue;
    near.push_back({c, Vector3::Distance(Flat(me), Flat(b.ClosestPoint(me)))});
  }
  std::sort(near.begin(), near.end(),
            [](const Near& a, const Near& b) { return a.distance < b.distance; });
  if (near.size() > kCollidersTried) near.resize(kCollidersTried);

  float best = maxPath;
  bool found = false;
  engine::NavMeshPath path;
  for (const Near& n : near) {
    const Box box = BoxOf(*n.collider);
    // The faces turned from the threat, each at its middle and towards both ends.
    std::vector<Vector3> spots;
    for (int k = 0; k < 2; ++k) {
      // Picks the face on the far side from the threat. With the threat at x -10 and a box at x 0
      // with half lengths 1 and 3, the dot product is positive, so the spots lie at x 1.85 and at
      // z 0, -1.8 and 1.8.
      const float side = Vector3::Dot(box.centre - threatEye, box.axis[k]) >= 0 ? 1.0f : -1.0f;
      const Vector3 out = box.axis[k] * side * (box.half[k] + kClearance);
      const Vector3& along = box.axis[1 - k];
      const float reach = box.half[1 - k] * 0.6f;
      for (float s : {0.0f, -reach, reach}) spots.push_back(box.centre + out + along * s);
    }
    std::sort(spots.begin(), spots.end(), [&](const Vector3& a, const Vector3& b) {
      return Vector3::Distance(a, me) < Vector3::Distance(b, me);
    });
    for (Vector3 spot : spots) {
      // The spot was built at the height of the box's centre, which on tall scenery is beyond the
      // sample radius of 1 from the ground.
      spot.y = box.bottom;
      engine::NavMeshHit hit;
      if (!engine::NavMesh::SamplePosition(spot, hit, 1.0f, engine::NavMesh::AllAreas)) continue;
      // Tests the sampled position rather than the spot, because that is where the soldier will
      // stand.
      if (!Hidden(threatEye, hit.position)) continue;
      if (!engine::NavMesh::CalculatePath(me, hit.position, engine::NavMesh::AllAreas, path) ||
          path.status != engine::NavMeshPathStatus::PathComplete)
        continue;
      const float length = PathLength(path);
      if (length < best) {
        best = length;
        point = hit.position;
        found = true;
      }
      break;  // the nearest hidden spot speaks for this piece of scenery
    }
  }
  return found;
}

// A failed search also sets readyAt, so a burst of hits does not repeat the physics and path
// queries with every bullet: a failure at 10 seconds allows the next try at 11.5.
void SoldierCover::OnHit(const fps::DamageInfo& hit) {
  if (!enabled() || seeking || inCover || Now() < readyAt) return;
  if (!hit.attacker || hit.attacker == gameObject()) return;
  auto* brain = GetComponent<fps::NPCBrain>();
  auto* agent = GetComponent<engine::NavMeshAgent>();
  if (!brain || !brain->enabled() || !agent || !agent->enabled()) return;
  const Vector3 eye = ThreatEye(*hit.attacker);
  Vector3 point;
  if (!FindCover(eye, point)) {
    readyAt = Now() + kRetryAfter;
    return;
  }
  StartCoroutine(TakeCover(point, eye));
}

// The colliders change before the animator is looked up, so a body without one still crouches for
// shots. Each parameter is set only if the controller has it.
void SoldierCover::SetPose(bool crouched, int state) {
  Shrink(crouched);
  auto* brain = GetComponent<fps::NPCBrain>();
  engine::Animator* a = brain ? brain->BodyAnimator() : nullptr;
  if (!a) return;
  if (!crouchParameter.empty() && a->HasParameter(crouchParameter))
    a->SetBool(crouchParameter, crouched);
  if (!stateParameter.empty() && a->HasParameter(stateParameter))
    a->SetInteger(stateParameter, state);
}

// Does nothing when the pose is unchanged, so repeated calls cannot shrink the capsule twice.
void SoldierCover::Shrink(bool crouched) {
  // Shots strike the hit boxes, not the drawn body: they crouch with it.
  auto* capsule = GetComponent<engine::CapsuleCollider>();
  if (crouched == shrunk_ || !capsule) return;
  // The drop is remembered so that standing up gives back exactly what crouching took. With height
  // 1.8 and crouchEye 1 it is 0.8: the height becomes 1 and the centre sinks 0.4, which keeps the
  // capsule's bottom in place.
  if (crouched) drop_ = std::max(0.0f, capsule->height() - crouchEye);
  const float d = crouched ? drop_ : -drop_;
  shrunk_ = crouched;
  capsule->SetHeight(capsule->height() - d);
  capsule->SetCenter(capsule->center() - Vector3{0, d * 0.5f, 0});
  for (SoldierHitBox* box : gameObject()->GetComponentsInChildren<SoldierHitBox>(true)) {
    engine::Transform* t = box->transform();
    // A hit-box on the soldier's own root stays put, since moving it would move the whole soldier.
    if (t != transform()) t->SetLocalPosition(t->localPosition() - Vector3{0, d, 0});
  }
}

void SoldierCover::Release() {
  seeking = inCover = false;
  SetPose(false, 0);
  if (auto* brain = GetComponent<fps::NPCBrain>()) brain->HoldForCover(false);
  readyAt = Now() + coverDelay;
}

// Point and eye are taken by value because OnHit's locals are gone once the coroutine waits. OnHit
// has already checked that brain and agent exist; a missing health counts as alive.
engine::Coroutine SoldierCover::TakeCover(Vector3 point, Vector3 threatEye) {
  auto* brain = GetComponent<fps::NPCBrain>();
  auto* agent = GetComponent<engine::NavMeshAgent>();
  auto* health = GetComponent<fps::NPCDamage>();
  auto alive = [&] { return !health || !health->dead; };
  brain->HoldForCover(true);
  seeking = true;
  coverPoint = point;
  ++coversTaken;
  agent->SetDestination(point);
  agent->Resume();
  agent->speed = runSpeed;
  SetPose(false, 2);
  const float started = Now();
  // Looks again every 0.1 seconds. If maxRunTime passes first, he stops and crouches wherever he
  // has got to.
  while (alive() && Now() < started + maxRunTime &&
         Vector3::Distance(Flat(transform()->position()), Flat(point)) > 0.6f)
    co_await engine::WaitForSeconds{0.1f};
  if (!alive()) co_return;
  agent->Stop();
  seeking = false;
  inCover = true;
  SetPose(true, 0);
  const Vector3 look = Flat(threatEye - transform()->position());
  // A threat directly overhead or underfoot leaves no level direction to face, so the heading is
  // kept.
  if (look.sqrMagnitude() > 0.01f)
    transform()->SetRotation(engine::Quaternion::LookRotation(look.normalized()));
  // The spread keeps soldiers hit together from rising together: a holdTime of 5 gives 4 to 6
  // seconds.
  co_await engine::WaitForSeconds{holdTime * engine::Random::Range(0.8f, 1.2f)};
  if (alive()) Release();
}

}  // namespace kits
