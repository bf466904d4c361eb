#include "scenes/build_list.h"

#include "scenes/boot/boot_scene.h"
#include "scenes/sample/sample_scene.h"

namespace outpost {

std::vector<engine::SceneEntry> BuildList() {
  return {
      {"Boot", BuildBootScene},
      {"Splash", BuildSplashPlaceholder},
      {"Sample", BuildSampleScene},  // stays last: engine scenarios start it by name
  };
}

}  // namespace outpost
