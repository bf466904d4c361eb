// Pieces the soldier's files share: scene time and the animator's parameter names.
#pragma once

#include "engine/core/time.h"

namespace outpost::ai_detail {

// "now": scene time.
inline float Now() { return engine::Time::timeSinceLevelLoad(); }

inline constexpr const char* kAnimState = "AnimState";  // 0 idle, 1 walk, 2 run, 3 shooting
inline constexpr const char* kAttackTrigger = "Attack";
inline constexpr float kTick = 0.3f;  // the main routines' period
// A soldier closing in on a target it cannot see walks the last kWalkIn metres of its path and
// halts kStandOff short: at a run it covers 1.35 m between ticks.
inline constexpr float kWalkIn = 5.0f;
inline constexpr float kStandOff = 2.0f;

}  // namespace outpost::ai_detail
