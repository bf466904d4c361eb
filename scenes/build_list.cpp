/*
 * Lists the scenes the game can load, pairing a name with the function that builds it; the
 * functions are only referred to here, so calling BuildList builds no scene.
 */
#include "scenes/build_list.h"

#include "scenes/air/air_battle.h"
#include "scenes/air/air_menu_scene.h"
#include "scenes/boot/boot_scene.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/proving_ground/proving_ground_scene.h"
#include "scenes/sample/sample_scene.h"
#include "scenes/splash/splash_scene.h"
#include "scenes/training/training_scene.h"

namespace outpost {

std::vector<engine::SceneEntry> BuildList() {
  // Order matters, since a scene's position is its index here: Boot is 0, Splash is 1 and Training
  // is 11. An entry added in the middle shifts those after it.
  return {
      {"Boot", BuildBootScene},
      {"Splash", BuildSplashScene},
      {"GamePlay", BuildGamePlayScene},
      {"Menu", BuildMenuScene},
      {"Mainmenu", air::BuildMainmenu},  // the air-combat menu and its four battles
      {"Classic", air::BuildClassic},
      {"Modern", air::BuildModern},
      {"Invasion", air::BuildInvasion},
      {"StarFighter", air::BuildStarFighter},
      {"Sample", BuildSampleScene},  // engine scenarios start it by name
      {"proving_ground", BuildProvingGround},
      {"Training", BuildTrainingScene},
  };
}

}  // namespace outpost
