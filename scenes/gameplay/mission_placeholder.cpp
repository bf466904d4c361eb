/*
 * Start puts the stored mission title on the label and in the log, then swaps the ad banners; Home
 * loads the menu scene.
 */
#include "scenes/gameplay/mission_placeholder.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/frontend/menu_labels.h"
#include "game/monetisation/ads_script.h"
#include "game/progress/difficulty.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost {

OUTPOST_REGISTER(MissionPlaceholder);

void MissionPlaceholder::Reflect(engine::Reflector<MissionPlaceholder>& r) {
  r.Field("mission", &MissionPlaceholder::mission);
  r.Op("Home", &MissionPlaceholder::Home);
}

// Takes mode and level from the caller, whereas Start asks for the stored title.
std::string MissionLine(int mode, int level) { return MissionTitle(mode, level); }

void MissionPlaceholder::Start() {
  const std::string line = StoredMissionTitle();
  // The label is optional: without one the title still reaches the log.
  if (mission) mission->text = line;
  engine::Log::Write("mission: " + line);
  // The loading page's large banner gives way to the top ones, as a mission start does.
  if (AdsScript* ads = AdsScript::instance.get()) {
    // Skipped when no AdsScript instance exists.
    ads->HideBottomRightLargeBanner();
    ads->ShowTopRighttBanner();
    ads->ShowTopLeftBanner();
  }
}

void MissionPlaceholder::Home() { engine::SceneManager::LoadScene("Menu"); }

}  // namespace outpost
