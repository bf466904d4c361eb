#include "scenes/build_list.h"

#include "scenes/sample/sample_scene.h"

namespace outpost {

std::vector<engine::SceneEntry> BuildList() {
  return {
      {"Sample", BuildSampleScene},
  };
}

}  // namespace outpost
