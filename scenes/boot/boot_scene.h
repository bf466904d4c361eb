// Build position 0 ("Boot"): the ad placement manager on its own root object, set up as the
// shipped game has it, over a plain dark screen. The manager loads position 1 after 1.5 s.
#pragma once

namespace outpost {

void BuildBootScene();

}  // namespace outpost
