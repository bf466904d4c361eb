// AI: drives one computer-controlled soldier on foot, an ally (faction 1) or an enemy of the
// player, on the soldier's root beside its navigation agent and the first-person kit's NPC
// attack and damage components; its body model (a child, or the root) carries the animator.
// It finds the player through the camera rig on the main camera and other soldiers through
// the kit's registry on "NPC Manager". Everything it does runs in timed routines: one main
// routine at a time (StandWatch, Patrol or AttackTarget, ticking every 0.3 s) and two for its
// whole life (footsteps and the body's yaw). It sees with one ray per tick, hears gunfire,
// turns on whoever hurts it, follows, stays and moves on the player's orders. Fields keep
// their declared order; "not used" ones are kept for the scenes that set them.
// Leans on the kit's NPC side (kits/fps), the camera rig and engine navigation and animation.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "kits/fps/fps_walker.h"
#include "kits/fps/fps_weapon.h"
#include "kits/fps/npc_attack.h"
#include "kits/fps/npc_brain.h"
#include "kits/fps/npc_damage.h"
#include "kits/fps/npc_registry.h"
#include "kits/fps/npc_spawner.h"
#include "kits/fps/waypoint_group.h"
#include "kits/fps/weapon_switcher.h"

namespace outpost {

using AudioClips = std::vector<std::shared_ptr<engine::AudioClip>>;

class AI : public kits::fps::NPCBrain {
  OUTPOST_COMPONENT(AI, kits::fps::NPCBrain)

