// Death reactions of an aircraft, run by the message "OnDead" from its damage component:
// FlightOnDead is the base (it knows the aircraft's flight model), EnemyDead scores for the
// player when the player's fire was the last to hit (an aircraft's, or a turret's that has
// only a damage component), PlayerDead ends the battle.
// Leans on flight_system.h and game_manager.h.
#pragma once

#include "game/air_combat/flight_system.h"

namespace outpost::SkyraidKit {

class FlightOnDead : public engine::Component {
  SKYRAID_COMPONENT(FlightOnDead, engine::Component)

 public:
  FlightOnDead() = default;
  FlightOnDead(const FlightOnDead&) = default;

  engine::Ref<FlightSystem> flight;

  virtual void OnDead() {}

  void Awake() override;
  static void Reflect(engine::Reflector<FlightOnDead>& r);
};

class EnemyDead : public FlightOnDead {
  SKYRAID_COMPONENT(EnemyDead, FlightOnDead)

 public:
  EnemyDead() = default;
  EnemyDead(const EnemyDead&) = default;

  int ScoreAdd = 250;

  void OnDead() override;
  static void Reflect(engine::Reflector<EnemyDead>& r);
};

class PlayerDead : public FlightOnDead {
  SKYRAID_COMPONENT(PlayerDead, FlightOnDead)

 public:
  PlayerDead() = default;
  PlayerDead(const PlayerDead&) = default;

  void OnDead() override;
};

}  // namespace outpost::SkyraidKit
