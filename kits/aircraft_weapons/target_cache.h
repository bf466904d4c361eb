// TargetCache: the objects carrying a tag, searched at most once a frame however many
// launchers ask (many aircraft firing at the same kind of target).
// Leans on engine/core.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"

namespace kits {

class TargetCache {
 public:
  // Active objects with tag as of this frame; may hold objects destroyed later this frame.
  static const std::vector<engine::Ref<engine::GameObject>>& Tagged(const std::string& tag);
};

}  // namespace kits
