/*
 * Moves an object over the navigation mesh by holding a slot in a Detour crowd and copying the
 * result back to the transform. The slot number in run_.index is the state the methods share:
 * Place fills it, Leave gives it up, and readers go through Agent(), which is null without one.
 * PreStep takes up outside moves and pushes the settings into the crowd, PostStep writes the
 * crowd's result to the object, and Coast moves it on between crowd steps. run_.lastWritten tells
 * the component's own writes from moves made by others. A destination outlives a forced rejoin, so
 * Bind and SyncFromTransform ask for it again.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_system.h"

namespace engine {
namespace {

Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }

// Destinations this far off the mesh still resolve to its nearest point.
constexpr float kDestinationSearch = 4.0f;
// Sizes the stack buffer in remainingDistance: 256 corners of three floats, 3 KB.
constexpr int kMaxStraightPath = 256;
// How far (in radii) an agent looks for others and for walls to steer round: far enough to
// give way at running speed, near enough that a denser crowd costs little more per agent.
constexpr float kCollisionQueryRadii = 8;

// Detour clamps a search box to the tile it looks in, so a point far below or above a tile
// still finds its polygons: the answer is held to the box here.
bool WithinBox(const float* center, const float* found, const float* ext) {
  // Tested per axis with 1 mm of slack for rounding: with ext 1.0 a point 1.0005 away passes, one
  // 1.01 away does not.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(found[i] - center[i]) > ext[i] + 1e-3f) return false;
  return true;
}

// True from the request until the crowd has a path or has given up; a valid, failed or absent
// target is not pending.
bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

OUTPOST_REGISTER(NavMeshAgent);

NavMeshAgent::~NavMeshAgent() {
  // The system was handed this raw pointer in AddAgent, so it must let go of it before the object
  // dies.
  if (run_.system) run_.system->RemoveAgent(this);
}

void NavMeshAgent::OnEnable() { EnsureRegistered(); }

void NavMeshAgent::OnDisable() {
  if (run_.system) run_.system->RemoveAgent(this);
  // Cleared so that the next enable registers again: EnsureRegistered takes a set pointer to mean
  // it is already done.
  run_.system = nullptr;
  run_.hasDestination = false;
  run_.hadPath = false;
}

// Another component's enable handler may ask before this one's own has run.
void NavMeshAgent::EnsureRegistered() {
  if (run_.system || !enabled() || destroyPending() || !gameObject() ||
      !gameObject()->activeInHierarchy())
    return;
  // Without a current system the pointer stays null, and the next call simply tries again.
  run_.system = NavigationSystem::Current();
  if (run_.system) run_.system->AddAgent(this);
}

// Makes no call into the system or its crowd, unlike Leave, and keeps the destination for a later
// Bind.
void NavMeshAgent::Detach() {
  run_.index = -1;
  run_.system = nullptr;
}

// Null whenever there is no slot, no system or no crowd, so callers test the result before reading
// it. The pointer is to the crowd's own record and is not owned here.
const dtCrowdAgent* NavMeshAgent::Agent() const {
  if (run_.index < 0 || !run_.system || !run_.system->crowd()) return nullptr;
  return run_.system->crowd()->getAgent(run_.index);
}

// [SECTION] Crowd membership

bool NavMeshAgent::FindPlacement(Vector3 pivot, float* onMesh) const {
  dtCrowd* crowd = run_.system ? run_.system->crowd() : nullptr;
  if (!crowd) return false;
  // The mesh lies under the feet, so the pivot height comes off before the search and goes back on
  // wherever a crowd position is written out.
  const Vector3 foot = pivot - Vector3(0, baseOffset, 0);
  const float pos[3] = {foot.x, foot.y, foot.z};
  // Off the mesh means farther than this from it: a pivot a little above or beside the mesh
  // (spawn points, the edge kept clear of walls) still counts.
  const float ext[3] = {radius * 2 + 0.1f, height * 0.5f, radius * 2 + 0.1f};
  dtPolyRef ref = 0;
  const dtNavMeshQuery* q = crowd->getNavMeshQuery();
  // Bit 0 of areaMask stands for area 0: AllAreas (-1) has it set and picks filter 0, a mask of 2
  // picks filter 1. The search can succeed and still find nothing, which shows only as a zero ref.
  if (dtStatusFailed(
          q->findNearestPoly(pos, ext, crowd->getFilter((areaMask & 1) ? 0 : 1), &ref, onMesh)) ||
      !ref)
    return false;
  // With radius 0.5 and height 2 the box reaches 1.1 sideways and 1.0 up or down.
  return WithinBox(pos, onMesh, ext);
}

// Takes a new slot at the mesh point nearest to pivot. Call it only without a slot, since the
// index is overwritten and the old crowd agent would stay behind.
bool NavMeshAgent::Place(Vector3 pivot) {
  float nearest[3];
  if (!FindPlacement(pivot, nearest)) {
    // Remembers the spot so that SyncFromTransform does not search again each frame while the
    // object stands still off the mesh.
    run_.lastTried = pivot;
    run_.triedOff = true;
    return false;
  }
  dtCrowd* crowd = run_.system->crowd();
  const int filter = (areaMask & 1) ? 0 : 1;
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  p.maxSpeed = speed;
  p.collisionQueryRange = radius * kCollisionQueryRadii;
  p.pathOptimizationRange = radius * 30;
  p.separationWeight = 2;
  // The avoidance flag is left out here; PreStep sets or clears it from obstacleAvoidanceType.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                  DT_CROWD_OPTIMIZE_TOPO;
  p.queryFilterType = static_cast<unsigned char>(filter);
  p.userData = this;
  const int idx = crowd->addAgent(nearest, &p);
  if (idx < 0) {
    run_.system->WarnCrowdFull();
    return false;  // tried again each frame, for a place may come free
  }
  run_.index = idx;
  run_.triedOff = false;
  // Records the pivot, not the snapped point, because the transform has not been touched: the next
  // sync then sees no outside move.
  run_.lastWritten = pivot;
  run_.synced = true;
  return true;
}

// Gives up the slot but leaves hasDestination and destination alone, which is what lets a rejoin
// carry on with the same order.
void NavMeshAgent::Leave() {
  if (run_.index >= 0 && run_.system && run_.system->crowd())
    run_.system->crowd()->removeAgent(run_.index);
  run_.index = -1;
  run_.synced = false;
}

void NavMeshAgent::Bind() {
  // Forgets the last failed spot, so a place refused before is tried afresh.
  run_.triedOff = false;
  if (run_.index >= 0 || !transform()) return;
  if (Place(transform()->position()) && run_.hasDestination) RequestTarget();
}

void NavMeshAgent::Unbind() {
  Leave();
  run_.hadPath = false;
}

// Needs a slot, since Agent() is read without a null test; each caller has just placed the agent
// or checked the index. The target snaps to the mesh within 4 units on each axis: one 3 above the
// floor resolves, one 5 above it fails.
bool NavMeshAgent::RequestTarget() {
  dtCrowd* crowd = run_.system->crowd();
  const float target[3] = {run_.destination.x, run_.destination.y, run_.destination.z};
  const float ext[3] = {kDestinationSearch, kDestinationSearch, kDestinationSearch};
  dtPolyRef ref = 0;
  float nearest[3];
  const dtNavMeshQuery* q = crowd->getNavMeshQuery();
  if (dtStatusFailed(q->findNearestPoly(
          target, ext, crowd->getFilter(Agent()->params.queryFilterType), &ref, nearest)) ||
      !ref || !WithinBox(target, nearest, ext))
    return false;
  if (!crowd->requestMoveTarget(run_.index, ref, nearest)) return false;
  // From here on destination() reports the snapped point, and a rejoin asks for that point again.
  run_.destination = V(nearest);
  return true;
}

// A transform moved by someone else takes the agent along; one that was off the mesh is
// tried again once it has moved.
void NavMeshAgent::SyncFromTransform() {
  EnsureRegistered();
  if (!run_.system || !run_.system->crowd() || !updatePosition || !transform()) return;
  const Vector3 pos = transform()->position();
  if (run_.index < 0) {
    if (run_.triedOff && pos == run_.lastTried) return;
    if (Place(pos) && run_.hasDestination) RequestTarget();
    return;
  }
  // The squared limit is a distance of 0.0001, enough to ignore rounding in the transform.
  if (run_.synced && (pos - run_.lastWritten).sqrMagnitude() <= 1e-8f) return;
  // PostStep clears synced while updatePosition is off. Once it is on again, the first sync only
  // notes where the object is, so the gap to the agent is not taken for an outside move and
  // PostStep brings the object back to the agent.
  if (!run_.synced) {
    run_.lastWritten = pos;
    run_.synced = true;
    return;
  }
  // The agent is removed and added anew at the new spot. Its old path goes with the slot, so
  // hadPath must fall too.
  Leave();
  run_.hadPath = false;
  if (Place(pos) && run_.hasDestination) RequestTarget();
}

// [SECTION] Orders

bool NavMeshAgent::SetDestination(Vector3 target) {
  // Takes up a transform moved earlier in the same frame, so the order starts from where the
  // object now is.
  SyncFromTransform();
  if (run_.index < 0) return false;
  const Vector3 previous = run_.destination;
  const bool had = run_.hasDestination;
  run_.destination = target;
  if (!RequestTarget()) {
    // A refused target leaves the earlier order standing, so its destination has to be put back.
    run_.destination = previous;
    return false;
  }
  // When one order replaces another hadPath stays set, so hasPath and remainingDistance go on
  // answering from the old path until the new one is found. A first order has no such path to fall
  // back on.
  if (!had) run_.hadPath = false;
  run_.hasDestination = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  if (run_.index >= 0) run_.system->crowd()->resetMoveTarget(run_.index);
  run_.hasDestination = false;
  run_.hadPath = false;
}

bool NavMeshAgent::Warp(Vector3 position) {
  EnsureRegistered();
  float nearest[3];
  // Tested before Leave, so a position off the mesh costs the agent neither its slot nor its path.
  if (!FindPlacement(position, nearest)) return false;
  Leave();
  if (!Place(position)) return false;
  run_.hasDestination = false;
  run_.hadPath = false;
  const dtCrowdAgent* a = Agent();
  if (updatePosition && transform()) {
    // The object lands on the mesh point found, which may differ from the position asked for by up
    // to the search box.
    transform()->SetPosition(V(a->npos) + Vector3(0, baseOffset, 0));
    run_.lastWritten = transform()->position();
  }
  return true;
}

// [SECTION] State

bool NavMeshAgent::isOnNavMesh() {
  SyncFromTransform();
  return run_.index >= 0;
}

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* a = Agent();
  if (!a || !run_.hasDestination) return false;
  if (a->targetState == DT_CROWDAGENT_TARGET_VALID) return true;
  return Pending(a->targetState) && run_.hadPath;
}

bool NavMeshAgent::pathPending() const {
  const dtCrowdAgent* a = Agent();
  return a && run_.hasDestination && Pending(a->targetState);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  const dtCrowdAgent* a = Agent();
  if (!a || !run_.hasDestination || a->targetState == DT_CROWDAGENT_TARGET_FAILED)
    return NavMeshPathStatus::PathInvalid;
  return a->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// Infinity here means only that the end is not yet among the few corners the crowd keeps, not that
// it cannot be reached.
float NavMeshAgent::CornerDistance() const {
  const dtCrowdAgent* a = Agent();
  if (!a || a->ncorners == 0 || !(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END))
    return Mathf::Infinity;
  return CornerSum(*a);
}

// Adds the legs in order: from (0,0,0) through corners (3,0,0) and (3,0,4) it gives 3 + 4 = 7.
float NavMeshAgent::CornerSum(const dtCrowdAgent& a) {
  float d = 0;
  Vector3 at = V(a.npos);
  for (int i = 0; i < a.ncorners; ++i) {
    const Vector3 c = V(a.cornerVerts + i * 3);
    d += Vector3::Distance(at, c);
    at = c;
  }
  return d;
}

bool NavMeshAgent::RemainingAtMost(float distance) const {
  const dtCrowdAgent* a = Agent();
  // The path goes through these corners and on: past them it is longer still.
  if (a && run_.hasDestination && a->ncorners > 0 &&
      !(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) && CornerSum(*a) > distance)
    return false;
  return remainingDistance() <= distance;
}

float NavMeshAgent::remainingDistance() const {
  const dtCrowdAgent* a = Agent();
  if (!a) return Mathf::Infinity;
  if (!run_.hasDestination) return 0;
  if (a->targetState == DT_CROWDAGENT_TARGET_FAILED) return Mathf::Infinity;
  if (Pending(a->targetState) && !run_.hadPath) return Mathf::Infinity;
  // Without corners the straight line to the corridor's end stands in for the path length.
  if (a->ncorners == 0) return Vector3::Distance(V(a->npos), V(a->corridor.getTarget()));
  const float near = CornerDistance();
  if (near != Mathf::Infinity) return near;
  // The end lies beyond the corners the crowd keeps: walk the whole corridor.
  float pts[kMaxStraightPath * 3];
  int n = 0;
  const dtNavMeshQuery* q = run_.system->crowd()->getNavMeshQuery();
  if (dtStatusFailed(q->findStraightPath(a->npos, a->corridor.getTarget(), a->corridor.getPath(),
                                         a->corridor.getPathCount(), pts, nullptr, nullptr, &n,
                                         kMaxStraightPath)))
    return Mathf::Infinity;
  float d = 0;
  Vector3 at = V(a->npos);
  for (int i = 0; i < n; ++i) {
    // The first point returned is the start itself, so the first leg adds about nothing.
    d += Vector3::Distance(at, V(pts + i * 3));
    at = V(pts + i * 3);
  }
  return d;
}

Vector3 NavMeshAgent::destination() const {
  if (run_.hasDestination) return run_.destination;
  return transform() ? transform()->position() : Vector3::zero;
}

Vector3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* a = Agent();
  return a ? V(a->vel) : Vector3::zero;
}

Vector3 NavMeshAgent::desiredVelocity() const {
  const dtCrowdAgent* a = Agent();
  return a ? V(a->nvel) : Vector3::zero;
}

Vector3 NavMeshAgent::nextPosition() const {
  const dtCrowdAgent* a = Agent();
  if (!a) return transform() ? transform()->position() : Vector3::zero;
  return V(a->npos) + Vector3(0, baseOffset, 0);
}

Vector3 NavMeshAgent::steeringTarget() const {
  const dtCrowdAgent* a = Agent();
  if (!a || a->ncorners == 0) return nextPosition();
  // A corner lies on the mesh and carries no baseOffset, while the fallback above includes it.
  return V(a->cornerVerts);
}

// [SECTION] Frames

void NavMeshAgent::PreStep() {
  SyncFromTransform();
  const dtCrowdAgent* a = Agent();
  if (!a) return;
  // Starts from the agent's present parameters, so userData and the flags not handled below are
  // kept.
  dtCrowdAgentParams p = a->params;
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  p.collisionQueryRange = radius * kCollisionQueryRadii;
  p.pathOptimizationRange = radius * 30;
  // Uses CornerDistance rather than remainingDistance, so no full path is walked each frame; an
  // end still out of sight gives infinity and cannot count as arrived. A stoppingDistance of 0
  // turns the test off.
  const bool arrived = stoppingDistance > 0 && a->targetState == DT_CROWDAGENT_TARGET_VALID &&
                       CornerDistance() <= stoppingDistance;
  // Zero top speed brakes the agent while its target stays set, so it walks on once isStopped is
  // cleared.
  p.maxSpeed = isStopped || arrived ? 0.0f : speed;
  // A halted agent has no speed to share out: avoidance would sample velocities of length 0.
  const int quality = p.maxSpeed > 0 ? static_cast<int>(obstacleAvoidanceType) : 0;
  if (quality > 0) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // The enum keeps 0 for no avoidance while the crowd's presets count from 0: GoodQuality, 3,
    // becomes preset 2.
    p.obstacleAvoidanceType = static_cast<unsigned char>(quality - 1);
  } else {
    p.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
  }
  p.queryFilterType = (areaMask & 1) ? 0 : 1;
  run_.system->crowd()->updateAgentParameters(run_.index, &p);
}

void NavMeshAgent::Coast(float dt) {
  const dtCrowdAgent* a = Agent();
  if (!a || !transform() || !updatePosition || dt <= 0) return;
  // Moves the object only, not the crowd agent: at velocity 3.5 and dt 0.02 it goes 0.07 further,
  // and the next PostStep sets it to the crowd's own position. lastWritten has to follow, or the
  // next sync would take this for an outside move and rejoin the crowd.
  transform()->SetPosition(transform()->position() + V(a->vel) * dt);
  run_.lastWritten = transform()->position();
  TurnTowardsHeading(*a, dt);
}

void NavMeshAgent::TurnTowardsHeading(const dtCrowdAgent& a, float dt) {
  if (!updateRotation) return;
  // The vertical part is dropped so that slopes do not tilt the object.
  const Vector3 heading(a.vel[0], 0, a.vel[2]);
  // Below a speed of 0.01 the direction is mostly noise, and a zero vector has none, so the
  // rotation is left as it is.
  if (heading.sqrMagnitude() < 1e-4f) return;
  const Quaternion want = Quaternion::LookRotation(heading.normalized());
  transform()->SetRotation(
      Quaternion::RotateTowards(transform()->rotation(), want, angularSpeed * dt));
}

void NavMeshAgent::PostStep(float dt) {
  const dtCrowdAgent* a = Agent();
  if (!a || !transform()) return;
  // Noted before the updatePosition test, so path queries also work for agents that do not drive
  // their transform.
  if (a->targetState == DT_CROWDAGENT_TARGET_VALID) run_.hadPath = true;
  if (!updatePosition) {
    run_.synced = false;
    return;
  }
  const Vector3 pos = V(a->npos) + Vector3(0, baseOffset, 0);
  transform()->SetPosition(pos);
  // Read back rather than copied from pos, so a value changed slightly by the transform is not
  // mistaken for an outside move.
  run_.lastWritten = transform()->position();
  run_.synced = true;
  TurnTowardsHeading(*a, dt);
}

void NavMeshAgent::Reflect(Reflector<NavMeshAgent>& r) {
  r.Op("Stop", &NavMeshAgent::Stop)
      .Op("Resume", &NavMeshAgent::Resume)
      .Op("ResetPath", &NavMeshAgent::ResetPath)
      .Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Computed("isOnNavMesh", [](const NavMeshAgent& a) { return Value::Bool(a.run_.index >= 0); })
      .Computed("hasPath", [](const NavMeshAgent& a) { return Value::Bool(a.hasPath()); })
      .Computed("pathPending", [](const NavMeshAgent& a) { return Value::Bool(a.pathPending()); })
      .Computed("remainingDistance",
                [](const NavMeshAgent& a) { return Value::Float(a.remainingDistance()); });
}

}  // namespace engine
