// SoldierCover: the tactical soldier kit's cover routine, on a soldier's root beside its brain,
// navigation agent and health. A hit (from an attacker it can place) sends it, at most once per
// coverDelay, to the far side of a nearby piece of scenery: the few colliders within
// searchRadius are tried, nearest first, for a point on the navigation mesh behind them whose
// crouched body the attacker's eyes cannot see and which a short path reaches. It runs there
// through its agent while its brain is held (no closing in, no firing), crouches for holdTime
// facing the threat, then stands and hands the fight back to its brain. Costs nothing between
// hits: one overlap query, a few rays and paths per hit that finds it ready.
// Leans on kits/fps (NPCBrain, NPCDamage), engine physics and navigation.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/vector3.h"
#include "kits/fps/interactions.h"

namespace kits {

class SoldierCover : public engine::Component {
  OUTPOST_COMPONENT(SoldierCover, engine::Component)

 public:
  // [SECTION] Scene-set
  float searchRadius = 14;  // scenery this near is tried as cover
  float maxPath = 22;       // longer runs are not worth it
  float runSpeed = 4.5f;
  float holdTime = 3;      // crouched behind cover (0.8 to 1.2 times this)
  float coverDelay = 6;    // after leaving cover, hits do not send it back for this long
  float maxRunTime = 7;    // a run that takes longer ends where it is
  float crouchEye = 1.0f;  // the crouched body's highest point the threat must not see
  std::string stateParameter = "AnimState";  // int on the body animator: 0 idle, 2 run
  std::string crouchParameter = "Crouch";    // bool on the body animator

  // [SECTION] Runtime
  bool seeking = false;  // on its way to cover
  bool inCover = false;  // crouched there
  engine::Vector3 coverPoint;
  int coversTaken = 0;
  float readyAt = 0;  // scene time from which a hit sends it to cover again

  // A hit on this soldier (its health calls it while it lives).
  void OnHit(const fps::DamageInfo& hit);
  // The cover point from a threat whose eyes are at threatEye, or false when none is near.
  bool FindCover(const engine::Vector3& threatEye, engine::Vector3& point) const;
  // Whether a crouched body at feet is out of sight of eyes at threatEye.
  bool Hidden(const engine::Vector3& threatEye, const engine::Vector3& feet) const;

  static void Reflect(engine::Reflector<SoldierCover>& r);

 private:
  engine::Coroutine TakeCover(engine::Vector3 point, engine::Vector3 threatEye);
  void SetPose(bool crouched, int state);
  void Shrink(bool crouched);
  void Release();

  bool shrunk_ = false;
  float drop_ = 0;
};

// Where an attacker's eyes are: a soldier's brain says; otherwise eye height over its root.
engine::Vector3 ThreatEye(const engine::GameObject& attacker);

}  // namespace kits
