// Gameplay: the mission controller of the "GamePlay" scene. When the scene loads it reads the
// progress keys, switches the battlefield of the mode on, places the player, fixes health,
// enemy bullet damage and the number of enemies from the per-level tables (random tuning from
// level 50, the difficulty ladder in team deathmatch), fills the HUD and starts spawning an
// enemy every 2 s. Soldiers report kills, hits and deaths to it; it decides the win and the
// loss, pays coins, advances the level and difficulty progress, shows the result panels and
// the ad placements, and serves the HUD and panel buttons. Kits reach it through Gameplay::ins.
// Leans on the progress keys, the ad placement manager, the scene manager and engine/ui.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/monetisation/mission_offers.h"
#include "kits/touch/touch_button.h"
#include "kits/touch/touch_joystick.h"

namespace outpost {

class Gameplay : public engine::Component, public MissionOffers {
  OUTPOST_COMPONENT(Gameplay, engine::Component)

 public:
  template <class T>
  using Ref = engine::Ref<T>;
  using Object = Ref<engine::GameObject>;
  using Points = std::vector<Ref<engine::Transform>>;

  // [SECTION] Fields, in their declared order
  static Ref<Gameplay> ins;
  bool test = false;
  bool AutoFire = false;
  bool testSprint = false;
  bool check = false;
  bool flag = false;
  bool CompleteFlag = false;
  bool FailFlag = false;
  bool PauseFlag = false;
  Ref<engine::Toggle> A_Fire;
  int EnemyKilled = 0;
  int TeamMate = 0;
  int SpawnEnemyNo = 0;
  int TotalEnemy = 0;
  int Counter = 0;
  int Headshot_Counter = 0;
  int EnemyKilled_Player = 0;
  Ref<engine::Text> EnemyKilledText;
  Ref<engine::Text> PlayerKilledText;
  Ref<engine::Text> G_Text;
  Ref<engine::Text> H_Text;
  Ref<engine::Text> Level_No;
  Ref<engine::Text> HeadShot;
  Ref<engine::Text> Team_KilNo;
  Ref<engine::Text> My_KilNo;
  Ref<engine::Text> Damage_Text;
  Object AiEnemy;
  Object CompletePannel;
  Object FailPannel;
  Object PausePannel;
  Object DesertEnv;
  Object SnowEnv;
  Object Player;
  Object Next_B;
  Object RewardPannel;
  Object StatsPannel;
  Object ControlSet;
  Object T_killText;
  Points Pos;
  Points Pos2;
  Points PlayerPos1;
  Points PlayerPos2;
  std::vector<float> PlayerHealth;
  std::vector<float> EnemyHealth;
  std::vector<float> Enemy_BulletDamage;
  std::vector<float> Enemy_BulletDamageTeamMode;
  float Player_Health = 0;
  float Enemy_Health = 0;
  float Enemy_BD = 0;
  float Team_BD = 0;
  std::vector<int> Spawn_Enemy;
  std::vector<int> Player_BulletDamage_MP5;
  std::vector<int> Player_BulletDamage_M4;
  std::vector<int> Player_BulletDamage_Sniper;
  std::vector<int> Player_BulletDamage_Ak47;
  std::vector<int> Spawn_EnemyTeamMode;
  std::vector<int> DeathWinCount;
  int Player_BD_MP5 = 0;
  int Player_BD_M4 = 0;
  int Player_BD_Sniper = 0;
  int Player_BD_Ak47 = 0;
  int MP5_Clip = 0;
  int M4_Clip = 0;
  int Sniper_Clip = 0;
  int Ak47_Clip = 0;
  int Sniper_Clip2 = 0;
  int Sniper_Clip3 = 0;
  std::shared_ptr<engine::AudioClip> HeadShot_Clip;
  std::shared_ptr<engine::AudioClip> Win;
  Ref<engine::AudioSource> Audio_Source;
  Ref<kits::TouchButton> b1;
  Ref<kits::TouchJoystick> J1;
  Ref<engine::Slider> HealthSlider;
  Ref<engine::Image> H_S;
  float HealValue = 0;
  float DamageCount = 0;
  float DamageCountFinal = 0;
  int env = 0;
  Object TeamAiDesert;
  Object TeamAiSnow;
  Ref<engine::Transform> SpawnPosTeamMode;
  Ref<engine::Transform> SpawnPosTeamMode2;
  Ref<engine::Transform> NewPos;
  static int reward;
  Object TeamPlayer;
  int TeamDeathCounter = 0;
  int EnemyDeathCounter = 0;
  int WinCount = 0;
  int TeamKillCount = 0;
  Object Target_T;
  Object Level_T;
  Object Enemy_T;
  Object Player_T;

