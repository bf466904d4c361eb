// TrainingMission: the training ground's stand-in for a mission controller. It gives the player
// kit what a mission would (hit points, heal amount, the weapon tuning of the progress keys,
// its health bar, counters, touch stick and toggle) and takes its reports: a death fades out
// and back in at the start, pause shows the pause page. Its own counters are kept apart from
// the player's progress, so training spends no grenades or health kits; they fill up again at
// every start. It also keeps the range's tally on the HUD. Leans on the player kit and engine/ui.
#pragma once

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kits/fps/player_mission.h"
#include "kits/touch/touch_button.h"
#include "kits/touch/touch_joystick.h"

namespace kits::fps {
class FPSPlayer;
}

namespace outpost::training {

inline constexpr const char* kTrainingGrenades = "training_gernade";
inline constexpr const char* kTrainingHealKits = "training_heal";
inline constexpr int kTrainingStock = 9;

class TrainingMission : public engine::Component, public kits::fps::PlayerMission {
  OUTPOST_COMPONENT(TrainingMission, engine::Component)

 public:
  // [SECTION] Scene-set
  engine::Ref<kits::fps::FPSPlayer> player;
  engine::Ref<engine::Slider> healthSlider;
  engine::Ref<engine::Image> healthFill;
  engine::Ref<engine::Text> healText, grenadeText, tallyText;
  engine::Ref<kits::TouchJoystick> stick;
  engine::Ref<kits::TouchButton> toggle;
  engine::Ref<engine::GameObject> pausePanel;
  float playerHealth = 500;

  // [SECTION] Runtime
  bool PauseFlag = false;
  int sprintFlags = 0;  // both flags, as one
  int deaths = 0;

  // [SECTION] PlayerMission
  float PlayerHealth() const override { return playerHealth; }
  float HealValue() const override { return playerHealth / 100 * 75; }
  kits::fps::WeaponTuning Weapons() const override;
  int Mode() const override { return -1; }  // no game mode: training
  engine::Slider* HealthSlider() const override { return healthSlider.get(); }
  engine::Image* HealthFill() const override { return healthFill.get(); }
  engine::Text* HealText() const override { return healText.get(); }
  engine::Text* GrenadeText() const override { return grenadeText.get(); }
  kits::TouchJoystick* MoveStick() const override { return stick.get(); }
  kits::TouchButton* ToggleButton() const override { return toggle.get(); }
  void SetSprintFlags(bool on) override { sprintFlags = on ? 1 : 0; }
  bool SprintFlags() const override { return sprintFlags != 0; }
  bool Paused() const override { return PauseFlag; }
  void Pause() override;
  void Resume() override;
  void CrouchDisable() override {}  // no crouch button on this HUD
  void GameOver() override;
  void LevelFail() override {}
  int TeamDeathCounter() const override { return deaths; }
  void SetTeamDeathCounter(int n) override { deaths = n; }
  int WinCount() const override { return 0; }
  engine::Transform* NewPos() const override { return nullptr; }

  void Home();  // back to the menu
  // A window that loses the focus or is minimised pauses the training, as missions do.
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<TrainingMission>& r);
};

}  // namespace outpost::training
