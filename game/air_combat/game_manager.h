// GameManager: the battle's score keeper: kills and score, and the end of the battle when the
// player goes down (the HUD shows the game-over screen). Leans on skyraid_game.h.
#pragma once

#include "game/air_combat/skyraid_game.h"

namespace outpost::SkyraidKit {

class GameManager : public engine::Component {
  SKYRAID_COMPONENT(GameManager, engine::Component)

 public:
  GameManager() = default;
  GameManager(const GameManager&) = default;

  int Score = 0;
  int Killed = 0;

  void AddScore(int score);
  void GameOver();

  void Awake() override;
  void Start() override;
  static void Reflect(engine::Reflector<GameManager>& r);
};

}  // namespace outpost::SkyraidKit
