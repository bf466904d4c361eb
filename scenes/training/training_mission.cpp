/*
 * Supplies the player kit with this ground's values and answers its pause and death calls. Awake
 * registers the mission and refills the training stock, Start clears the range tally and fills the
 * HUD, and Update redraws the tally from then on. Pause and Resume change the flag, the panel and
 * the global time scale together, so the three must stay in step.
 */
#include "scenes/training/training_mission.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "kits/fps/death_fade.h"
#include "kits/fps/fps_player.h"
#include "scenes/training/range_targets.h"

namespace outpost::training {

using engine::Prefs;

namespace {
// A seeded progress key, or the kit's own value while the store has none.
int Seeded(const char* key, int fallback) {
  const int v = Prefs::GetInt(key);
  // Zero and negative values count as unset, so a stored 0 also yields the fallback.
  return v > 0 ? v : fallback;
}
}  // namespace

// Each field is passed in as its own fallback: a store holding only M4_Clip = 40 changes clipM4
// and leaves the other nine at the kit's values.
kits::fps::WeaponTuning TrainingMission::Weapons() const {
  kits::fps::WeaponTuning t;
  t.damageMP5 = Seeded("MP5", t.damageMP5);
  t.damageM4 = Seeded("M4", t.damageM4);
  t.damageAk47 = Seeded("Ak47", t.damageAk47);
  t.damageSniper = Seeded("Sniper", t.damageSniper);
  t.clipMP5 = Seeded("MP5_Clip", t.clipMP5);
  t.clipM4 = Seeded("M4_Clip", t.clipM4);
  t.clipAk47 = Seeded("Ak47_Clip", t.clipAk47);
  t.clipSniper = Seeded("Sniper_Clip", t.clipSniper);
  t.clipSniper2 = Seeded("Sniper_Clip2", t.clipSniper2);
  t.clipSniper3 = Seeded("Sniper_Clip3", t.clipSniper3);
  return t;
}

void TrainingMission::Awake() {
  kits::fps::PlayerMission::Register(this);
  // Training stock, apart from the player's own.
  Prefs::SetInt(kTrainingGrenades, kTrainingStock);
  Prefs::SetInt(kTrainingHealKits, kTrainingStock);
}

void TrainingMission::Start() {
  // The tally is reached through a static accessor, not owned by this component, so a new run has
  // to clear it.
  RangeTally::Current() = {};
  if (healthSlider) {
    // The range is set before the value, and both take playerHealth, so the bar starts full.
    healthSlider->maxValue = playerHealth;
    healthSlider->SetValue(playerHealth, false);
  }
  if (healText) healText->text = std::to_string(kTrainingStock);
  if (grenadeText) grenadeText->text = std::to_string(kTrainingStock);
  if (pausePanel) pausePanel->SetActive(false);
}

void TrainingMission::Update() {
  if (!tallyText) return;
  const RangeTally& t = RangeTally::Current();
  // The cast drops the fraction: a farthest hit of 59.9 shows as 59 m.
  tallyText->text = "HITS " + std::to_string(t.hits) + "    HEADSHOTS " +
                    std::to_string(t.headshots) + "    FARTHEST " +
                    std::to_string(static_cast<int>(t.farthest)) + " m";
}

void TrainingMission::Pause() {
  PauseFlag = true;
  if (pausePanel) pausePanel->SetActive(true);
  // Nearly stopped rather than zero: ten real minutes paused advance scaled time by only 0.6 s.
  engine::Time::SetTimeScale(0.001f);
}

void TrainingMission::Resume() {
  PauseFlag = false;
  if (pausePanel) pausePanel->SetActive(false);
  engine::Time::SetTimeScale(1);
}

void TrainingMission::Home() {
  // The time scale is global, so leaving from the pause page without this would carry 0.001 into
  // the menu.
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene("Menu");
}

void TrainingMission::OnApplicationFocus(bool hasFocus) {
  // The flag check makes a second notice harmless when focus loss and minimising arrive together.
  // Regaining focus does not resume; that takes a call to Resume.
  if (!hasFocus && !PauseFlag) Pause();
}

void TrainingMission::OnApplicationPause(bool paused) {
  if (paused && !PauseFlag) Pause();
}

void TrainingMission::GameOver() {
  ++deaths;
  engine::Log::Write("training: the player fell; back to the start");
  kits::fps::FPSPlayer* p = player.get();
  // The scene is not reloaded, so the tally and the death count carry on after the revival.
  if (p && p->deathFade) p->deathFade->FadeAndRevive(*p, p->maximumHitPoints, p->spawnPosition);
}

void TrainingMission::Reflect(engine::Reflector<TrainingMission>& r) {
  // The tally figures are computed entries because they live in RangeTally, not in a member of
  // this class.
  r.Field("player", &TrainingMission::player)
      .Field("PauseFlag", &TrainingMission::PauseFlag)
      .Field("deaths", &TrainingMission::deaths)
      .Field("playerHealth", &TrainingMission::playerHealth)
      .Computed(
          "hits",
          [](const TrainingMission&) { return engine::Value::Int(RangeTally::Current().hits); })
      .Computed("headshots",
                [](const TrainingMission&) {
                  return engine::Value::Int(RangeTally::Current().headshots);
                })
      .Computed("farthest", [](const TrainingMission&) {
        return engine::Value::Float(RangeTally::Current().farthest);
      });
  r.Op("Pause", &TrainingMission::Pause);
  r.Op("Resume", &TrainingMission::Resume);
  r.Op("Home", &TrainingMission::Home);
}

}  // namespace outpost::training
