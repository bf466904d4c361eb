// RunwayGrace: the airport's turrets hold fire while the player's aircraft is still on the
// runway, since a take-off roll is longer than their start delay and a parked jet cannot fight
// back. They wake for good once it has climbed WakeHeight above the runway, or when one of
// them is shot at. Leans on game/air_combat's AILook and the weapons kit's damage component.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "game/air_combat/ai_look.h"
#include "kits/aircraft_weapons/damage_manager.h"

namespace outpost::air {

class RunwayGrace : public engine::Component {
  OUTPOST_COMPONENT(RunwayGrace, engine::Component)

 public:
  RunwayGrace() = default;
  RunwayGrace(const RunwayGrace&) = default;

  float runwayHeight = 0;  // the runway's surface
  float WakeHeight = 15;   // metres of climb that count as airborne
  bool awake = false;

  // Puts a turret to sleep: its head's AILook stays off (and unstarted) until the wake.
  void Guard(engine::GameObject* turret);
  void Wake();

  void Update() override;
  static void Reflect(engine::Reflector<RunwayGrace>& r);

 private:
  struct Sleeper {
    engine::Ref<SkyraidKit::AILook> look;
    engine::Ref<kits::DamageManager> body;
    int hp = 0;
  };
  bool Airborne();
  bool ShotAt() const;

  std::vector<Sleeper> sleepers_;
  engine::Ref<engine::GameObject> player_;
};

}  // namespace outpost::air
