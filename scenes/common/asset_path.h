// Where the game's data files live: $OUTPOST_ASSETS when set, else the source tree's assets/
// folder the build was configured from, else ./assets. Files the build makes (the menu's
// pictures) live in the build's own assets/ folder, or under $OUTPOST_ASSETS when set. Leans on
// nothing.
#pragma once

#include <string>

namespace outpost {

// The full path of a file under the assets folder ("menu/briefings.json").
std::string AssetPath(const std::string& relative);
// The full path of a file the build generates ("menu/pictures").
std::string GeneratedAssetPath(const std::string& relative);

}  // namespace outpost