  // [SECTION] Tuning of this game (not among the fields above)
  static constexpr float kSpawnInterval = 2.0f;
  static constexpr int kWinCoins = 200;
  static constexpr float kPauseTimeScale = 0.001f;
  static constexpr float kSpawnClearance = 8.0f;  // metres a soldier spawns from the player

  // [SECTION] Set-up (gameplay_setup.cpp)
  void Awake() override;
  void OnDestroy() override;
  // A window that loses the focus or is minimised pauses a running mission.
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  bool Running() const { return !CompleteFlag && !FailFlag && !PauseFlag; }

  // [SECTION] Progress and outcome (gameplay_progress.cpp)
  void Ins_Enemy();
  void Ins_TeamMate();
  void Kill_Enemy();
  void Kill_TeamMate();
  void BulletDamage(float Dam);
  void GameOver();
  void LevelFail();
  void AddGrenadeReward();
  void AddHealReward();
  // A soldier's head hit-box scored: counts it and plays the headshot sound.
  void CountHeadshot();
  engine::Coroutine EnemyIns();
  engine::Coroutine Complete();
  engine::Coroutine Fail();
  engine::Coroutine CompleteAd();

  // [SECTION] Panel and HUD buttons (gameplay_buttons.cpp)
  void Pause();
  void Resume();
  void ControlSettingOn();
  void ControlSettingOff();
  void Restart();
  void Home();
  void Next();
  void Auto_fire(bool value);
  void CrouchButton();
  void CrouchDisable();

  // [SECTION] Video payouts of the result panels
  void DoubleCoinPayout() override;
  void SkipLevelPayout() override;
  bool doubleCoinsPaid() const { return doubleCoinsPaid_; }

  static void Reflect(engine::Reflector<Gameplay>& r);

 private:
  void SetUpBattlefield(int mode);
  void SetUpCampaign(int mode);
  void SetUpMissionList(int mode);
  void SetUpDeathmatch();
  void KillCounters();
  void HealthByTable(int level);
  void FixedHealth();
  void PlacePlayer(const engine::Transform* at);
  void ShowAllies();
  // The spawn points of the battlefield in play; null when the mode or env has none.
  const Points* SpawnPoints(int mode) const;
  // Point k of a set (k drawn from 0 to 11); a short set is wrapped, an empty one is null.
  const engine::Transform* PointAt(const Points& points, int k, const char* name) const;
  void Spawn(const Object& templ, const Points* points, int k, const char* what);
  void ShowCount(const Object& counter, int value);
  void RecordWin(int mode);
  void StartComplete();
  void StartFail();
  void UseTimeScale(float scale);
  void NextLevelCounter();

  int spawned_ = 0;  // soldiers copied so far, for their names
  bool doubleCoinsPaid_ = false;
  bool skipPaid_ = false;
};

// The game mode a mission plays: "mode" as stored; a number outside 0 to 4 is written back as
// the solo mission list with a log line (a damaged store must not leave a broken mission).
int MissionMode();
// The default text form of a float: at most seven significant digits, no trailing zeros.
std::string FloatText(float v);

}  // namespace outpost
