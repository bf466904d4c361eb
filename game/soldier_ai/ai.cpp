// AI: start-up (enable and start handlers, SpawnNPC), faction, the one-shot anim toggle, the
// kit-facing accessors and the fields by name.
#include "game/soldier_ai/ai.h"

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/camera/camera_control.h"
#include "game/soldier_ai/ai_internal.h"
#include "kits/fps/fps_walker.h"
#include "kits/fps/npc_ray.h"
#include "kits/fps/weapon_switcher.h"

namespace outpost {

using ai_detail::Now;

using engine::GameObject;
using engine::Vector3;

namespace {

// Voices and footsteps: fully positioned, heard within 10 m, no Doppler.
engine::AudioSource* AddVoice(GameObject* go, engine::AudioSource* existing, float volume) {
  // Reusing the existing source keeps repeated enables from piling up audio components.
  engine::AudioSource* s = existing ? existing : go->AddComponent<engine::AudioSource>();
  s->playOnAwake = false;
  s->spatialBlend = 1;
  s->volume = volume;
  s->pitch = 1;
  s->dopplerLevel = 0;
  s->bypassEffects = s->bypassListenerEffects = s->bypassReverbZones = true;
  s->maxDistance = 10;
  s->rolloffMode = engine::AudioRolloffMode::Linear;
  return s;
}

// Null when there is no main camera or it carries no CameraControl; LinkPlayer copes with both.
CameraControl* Rig() {
  engine::Camera* main = engine::Camera::main();
  return main ? main->GetComponent<CameraControl>() : nullptr;
}

}  // namespace

// Takes the player from the camera rig, but keeps a playerObj set earlier when the rig has none.
// The links derived from it are worked out afresh each time and become null when their source is
// absent, so users of them must check.
void AI::LinkPlayer() {
  CameraControl* rig = Rig();
  if (rig && rig->playerObj) playerObj = rig->playerObj;
  playerTransform = playerObj ? playerObj->transform() : nullptr;
  GameObject* weapons = rig ? rig->weaponObj.get() : nullptr;
  WeaponSwitcherComponent =
      weapons ? weapons->GetComponentInChildren<kits::fps::WeaponSwitcher>(true) : nullptr;
  FPSWalker = playerObj ? playerObj->GetComponent<kits::fps::FPSWalker>() : nullptr;
}

void AI::OnEnable() {
  myTransform = transform();
  upVec = Vector3::up;
  startPosition = transform()->position();
  attackedTime = -16;
  timeout = 0;
  if (jokeFx) jokePlaying = -2 * jokeFx->length();
  collisionState = false;
  // The two sources are made once and set up again at every enable.
  footstepsFx = AddVoice(gameObject(), footstepsFx.get(), footStepVol);
  vocalFx = AddVoice(gameObject(), vocalFx.get(), vocalVol);
  searchMask = kits::fps::kNpcSightMask;
  // Without a separate model the soldier's own transform stands in, and SpawnNPC then skips the
  // model yaw routine.
  if (!objectWithAnims) objectWithAnims = transform();
  AnimatorComponent = objectWithAnims->GetComponent<engine::Animator>();
  LinkPlayer();
  AttackComponent = GetComponent<kits::fps::NPCAttack>();
  DamageComponent = GetComponent<kits::fps::NPCDamage>();
  agent = GetComponent<engine::NavMeshAgent>();
  if (agent) {
    agent->speed = runSpeed;
    agent->acceleration = 60;
  }
  // Emptied first because enabling can happen again. Colliders that are disabled at this moment
  // are left out of the list.
  colliders.clear();
  for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>())
    if (c->enabled()) colliders.emplace_back(c);
  // Copied before the SpawnNPC call below, which raises attackRange for a hunter.
  attackRangeAmt = attackRange;
  SetAnimState(0);
  // A soldier marked by PrepareSpawn is not set going here; it needs its own call to SpawnNPC.
  if (!spawned) SpawnNPC();
}

void AI::Start() {
  // The spawn-chance draw comes before registering, so a soldier removed by it is never in the
  // registry's list for others to find.
  const float r = engine::Random::value();
  // The chance is clamped to 0..1 and a draw equal to it keeps the soldier: at 0.25 a draw of 0.6
  // removes it and 0.1 keeps it.
  if (r > engine::Mathf::Clamp01(randomSpawnChance)) {
    engine::Destroy(gameObject());
    return;
  }
  NPCMgrObj = GameObject::Find(kits::fps::NPCRegistry::kObjectName);
  RegistryComponent = NPCMgrObj ? NPCMgrObj->GetComponent<kits::fps::NPCRegistry>() : nullptr;
  if (RegistryComponent) RegistryComponent->Register(this);
  // A second try, for a player or walker that could not be found when the soldier was enabled.
  if (!playerObj || !FPSWalker) LinkPlayer();
}

