/*
 * Keeps the running totals of a battle and passes its end on to the HUD.
 */
#include "game/air_combat/game_manager.h"

#include "game/air_combat/game_ui.h"

namespace outpost::SkyraidKit {

OUTPOST_REGISTER(GameManager);

void GameManager::Reflect(engine::Reflector<GameManager>& r) {
  r.Field("Score", &GameManager::Score).Field("Killed", &GameManager::Killed);
  r.Computed("enemyCrashes",
             [](const GameManager& g) { return engine::Value::Int(g.enemyCrashes()); });
  r.Op("AddScore", &GameManager::AddScore).Op("GameOver", &GameManager::GameOver);
}

// The manager that wakes last is the one others reach.
void GameManager::Awake() { SkyraidGame::gameManager = this; }

void GameManager::Start() {
  Score = 0;
  Killed = 0;
  enemyCrashes_ = 0;
}

void GameManager::AddScore(int score) {
  Score += score;
  // Every call counts as one kill, whatever the score, so call it once per kill.
  Killed += 1;
}

void GameManager::GameOver() {
  // Without a HUD this call changes nothing.
  if (SkyraidGame::gameUI) SkyraidGame::gameUI->Mode = 1;
}

}  // namespace outpost::SkyraidKit
