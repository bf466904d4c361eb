// The game's build list: scene positions, names and builders.
#pragma once

#include <vector>

#include "engine/scene/scene_manager.h"

namespace outpost {

std::vector<engine::SceneEntry> BuildList();

}  // namespace outpost
