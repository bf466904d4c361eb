// Gameplay, the panel and HUD buttons: pause and resume, the control layout, restart, home,
// next level, auto-fire and crouch.
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/mission/gameplay.h"
#include "game/mission/gameplay_internal.h"
#include "game/monetisation/ads_script.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"
#include "kits/fps/fps_walker.h"

namespace outpost {

namespace keys = progress;
using engine::Prefs;
using mission_detail::Ads;
using mission_detail::SetActive;

void Gameplay::UseTimeScale(float scale) { engine::Time::SetTimeScale(scale); }

void Gameplay::Pause() {
  SetActive(PausePannel, true);
  PauseFlag = true;
  if (AdsScript* ads = Ads()) {
    ads->LevelPause();
    ads->ShowBottomRightLargeBanner();
  }
  // At 0.001 game time creeps instead of stopping: one scaled second takes about 1000 real ones.
  UseTimeScale(kPauseTimeScale);
}

void Gameplay::Resume() {
  SetActive(PausePannel, false);
  PauseFlag = false;
  if (AdsScript* ads = Ads()) ads->HideBottomRightLargeBanner();
  UseTimeScale(1);
}

// Pauses through the same PauseFlag and time scale as Pause, so Running() is false here too, but
// makes no ad calls.
void Gameplay::ControlSettingOn() {
  SetActive(ControlSet, true);
  PauseFlag = true;
  UseTimeScale(kPauseTimeScale);
}

void Gameplay::ControlSettingOff() {
  SetActive(ControlSet, false);
  PauseFlag = false;
  UseTimeScale(1);
}

// Leaves the level counter as it is, unlike Next, which moves it before loading the same scene.
void Gameplay::Restart() {
  engine::SceneManager::LoadScene("GamePlay");
  if (AdsScript* ads = Ads()) ads->HideBottomRightLargeBanner();
}

void Gameplay::Home() {
  engine::SceneManager::LoadScene("Menu");
  if (AdsScript* ads = Ads()) {
    ads->ShowInterstitial();
    ads->HideBottomRightLargeBanner();
  }
}

void Gameplay::NextLevelCounter() {
  const int mode = Prefs::GetInt(keys::kMode);
  const std::string_view key = keys::LevelCounterKey(mode);
  if (key.empty()) return;  // team deathmatch: the same ladder again
  const int level = Prefs::GetInt(key);
  const bool campaign = mode == progress::kDesertCampaign || mode == progress::kSnowCampaign;
  // Levels count from 0. If kCampaignLevelCount were 10, level 8 would move to 9, and level 9
  // would stay because 9 + 1 > 9. The other modes with a counter have no upper limit here.
  if (campaign && level + 1 > progress::kCampaignLevelCount - 1) return;  // the last level
  Prefs::SetInt(key, level + 1);
}

void Gameplay::Next() {
  // Must come before the load, since the new mission reads its level from the progress keys.
  NextLevelCounter();
  if (AdsScript* ads = Ads()) ads->HideBottomRightLargeBanner();
  engine::SceneManager::LoadScene("GamePlay");
}

void Gameplay::Auto_fire(bool value) {
  // The key is stored inverted: on writes 0 and off writes 1. Code that reads kAutofire must flip
  // it, while the AutoFire field holds the value as given.
  Prefs::SetInt(keys::kAutofire, value ? 0 : 1);
  AutoFire = value;
}

void Gameplay::CrouchButton() {
  if (auto* walker = Player ? Player->GetComponent<kits::fps::FPSWalker>() : nullptr)
    walker->ToggleCrouch();
}

void Gameplay::CrouchDisable() {
  auto* walker = Player ? Player->GetComponent<kits::fps::FPSWalker>() : nullptr;
  // Only ever stands the player up, where CrouchButton toggles, so a call on a standing walker
  // changes nothing.
  if (walker && walker->crouched) walker->SetCrouched(false);
}

}  // namespace outpost
