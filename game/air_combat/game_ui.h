// GameUI: the air battle's screen, drawn every GUI pass: kills, score, the player's armour,
// the current weapon's icon and ammunition while flying; the pause screen (Escape, the world
// stopped) and the game-over screen, with their buttons to resume, restart or leave for the
// air-combat menu. Pilot input and the cursor lock follow the screen shown.
// Leans on skyraid_game.h, the player's controller and the weapons kit, and engine/ui.
#pragma once

#include <memory>

#include "engine/ui/gui.h"
#include "game/air_combat/skyraid_game.h"
#include "kits/aircraft_weapons/weapon_controller.h"

namespace outpost::SkyraidKit {

class GameUI : public engine::Component {
  SKYRAID_COMPONENT(GameUI, engine::Component)

 public:
  GameUI() = default;
  GameUI(const GameUI&) = default;

  std::shared_ptr<engine::GUISkin> skin;
  std::shared_ptr<engine::Texture> Logo;
  int Mode = 0;  // 0 playing, 1 game over, 2 paused
  engine::Ref<kits::WeaponController> weapon;

  void Awake() override;
  void Start() override;
  void OnGUI() override;
  static void Reflect(engine::Reflector<GameUI>& r);

 private:
  void Playing();
  void Stopped();  // game over and pause share one layout
};

}  // namespace outpost::SkyraidKit
