// GameManager: the battle's score keeper: kills and score, and the end of the battle when the
// player goes down (the HUD shows the game-over screen); it also counts computer aircraft
// that flew into scenery. Leans on skyraid_game.h.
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
  // A computer aircraft hit scenery (tests and benchmarks read the count as enemyCrashes).
  void EnemyCrashed() { ++enemyCrashes_; }
  int enemyCrashes() const { return enemyCrashes_; }

  void Awake() override;
  void Start() override;
  static void Reflect(engine::Reflector<GameManager>& r);

 private:
  int enemyCrashes_ = 0;
};

}  // namespace outpost::SkyraidKit
