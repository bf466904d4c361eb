// SoldierHunt: the tactical soldier kit's hunt, on an enemy's root beside its brain. The
// enemy hunts the player and the soldiers its faction attacks alike: while its brain is not
// engaged (nothing seen or heard of late), it is sent running, every interval, towards the
// nearest of them. Its brain's own sight test and closest-target query decide whom it fights,
// so it fights whoever it meets on the way, not only the one it set out for.
// Leans on kits/fps (NPCBrain, NPCRegistry, FPSPlayer).
#pragma once

#include "engine/core/component.h"
#include "engine/core/vector3.h"

namespace kits {

class SoldierHunt : public engine::Component {
  OUTPOST_COMPONENT(SoldierHunt, engine::Component)

 public:
  // [SECTION] Scene-set
  float interval = 1;        // seconds between looks for the nearest quarry
  float resendDistance = 3;  // a quarry that moved less than this leaves the order standing

  // [SECTION] Runtime
  bool sent = false;       // an order to run stands
  engine::Vector3 quarry;  // where it was last sent

  void Update() override;
  // The position of the nearest live player or soldier it hunts, or false when there is none.
  bool NearestQuarry(engine::Vector3& at) const;

  static void Reflect(engine::Reflector<SoldierHunt>& r);

 private:
  float nextLook_ = 0;
};

}  // namespace kits
