// PlayerManager: marks the player's aircraft (for the flight camera, the HUD and kill credit)
// and, when it starts, hands the aircraft's cockpit cameras to the scene's flight camera so the
// views can be switched. Leans on player_controller.h, indicator.h and flight_view.h.
#pragma once

#include "game/air_combat/skyraid_game.h"

namespace outpost::SkyraidKit {

class PlayerController;
class Indicator;

class PlayerManager : public engine::Component {
  SKYRAID_COMPONENT(PlayerManager, engine::Component)

 public:
  PlayerManager() = default;
  PlayerManager(const PlayerManager&) = default;

  engine::Ref<PlayerController> PlayerControl;
  engine::Ref<Indicator> Indicate;

  void Awake() override;
  void Start() override;
  static void Reflect(engine::Reflector<PlayerManager>& r);
};

}  // namespace outpost::SkyraidKit