 public:
  // [SECTION] Fields, in declaration order
  bool spawned = false;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::Transform> playerTransform;
  engine::Ref<engine::GameObject> NPCMgrObj;
  engine::Ref<engine::GameObject> weaponObj;  // not used
  engine::Ref<kits::fps::FPSWalker> FPSWalker;
  engine::Ref<kits::fps::NPCAttack> AttackComponent;
  engine::Ref<kits::fps::WeaponSwitcher> WeaponSwitcherComponent;
  engine::Ref<kits::fps::FPSWeapon> CurrentWeaponComponent;
  engine::Ref<kits::fps::NPCDamage> TargetDamageComponent;  // not used
  engine::Ref<kits::fps::NPCDamage> DamageComponent;
  engine::Ref<kits::fps::NPCSpawner> SpawnerComponent;
  engine::Ref<kits::fps::NPCRegistry> RegistryComponent;
  engine::Ref<AI> TargetAIComponent;
  engine::Ref<engine::NavMeshAgent> agent;
  std::vector<engine::Ref<engine::Collider>> colliders;
  bool collisionState = false;
  engine::Ref<engine::Component> AnimationComponent;  // not used
  engine::Ref<engine::Animator> AnimatorComponent;
  float animSpeed = 0;                // not used
  bool recycleNpcObjOnDeath = false;  // not used
  engine::Ref<engine::Transform> objectWithAnims;
  float randomSpawnChance = 1;
  float runSpeed = 6;
  float walkSpeed = 1;
  float walkAnimSpeed = 1;  // not used
  float runAnimSpeed = 1;   // not used
  float speedAmt = 1;
  float lastRunTime = 0;
  float idleYaw = 0;
  float movingYaw = 0;
  float yawAmt = 0;
  int factionNum = 1;
  bool ignoreFriendlyFire = false;
  bool playerAttacked = false;
  float attackedTime = 0;
  engine::Ref<engine::Transform> myTransform;
  engine::Vector3 upVec;
  bool huntPlayer = false;
  bool patrolOnce = false;
  bool walkOnPatrol = true;
  engine::Ref<engine::Transform> curWayPoint;
  engine::Ref<kits::fps::WaypointGroup> waypointGroup;
  int firstWaypoint = 1;
  bool standWatch = false;
  bool followPlayer = false;
  bool followOnUse = false;
  bool leadPlayer = false;
  bool orderedMove = false;
  bool playerFollow = false;  // not used
  bool animInit = false;
  bool animInitialized = false;
  float commandedTime = 0;
  float talkedTime = 0;
  bool countBackwards = false;
  float pickNextDestDist = 2.5f;
  engine::Vector3 startPosition;
  float spawnTime = 0;
  float vocalVol = 0.7f;
  std::shared_ptr<engine::AudioClip> stayFx1;
  std::shared_ptr<engine::AudioClip> stayFx2;
  std::shared_ptr<engine::AudioClip> followFx1;
  std::shared_ptr<engine::AudioClip> followFx2;
  std::shared_ptr<engine::AudioClip> moveToFx1;
  std::shared_ptr<engine::AudioClip> moveToFx2;
  std::shared_ptr<engine::AudioClip> jokeFx;
  std::shared_ptr<engine::AudioClip> jokeFx2;
  int jokeActivate = 33;
  float jokePlaying = 0;
  int jokeCount = 0;
  AudioClips tauntSnds;
  bool cancelAttackTaunt = false;
  float lastTauntTime = 0;
  float tauntDelay = 2;
  float tauntChance = 0.5f;
  float tauntVol = 0.7f;
  AudioClips alertSnds;
  float alertVol = 0.7f;
  bool alertTaunt = false;
  engine::Ref<engine::AudioSource> vocalFx;
  engine::Ref<engine::AudioSource> footstepsFx;
  AudioClips footSteps;
  float footStepVol = 0.5f;
  float walkStepTime = 1;
  float runStepTime = 1;
  float stepInterval = 0;
  float stepTime = 0;  // not used
  float shootRange = 15;
  float attackRange = 30;
  float listenRange = 30;
  float shotDuration = 0;
  float shootAnimSpeed = 1;  // not used
  float attackRangeAmt = 30;
  float sneakRangeMod = 0.4f;
  float shootAngle = 3;
  float delayShootTime = 0.35f;
  float randShotDelay = 0.75f;  // not used: the shot pause spans a fixed 0.75 s
  float eyeHeight = 0.4f;
  bool drawDebugGizmos = false;
  engine::Ref<engine::Transform> target;
  bool targetVisible = false;
  float lastVisibleTime = 0;  // not used
  engine::Vector3 targetPos;
  float targetRadius = 0;  // not used
  float attackTime = -16;
  bool attackFinished = true;
  bool turning = false;
  bool cancelRotate = false;
  bool followed = false;
  float targetDistance = 0;
  engine::Vector3 targetDirection;
  std::vector<engine::RaycastHit> hits;
  bool sightBlocked = false;
  bool playerIsBehind = false;
  float targetEyeHeight = 0;
  bool pursueTarget = false;
  engine::Vector3 lastVisibleTargetPosition;
  float timeout = 0;
  bool heardPlayer = false;
  bool heardTarget = false;
  bool damaged = false;
  bool damagedState = false;  // not used
  float lastDamageTime = 0;   // not used
  int searchMask = 0;
  engine::RaycastHit attackHit;

  // [SECTION] Start-up (ai.cpp)
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void SpawnNPC() override;
  void InitializeAnim();
  void ChangeFaction(int factionChange);

  // [SECTION] Perception (ai_perception.cpp)
  // The watch and patrol routines' step 1 to 4: true when the soldier should engage.
  bool Perceive();
  // Their step 5: the registry's closest-target query from here.
  void QueryClosestTarget();
  void CanSeeTarget();
  void SearchTarget(const engine::Vector3& position);
  // Travel towards a target's position that stops short of it (see ai_perception.cpp).
  void CloseIn(const engine::Vector3& position);

  // [SECTION] Behaviour routines (ai_routines.cpp, ai_attack.cpp)
  engine::Coroutine StandWatch();
  engine::Coroutine Patrol();
  engine::Coroutine AttackTarget();
  engine::Coroutine Shoot();
  engine::Coroutine RotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer,
                                  bool attacking);
  engine::Coroutine UpdateModelYaw();
  engine::Coroutine PlayFootSteps();
  void TravelToPoint(const engine::Vector3& position);
  void SetSpeed(float speed);
  engine::Transform* PickNextWaypoint(engine::Transform* currentWaypoint, int curWaypointNumber);

