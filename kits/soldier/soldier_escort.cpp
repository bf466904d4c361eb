/*
 * Moves an ally that has stopped by the player out of the way. Update runs a timed check through
 * its guards, picks a point on the navigation mesh to one side and starts StepAside, a coroutine
 * that holds the brain, drives the agent there and lets the brain go. The stepping flag ties them
 * together: it bars a second move and tells OnDisable whether there is a hold to undo.
 */
#include "kits/soldier/soldier_escort.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/gameobject.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "kits/fps/npc_brain.h"
#include "kits/fps/npc_damage.h"

namespace kits {

OUTPOST_REGISTER(SoldierEscort);

using engine::Vector3;

namespace {

float Now() { return engine::Time::timeSinceLevelLoad(); }
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

void SoldierEscort::Reflect(engine::Reflector<SoldierEscort>& r) {
  r.Field("interval", &SoldierEscort::interval)
      .Field("lineAngle", &SoldierEscort::lineAngle)
      .Field("lineRange", &SoldierEscort::lineRange)
      .Field("sideOffset", &SoldierEscort::sideOffset)
      .Field("personalSpace", &SoldierEscort::personalSpace)
      .Field("runSpeed", &SoldierEscort::runSpeed)
      .Field("maxMoveTime", &SoldierEscort::maxMoveTime)
      .Field("stepping", &SoldierEscort::stepping)
      .Field("stepsAside", &SoldierEscort::stepsAside);
}

bool SoldierEscort::InLine(const Vector3& player, const Vector3& forward,
                           const Vector3& feet) const {
  const Vector3 to = Flat(feet - player);
  const float d = to.magnitude();
  // Under 0.5 m the direction is too short to judge; the crowding test in Update covers that case.
  // Height is ignored: at 10 m, 15 degrees reaches about 2.7 m to either side.
  if (d < 0.5f || d > lineRange) return false;
  return Vector3::Angle(Flat(forward), to) < lineAngle;
}

void SoldierEscort::Update() {
  const float now = Now();
  if (stepping || now < nextCheck_) return;
  nextCheck_ = now + interval;
  auto* brain = GetComponent<fps::NPCBrain>();
  auto* agent = GetComponent<engine::NavMeshAgent>();
  // A brain already held is left alone, since StepAside would end by releasing a hold it did not
  // take.
  if (!brain || !brain->enabled() || !agent || !agent->enabled() || brain->HeldForCover()) return;
  if (!brain->FollowsPlayer() || brain->OrderedMove()) return;
  engine::GameObject* player = brain->PlayerObject();
  if (!player || !player->activeInHierarchy()) return;
  const engine::Transform* p = player->transform();
  const Vector3 me = transform()->position();
  // Only once it has stopped by the player: one still on its way is sent on by its brain.
  if (agent->velocity().magnitude() > 0.2f ||
      Vector3::Distance(Flat(me), Flat(p->position())) > brain->ArrivalRadius() + 1)
    return;
  const bool crowded = Vector3::Distance(Flat(me), Flat(p->position())) < personalSpace;
  if (!crowded && !InLine(p->position(), p->forward(), me)) return;
  const Vector3 right = Flat(p->right()).normalized();
  // An ally 1 m to the left gives -1 and so a point sideOffset to the left; dead ahead counts as
  // right.
  const float side = Vector3::Dot(me - p->position(), right) >= 0 ? 1.0f : -1.0f;
  engine::NavMeshHit hit;
  if (!engine::NavMesh::SamplePosition(p->position() + right * (side * sideOffset), hit, 2.0f,
                                       engine::NavMesh::AllAreas))
    return;
  StartCoroutine(StepAside(hit.position));
}

void SoldierEscort::OnDisable() {
  // Its routine ends with it: the brain must not stay held.
  if (!stepping) return;
  // Reached only with a move under way, so a hold taken by the cover routine is not released here.
  stepping = false;
  if (auto* brain = GetComponent<fps::NPCBrain>()) brain->HoldForCover(false);
}

void SoldierEscort::SetRunning(bool on) {
  auto* brain = GetComponent<fps::NPCBrain>();
  engine::Animator* a = brain ? brain->BodyAnimator() : nullptr;
  if (a && !stateParameter.empty() && a->HasParameter(stateParameter))
    a->SetInteger(stateParameter, on ? 2 : 0);
}

engine::Coroutine SoldierEscort::StepAside(Vector3 point) {
  // Brain and agent go unchecked because Update tested both; health may be missing and then counts
  // as alive.
  auto* brain = GetComponent<fps::NPCBrain>();
  auto* agent = GetComponent<engine::NavMeshAgent>();
  auto* health = GetComponent<fps::NPCDamage>();
  auto alive = [&] { return !health || !health->dead; };
  brain->HoldForCover(true);
  stepping = true;
  ++stepsAside;
  agent->SetDestination(point);
  agent->Resume();
  agent->speed = runSpeed;
  SetRunning(true);
  // At 4.5 m/s it covers 0.45 m between polls, so heading for the point it cannot cross the 0.6 m
  // arrival circle unnoticed.
  const float started = Now();
  while (alive() && Now() < started + maxMoveTime &&
         Vector3::Distance(Flat(transform()->position()), Flat(point)) > 0.6f)
    co_await engine::WaitForSeconds{0.1f};
  if (!alive()) co_return;
  agent->Stop();
  SetRunning(false);
  stepping = false;
  brain->HoldForCover(false);
}

}  // namespace kits
