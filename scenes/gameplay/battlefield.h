// The two battlefields of the mission scene, desert and snow: a terrain with its height field,
// a compound of buildings, walls, sandbags, vehicles, rocks and trees for cover, twelve
// spawn points on a ring round it (each facing the middle), the player's start for the squad
// modes with the allied squad beside it, and a navigation mesh made from its own geometry
// when the battlefield is first switched on (from the cache after the first bake). Built
// switched off; the mission controller switches one on. Leans on scenes/art, engine/render,
// engine/physics and engine/navigation.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"

namespace outpost {

enum class BattlefieldKind { Desert, Snow };

struct Battlefield {
  engine::GameObject* root = nullptr;
  std::vector<engine::Ref<engine::Transform>> spawnPoints;  // 12
  engine::Transform* squadStart = nullptr;                  // the player's start, squad modes
  engine::GameObject* squad = nullptr;                      // the allies' place, off until chosen
};

Battlefield BuildBattlefield(BattlefieldKind kind);

// Makes the battlefield's navigation mesh the first time its object is switched on.
class BattlefieldNavMesh : public engine::Component {
  OUTPOST_COMPONENT(BattlefieldNavMesh, engine::Component)

 public:
  bool ready = false;
  void OnEnable() override;
  static void Reflect(engine::Reflector<BattlefieldNavMesh>& r);
};

// Keeps the player on the field, whatever gets past the fence: a player farther out than radius
// or lower than floor is put back where it last stood on the ground well inside (with a log
// line), instead of falling for ever with the mission never ending.
class FieldBounds : public engine::Component {
  OUTPOST_COMPONENT(FieldBounds, engine::Component)

 public:
  float radius = 98;  // from the middle, just past the fence's inner face
  float floor = -20;  // below any ground of either battlefield
  // [SECTION] Runtime
  engine::Vector3 lastInside;
  bool known = false;  // lastInside has been taken
  int returns = 0;

  void LateUpdate() override;
  static void Reflect(engine::Reflector<FieldBounds>& r);
};

}  // namespace outpost
