// The mission scene "GamePlay" (build position 2) as it stands until the mission is built: it
// names the mission chosen in the menu and offers the way home.
#pragma once

namespace outpost {

void BuildGamePlayScene();

}  // namespace outpost
