/*
 * Awake gathers the controller and indicator from its own object, and Start then passes on the
 * cameras that the indicator lists.
 */
#include "game/air_combat/player_manager.h"

#include "engine/render/camera.h"
#include "game/air_combat/flight_view.h"
#include "game/air_combat/indicator.h"
#include "game/air_combat/player_controller.h"
#include "game/air_combat/scene_query.h"

namespace outpost::SkyraidKit {

OUTPOST_REGISTER(PlayerManager);

void PlayerManager::Reflect(engine::Reflector<PlayerManager>& r) {
  r.Field("PlayerControl", &PlayerManager::PlayerControl)
      .Field("Indicate", &PlayerManager::Indicate);
}

void PlayerManager::Awake() {
  PlayerControl = GetComponent<PlayerController>();
  Indicate = GetComponent<Indicator>();
}

void PlayerManager::Start() {
  FlightView* view = FindFirst<FlightView>();
  // Without a flight camera or an indicator there is nothing to hand over, and the views stay as
  // they are.
  if (!view || !Indicate) return;
  for (const auto& cam : Indicate->CockpitCamera)
    if (cam) view->AddCamera(cam->gameObject());
}

}  // namespace outpost::SkyraidKit
