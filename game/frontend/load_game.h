// LoadGame: the splash hand-off. 6.0 seconds after its scene starts it shows the two top
// banners and loads the main menu. Leans on the ad placement manager and the scene manager.
#pragma once

#include "engine/core/component.h"

namespace outpost {

class LoadGame : public engine::Component {
  OUTPOST_COMPONENT(LoadGame, engine::Component)

 public:
  static constexpr float kSplashSeconds = 6.0f;

  void Start() override;
  void Game();
  static void Reflect(engine::Reflector<LoadGame>& r);
};

}  // namespace outpost
