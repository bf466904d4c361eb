// AIFinderPool: the battle's cache of targets by tag, so that many computer pilots asking for
// the same tag cost one scene search a frame. A tag asked for the first time is searched once
// and answers nothing yet; after that the list is refreshed at most once a frame, and only
// while someone keeps asking. BattleCenter marks the middle of the battle area.
// Leans on engine/core.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "game/air_combat/skyraid_game.h"

namespace outpost::SkyraidKit {

class TargetCollector {
 public:
  explicit TargetCollector(const std::string& tag) { SetTarget(tag); }

  std::vector<engine::Ref<engine::GameObject>> Targets;
  bool IsActive = false;  // asked for since the last refresh

  void SetTarget(const std::string& tag);
};

class AIFinderPool : public engine::Component {
  SKYRAID_COMPONENT(AIFinderPool, engine::Component)

 public:
  AIFinderPool() = default;
  AIFinderPool(const AIFinderPool& other) : Component(other) {}  // a copy starts empty

  std::map<std::string, std::unique_ptr<TargetCollector>> TargetList;
  int TargetTypeCount = 0;  // the most tag lists refreshed in one frame

  // The cached list for tag; none the first time a tag is asked for.
  TargetCollector* FindTargetTag(const std::string& tag);

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<AIFinderPool>& r);
};

// The static slot through which computer pilots and turrets reach the scene's pool.
struct Skyraid {
  Skyraid() = delete;
  static inline engine::Ref<AIFinderPool> AIPool;
};

class BattleCenter : public engine::Component {
  SKYRAID_COMPONENT(BattleCenter, engine::Component)

 public:
  BattleCenter() = default;
  BattleCenter(const BattleCenter&) = default;

  bool FixedFloor = false;  // aircraft never aim below the centre's height

  static void Reflect(engine::Reflector<BattleCenter>& r);
};

}  // namespace outpost::SkyraidKit
