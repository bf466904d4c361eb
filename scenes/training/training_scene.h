// The "Training" scene's builder (a firing range to learn the controls on).
#pragma once

namespace outpost {

void BuildTrainingScene();

}  // namespace outpost
