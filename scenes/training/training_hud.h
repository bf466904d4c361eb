// The training ground's HUD: the health bar with the health kit and grenade counters, the
// range's tally, the pause page (resume, back to the menu) and the touch controls, wired to
// the training mission. Leans on scenes/common's UI builder and the touch kit.
#pragma once

#include "engine/core/gameobject.h"
#include "kits/touch/touch_layout.h"

namespace outpost::training {

class TrainingMission;

struct TrainingHud {
  engine::GameObject* canvas = nullptr;
  kits::TouchLayout touch;

  static TrainingHud Build(TrainingMission& mission);
};

}  // namespace outpost::training