  // [SECTION] Commands (ai_commands.cpp)
  void CommandNPC();
  void GoToPosition(const engine::Vector3& position, bool runToPos) override;

  // [SECTION] What the kit's NPC side reads and writes (ai.cpp)
  int Faction() const override { return factionNum; }
  float EyeHeight() const override { return eyeHeight; }
  bool HuntsPlayer() const override { return huntPlayer; }
  bool HeardPlayer() const override { return heardPlayer; }
  float SneakRangeMod() const override { return sneakRangeMod; }
  bool LeadsPlayer() const override { return leadPlayer; }
  bool FollowsPlayer() const override { return followPlayer; }
  bool OrderedMove() const override { return orderedMove; }
  bool FollowsOnUse() const override { return followOnUse; }
  float ArrivalRadius() const override { return pickNextDestDist; }
  engine::GameObject* PlayerObject() const override { return playerObj.get(); }
  void SetTarget(engine::Transform* t, kits::fps::NPCBrain* brain, float eyeHeight) override;
  void SetLastVisibleTargetPosition(const engine::Vector3& p) override {
    lastVisibleTargetPosition = p;
  }
  engine::Vector3 EyePosition() const override;
  engine::Vector3 AimPoint() const override { return lastVisibleTargetPosition; }
  bool TargetAlive() const override;
  engine::GameObject* TargetObject() const override;
  bool Engaged() const override;
  bool IgnoresFriendlyFire() const override { return ignoreFriendlyFire; }
  bool Damaged() const override { return damaged; }
  void SetDamaged(bool on) override { damaged = on; }
  void SetAttackedTime(float now) override { attackedTime = now; }
  void SetPlayerAttacked() override { playerAttacked = true; }
  engine::AudioSource* VoiceSource() const override { return vocalFx.get(); }
  engine::Animator* BodyAnimator() const override { return AnimatorComponent.get(); }
  kits::fps::NPCRegistry* Registry() const override { return RegistryComponent.get(); }
  kits::fps::NPCSpawner* Spawner() const override { return SpawnerComponent.get(); }
  void SetFollowPlayer(bool on) override { followPlayer = on; }
  bool Followed() const override { return followed; }
  void SetFollowed(bool on) override { followed = on; }
  void SetCancelRotate(bool on) override { cancelRotate = on; }
  void TurnTowards(const engine::Vector3& position) override;
  std::shared_ptr<engine::AudioClip> MoveToLine(int variant) const override {
    return variant == 2 ? moveToFx2 : moveToFx1;
  }
  void Command() override { CommandNPC(); }
  void PrepareSpawn(kits::fps::NPCSpawner* spawner, bool hunt, kits::fps::WaypointGroup* route,
                    int first) override;

  static void Reflect(engine::Reflector<AI>& r);

 private:
  // Shared pieces of the routines (ai_routines.cpp).
  void AnimInitToggle() { InitializeAnim(); }
  void StopInPlace();
  void FollowStep();
  void SetAnimState(int state);
  void VoiceLine(const AudioClips& clips, float volume);
  void Say(const std::shared_ptr<engine::AudioClip>& clip);
  void WatchMove();
  bool ArrivedAt(const engine::Vector3& p) const;
  // Steps 9 and 10 of an attack tick (ai_attack.cpp).
  enum class AttackNext { Tick, Shoot, GiveUp };
  AttackNext AttackStep(float distance);
  // Perception pieces (ai_perception.cpp).
  bool TargetIsPlayer() const;
  bool TargetIsLean() const;
  engine::Transform* LeanTransform() const;
  engine::CapsuleCollider* PlayerCapsule() const;
  float PlayerAimHeight() const;
  void TargetPlayer();
  bool ListenAndTrackLean(float now);  // true when the player was just heard
  bool SightBlocked(const engine::Vector3& eye);
  void LinkPlayer();  // the player, its movement and weapons, through the camera rig
};

}  // namespace outpost
