// Mainmeu: the air-combat menu screen: the logo and one button per battle.
// Leans on engine/ui and engine/scene.
#pragma once

#include <memory>

#include "engine/ui/gui.h"
#include "game/air_combat/skyraid_game.h"

namespace outpost::SkyraidKit {

class Mainmeu : public engine::Component {
  SKYRAID_COMPONENT(Mainmeu, engine::Component)

 public:
  Mainmeu() = default;
  Mainmeu(const Mainmeu&) = default;

  std::shared_ptr<engine::GUISkin> skin;
  std::shared_ptr<engine::Texture> Logo;

  void OnGUI() override;
};

}  // namespace outpost::SkyraidKit
