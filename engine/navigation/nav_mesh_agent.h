// NavMeshAgent: a component that walks its object over the navigation mesh as a member of the
// world's crowd (DetourCrowd): paths, steering, avoidance of other agents. Settings are plain
// fields read every frame; the object's transform follows the agent after Update and
// routines, turning towards where it goes at angularSpeed. An agent enabled (or moved) farther
// than a small tolerance from the mesh is off it: isOnNavMesh is false and orders fail.
// Leans on navigation_system.h, nav_mesh.h and component.h.
#pragma once

#include "engine/core/component.h"
#include "engine/core/vector3.h"
#include "engine/navigation/nav_mesh.h"

struct dtCrowdAgent;

namespace engine {

class NavigationSystem;

enum class ObstacleAvoidanceType {
  NoObstacleAvoidance,
  LowQualityObstacleAvoidance,
  MedQualityObstacleAvoidance,
  GoodQualityObstacleAvoidance,
  HighQualityObstacleAvoidance,
};

class NavMeshAgent : public Component {
  OUTPOST_COMPONENT(NavMeshAgent, Component)

 public:
  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent&) = default;  // settings only: a copy joins the crowd anew
  ~NavMeshAgent() override;

  // [SECTION] Settings
  float speed = 3.5f;           // top speed, m/s
  float acceleration = 8.0f;    // m/s², also the braking
  float angularSpeed = 120.0f;  // degrees per second the object turns towards its heading
  float stoppingDistance = 0;   // the agent brakes to a halt this close to its destination
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0;        // height of the object's pivot above the mesh
  bool updatePosition = true;  // the transform follows the agent
  bool updateRotation = true;  // the transform turns towards the velocity
  bool isStopped = false;      // brakes and holds, keeping the path; Resume goes on
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::GoodQualityObstacleAvoidance;
  int areaMask = NavMesh::AllAreas;

  // [SECTION] Orders
  // False when the agent is off the mesh or no mesh lies near target.
  bool SetDestination(Vector3 target);
  void Stop() { isStopped = true; }
  void Resume() { isStopped = false; }
  void ResetPath();
  // Moves the agent (and its object) to position at once, dropping the path; false when
  // position is off the mesh (nothing changes then).
  bool Warp(Vector3 position);

  // [SECTION] State
  // Whether the agent stands on the mesh (it takes up a transform moved since it last looked).
  bool isOnNavMesh();
  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  // Along the path to the destination; infinity when unknown (off the mesh, first path not
  // found yet), 0 without a path.
  float remainingDistance() const;
  // remainingDistance() <= distance, answered without walking the whole path when the
  // corners the crowd keeps already reach farther.
  bool RemainingAtMost(float distance) const;
  Vector3 destination() const;  // the point on the mesh it heads for
  Vector3 velocity() const;
  Vector3 desiredVelocity() const;  // after avoidance, before acceleration limits
  Vector3 nextPosition() const;     // where the agent is, pivot height included
  Vector3 steeringTarget() const;   // the next corner of the path

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<NavMeshAgent>& r);

  // [SECTION] Used by the navigation system
  void Bind();    // joins the crowd at the object's position (when on the mesh)
  void Unbind();  // leaves the crowd, keeping the order to rejoin with
  void Detach();  // the system is going away
  void PreStep();
  void PostStep(float dt);
  // Between crowd steps: the object moves on at the agent's velocity for dt seconds.
  void Coast(float dt);
  int crowdIndex() const { return run_.index; }

 private:
  // Crowd membership belongs to one agent: copies start outside every crowd.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    NavigationSystem* system = nullptr;
    int index = -1;
    bool hasDestination = false;
    bool hadPath = false;  // a path was found for the current destination
    Vector3 destination;
    Vector3 lastWritten;  // transform position the agent last wrote or took
    bool synced = false;
    Vector3 lastTried;  // where placement last failed
    bool triedOff = false;
  };
  void EnsureRegistered();
  void SyncFromTransform();
  bool FindPlacement(Vector3 pivot, float* onMesh) const;
  bool Place(Vector3 pivot);
  void Leave();
  bool RequestTarget();
  float CornerDistance() const;  // infinity unless the path's end is among the corners
  static float CornerSum(const dtCrowdAgent& a);  // from the agent through its corners
  void TurnTowardsHeading(const dtCrowdAgent& a, float dt);
  const dtCrowdAgent* Agent() const;

  Runtime run_;
};

}  // namespace engine
