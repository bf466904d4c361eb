#include "scenes/gameplay/mission_placeholder.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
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

std::string MissionLine(int mode, int level) {
  static const char* const kNames[5] = {"DESERT CAMPAIGN", "SNOW CAMPAIGN", "SOLO MISSIONS",
                                        "SQUAD MISSIONS", "TEAM DEATHMATCH"};
  if (mode < 0 || mode > 4) return "UNKNOWN MODE " + std::to_string(mode);
  if (mode == progress::kTeamDeathmatch)
    return std::string(kNames[mode]) + " - RUNG " + std::to_string(level);
  return std::string(kNames[mode]) + " - " + "LEVEL " + progress::LevelLabel(level);
}

void MissionPlaceholder::Start() {
  const int mode = engine::Prefs::GetInt(progress::kMode);
  const std::string_view key = progress::LevelCounterKey(mode);
  const int level = key.empty() ? progress::DifficultyRung() : engine::Prefs::GetInt(key);
  const std::string line = MissionLine(mode, level);
  if (mission) mission->text = line;
  engine::Log::Write("mission: " + line);
  // The loading page's large banner gives way to the top ones, as a mission start does.
  if (AdsScript* ads = AdsScript::instance.get()) {
    ads->HideBottomRightLargeBanner();
    ads->ShowTopRighttBanner();
    ads->ShowTopLeftBanner();
  }
}

void MissionPlaceholder::Home() { engine::SceneManager::LoadScene("Menu"); }

}  // namespace outpost