void AI::OnDestroy() {
  // However the soldier goes, it leaves the lists that name it.
  if (RegistryComponent) RegistryComponent->Unregister(this);
  if (SpawnerComponent) SpawnerComponent->RemoveNPC(this);
}

// Starts the soldier afresh in one of three ways: hunting the player, standing watch or
// patrolling. It may be called again, since it first stops every routine of the previous run.
void AI::SpawnNPC() {
  StopAllCoroutines();
  // The stopped routines can no longer end their turn or shot.
  turning = cancelRotate = false;
  attackFinished = true;
  // Past this check the agent is on the mesh. Failing it leaves the soldier idle, as its old
  // routines are already stopped and no new ones start.
  if (!agent || !agent->isOnNavMesh()) {
    engine::Log::Write(
        "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
        "reposition NPC closer to navmesh.");
    return;
  }
  spawnTime = Now();
  StartCoroutine(PlayFootSteps());
  if (objectWithAnims.get() != myTransform.get()) StartCoroutine(UpdateModelYaw());
  if (huntPlayer) {
    factionNum = 2;
    // The registry is looked up in Start, so it may still be null here.
    if (RegistryComponent) RegistryComponent->Invalidate();
    target = playerTransform;
    targetEyeHeight = PlayerAimHeight();
    // Aims above the target's origin along its own up axis: an upright target at height 3 with an
    // aim height of 1.5 is remembered at 4.5.
    if (target) lastVisibleTargetPosition = target->position() + target->up() * targetEyeHeight;
    attackRange = 2048;
    StartCoroutine(AttackTarget());
    speedAmt = runSpeed;
    if (playerTransform) TravelToPoint(playerTransform->position());
    return;
  }
  // firstWaypoint counts from 1, so 1 asks the group for entry 0.
  engine::Transform* first = waypointGroup ? waypointGroup->At(firstWaypoint - 1) : nullptr;
  // A soldier without a usable first waypoint guards the place where it was enabled, even when
  // standWatch is off.
  if (standWatch || !first) {
    TravelToPoint(startPosition);
    StartCoroutine(StandWatch());
    return;
  }
  curWayPoint = first;
  speedAmt = runSpeed;
  // From here on the start position is the first waypoint, no longer the place where the soldier
  // was enabled.
  startPosition = first->position();
  TravelToPoint(startPosition);
  StartCoroutine(Patrol());
}

// The first call raises animInit and the next lowers it. animInitialized stays set, so later calls
// cannot raise it again.
void AI::InitializeAnim() {
  if (animInit || animInitialized) {
    animInit = false;
  } else {
    animInit = true;
    animInitialized = true;
  }
}

void AI::ChangeFaction(int factionChange) {
  factionNum = factionChange;
  // The target was chosen under the old faction, so it is dropped.
  target = nullptr;
  if (RegistryComponent) RegistryComponent->Invalidate();  // others' queries see it at once
}

// Target, brain and eye height are set together so that they describe the same soldier;
// TargetAlive relies on the brain matching the target.
void AI::SetTarget(engine::Transform* t, kits::fps::NPCBrain* brain, float eh) {
  target = t;
  TargetAIComponent = engine::ComponentCast<AI>(brain);
  targetEyeHeight = eh;
}

Vector3 AI::EyePosition() const {
  const engine::Transform* t = myTransform ? myTransform.get() : transform();
  return t->position() + upVec * eyeHeight;
}

// The player counts as alive for as long as it is the target. Another soldier must have an AI that
// is still enabled, so switching that component off is enough to count as dead.
bool AI::TargetAlive() const {
  if (!target) return false;
  if (TargetIsPlayer() || TargetIsLean()) return true;
  return TargetAIComponent && TargetAIComponent->enabled();
}

// One sign of the target is enough. timeout is a moment, not a duration: at 12 it keeps the
// soldier engaged until the clock reaches 12.
bool AI::Engaged() const {
  return target && (targetVisible || heardPlayer || heardTarget || timeout > Now());
}

GameObject* AI::TargetObject() const { return target ? target->gameObject() : nullptr; }

// Returns at once while the turn runs on as a coroutine, which a later SpawnNPC would cut short.
void AI::TurnTowards(const Vector3& position) {
  StartCoroutine(RotateTowards(position, 10, 2, false));
}

// Call it before the soldier is enabled, so that OnEnable sees spawned and leaves the start to
// SpawnNPC. A null route makes a soldier that does not hunt stand watch.
void AI::PrepareSpawn(kits::fps::NPCSpawner* spawner, bool hunt, kits::fps::WaypointGroup* route,
                      int first) {
  SpawnerComponent = spawner;
  // Only ever switches hunting on; passing false keeps a huntPlayer that was already set.
  if (hunt) huntPlayer = true;
  spawned = true;
  waypointGroup = route;
  firstWaypoint = first;
  standWatch = false;
  walkOnPatrol = false;
}

}  // namespace outpost
