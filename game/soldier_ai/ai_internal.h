// Pieces the soldier's files share: scene time and the animator's parameter names.
#pragma once

#include "engine/core/time.h"

namespace outpost::ai_detail {

// "now": scene time.
inline float Now() { return engine::Time::timeSinceLevelLoad(); }

inline constexpr const char* kAnimState = "AnimState";  // 0 idle, 1 walk, 2 run, 3 shooting
inline constexpr const char* kAttackTrigger = "Attack";
inline constexpr float kTick = 0.3f;  // the main routines' period

}  // namespace outpost::ai_detail
