// Signs of the training ground: a painted board on two posts with a title and a few lines, one
// per control, saying how to do it by keyboard (the player's own keys), by touch and by game
// controller. Leans on the kit's control settings, PixelCanvas and SignText.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/vector3.h"
#include "kits/fps/control_settings.h"

namespace outpost::training {

// A board facing -z turned by yaw, its foot at `at`.
engine::GameObject* Sign(const std::string& title, const std::vector<std::string>& lines,
                         const engine::Vector3& at, float yaw);
// "KEY   Shift   TOUCH   push the stick   PAD   L3" for an action of the settings.
std::string ControlLine(const kits::fps::ControlSettings& s, const std::string& action,
                        const std::string& touch);

}  // namespace outpost::training
