// SoldierEscort: the tactical soldier kit's way for an ally to keep out of the player's line of
// fire, on its root beside its brain and navigation agent. A following ally that has stopped
// ahead of the player, near the line the player looks along, or that the player has walked into
// (the player passes through soldiers, and its shots would start inside it), is sent a few
// metres to the side it already leans to, beside the player, with its brain held until it
// gets there (as the cover routine holds it); then its brain follows as before. Costs a few
// products a check.
// Leans on kits/fps (NPCBrain) and engine navigation.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/vector3.h"

namespace kits {

class SoldierEscort : public engine::Component {
  OUTPOST_COMPONENT(SoldierEscort, engine::Component)

 public:
  // [SECTION] Scene-set
  float interval = 0.5f;       // seconds between checks
  float lineAngle = 15;        // degrees either side of the player's view that count as the line
  float lineRange = 30;        // farther ahead than this it is in nobody's way
  float sideOffset = 4;        // how far beside the player it goes
  float personalSpace = 1.2f;  // a player this near has walked into it
  float runSpeed = 4.5f;
  float maxMoveTime = 4;                     // a move that takes longer ends where it is
  std::string stateParameter = "AnimState";  // int on the body animator: 0 idle, 2 run

  // [SECTION] Runtime
  bool stepping = false;  // on its way aside
  int stepsAside = 0;

  void Update() override;
  void OnDisable() override;
  // Whether feet stand in the line of fire of a player at eye height looking along forward.
  bool InLine(const engine::Vector3& player, const engine::Vector3& forward,
              const engine::Vector3& feet) const;

  static void Reflect(engine::Reflector<SoldierEscort>& r);

 private:
  engine::Coroutine StepAside(engine::Vector3 point);
  void SetRunning(bool on);
  float nextCheck_ = 0;
};

}  // namespace kits
