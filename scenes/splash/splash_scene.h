// The splash scene (build position 1): the game's title over the camouflage backdrop with a
// loading bar, and the hand-off component that loads the menu after 6 seconds.
#pragma once

namespace outpost {

void BuildSplashScene();

}  // namespace outpost
