// Build position 0 ("Boot"): the ad placement manager on its own root object, set up as the
// shipped game has it, over a plain dark screen. The manager loads position 1 after 1.5 s.
// Position 1 holds a placeholder splash until the real one takes its place.
#pragma once

namespace outpost {

void BuildBootScene();
void BuildSplashPlaceholder();

}  // namespace outpost
