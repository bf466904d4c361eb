// Spawners of an air battle. EnemySpawner keeps enemy aircraft coming: one copy of a random
// template every timeSpawn seconds while fewer than enemyCount carry its tag. Spawner scatters
// scenery (clouds) above itself: a copy of its template every timeSpawnMax frames while fewer
// than enemyCount carry the template's tag, stretched along x by a random factor.
// Leans on engine/core.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "game/air_combat/skyraid_game.h"

namespace outpost::SkyraidKit {

class EnemySpawner : public engine::Component {
  SKYRAID_COMPONENT(EnemySpawner, engine::Component)

 public:
  EnemySpawner() = default;
  EnemySpawner(const EnemySpawner&) = default;

  bool Enabled = true;
  std::vector<engine::Ref<engine::GameObject>> Objectman;  // templates
  float timeSpawn = 3;                                     // seconds between spawns
  int enemyCount = 10;                                     // spawn while fewer carry Tag
  int radius = 10;                                         // horizontal scatter
  std::string Tag = "Enemy";                               // counted, and given to copies
  std::string Type = "Enemy";                              // a label only
  float timetemp = 0;                                      // time of the last spawn
  int indexSpawn = 0;                                      // template to spawn next

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<EnemySpawner>& r);
};

class Spawner : public engine::Component {
  SKYRAID_COMPONENT(Spawner, engine::Component)

 public:
  Spawner() = default;
  Spawner(const Spawner&) = default;

  engine::Ref<engine::Transform> Objectman;  // template
  float timeSpawn = 0;                       // frames since the last copy
  int timeSpawnMax = 0;                      // frames between copies; 0 means 10
  float enemyCount = 0;                      // copies while fewer carry the template's tag
  int radian = 10;                           // horizontal scatter

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<Spawner>& r);
};

}  // namespace outpost::SkyraidKit
