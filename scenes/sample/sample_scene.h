// The sample canvas scene ("Sample").
#pragma once

namespace outpost {

void BuildSampleScene();

}  // namespace outpost
