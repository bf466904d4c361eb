// Gameplay, set-up: the weapon keys, the battlefield for the mode, the HUD counters, the spawn
// sequence and the banners, in that order; and the fields and operations by name.
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/mission/gameplay.h"
#include "game/mission/mission_tables.h"
#include "game/monetisation/ads_script.h"
#include "game/progress/difficulty.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost {

namespace keys = progress;
using engine::Prefs;

OUTPOST_REGISTER(Gameplay);

// Set in Awake and cleared in OnDestroy, so code that reads it, such as the HUD, has to expect
// null outside a mission.
engine::Ref<Gameplay> Gameplay::ins;
int Gameplay::reward = 0;

namespace {

// The two fixed healths serve twice: as the fallback when a health table is empty, and as the set
// values in deathmatch and past the tabled levels.
constexpr float kFixedPlayerHealth = 500;
constexpr float kFixedEnemyHealth = 100;
// Random draws leave out the upper bound, so 12 gives the indices 0 to 11; PointAt wraps an index
// that a shorter list can't hold.
constexpr int kSpawnPoints = 12;
constexpr int kDeathmatchEnemies = 5;

// What differs between desert and snow in the mission lists, so the set-up below picks a side
// once. points refers to the controller's own vector and is not a copy, so a Battlefield should
// stay a local of the method that builds it.
struct Battlefield {
  Gameplay::Object env;
  const Gameplay::Points* points;
  float fallbackDamage;
  Gameplay::Object squad;
  engine::Ref<engine::Transform> start;
};

}  // namespace

// The range test relies on the desert campaign having the lowest mode number and team deathmatch
// the highest. An out-of-range value is also replaced in the preferences, not just for this call,
// because Awake's log line and MissionPlayerLink::Mode read the key again. A stored 7, for
// example, becomes the solo list for all of them.
int MissionMode() {
  const int mode = Prefs::GetInt(keys::kMode);
  if (mode >= progress::kDesertCampaign && mode <= progress::kTeamDeathmatch) return mode;
  engine::Log::Warning("mission: \"mode\" holds " + std::to_string(mode) +
                       ", not a game mode (0 to 4); playing the solo mission list");
  Prefs::SetInt(keys::kMode, progress::kSoloList);
  return progress::kSoloList;
}

// Up to seven significant digits with no trailing zeros, so 500 prints as "500" and 3.5 as "3.5";
// 32 bytes are ample for that format, exponent included.
std::string FloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// [SECTION] Set-up

void Gameplay::Awake() {
  // Damage and clip sizes are copied from the preferences once per mission.
  // MissionPlayerLink::Weapons hands these fields on to the player kit, so a preference changed
  // later does not reach them by itself.
  Player_BD_Ak47 = Prefs::GetInt(keys::kAk47);
  Player_BD_MP5 = Prefs::GetInt(keys::kMp5);
  Player_BD_M4 = Prefs::GetInt(keys::kM4);
  Player_BD_Sniper = Prefs::GetInt(keys::kSniper);
  MP5_Clip = Prefs::GetInt(keys::kMp5Clip);
  M4_Clip = Prefs::GetInt(keys::kM4Clip);
  Sniper_Clip = Prefs::GetInt(keys::kSniperClip);
  Ak47_Clip = Prefs::GetInt(keys::kAk47Clip);
  Sniper_Clip2 = Prefs::GetInt(keys::kSniperClip2);
  Sniper_Clip3 = Prefs::GetInt(keys::kSniperClip3);
  ins = this;
  // The lambda captures nothing and looks at ins on each call, so it yields null once OnDestroy
  // has cleared ins and never holds on to a destroyed controller.
  MissionOffers::SetLiveFinder([]() -> MissionOffers* { return ins.get(); });
  // Has to come before the heal value, the spawn sequence and the log line, which use the health,
  // damage and enemy count chosen here.
  SetUpBattlefield(MissionMode());
  if (G_Text) G_Text->text = std::to_string(Prefs::GetInt(keys::kGernade));
  if (H_Text) H_Text->text = std::to_string(Prefs::GetInt(keys::kHealCount));
  // A heal is worth three quarters of the starting health: 500 / 100 * 75 = 375. It is worked out
  // once, while Player_Health still holds the full amount.
  HealValue = Player_Health / 100 * 75;
  StartCoroutine(EnemyIns());
  // The flag and the on-screen toggle are both put to off, so they agree when the mission starts.
  AutoFire = false;
  if (A_Fire) A_Fire->SetIsOn(false);
  if (AdsScript* ads = AdsScript::instance.get()) {
    ads->HideBottomRightLargeBanner();
    ads->ShowTopRighttBanner();
    ads->ShowTopLeftBanner();
  }
  engine::Log::Write("mission: mode " + std::to_string(Prefs::GetInt(keys::kMode)) +
                     ", player health " + FloatText(Player_Health) + ", enemy health " +
                     FloatText(Enemy_Health) + ", enemy bullet " + FloatText(Enemy_BD) + ", " +
                     std::to_string(SpawnEnemyNo) + " enemies");
}

// If another controller has already woken and taken ins, the old one's destruction must not wipe
// the new entry.
void Gameplay::OnDestroy() {
  if (ins.get() == this) ins.Reset();
}

// Only the loss of focus acts. Regaining it does not resume the mission, so play stays paused
// until something else calls Resume.
void Gameplay::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && Running()) {
    engine::Log::Write("mission: the window lost the focus; paused");
    Pause();
  }
}

// Same rule as for the focus: pausing is automatic, resuming is not, and a mission that isn't
// running is left alone.
void Gameplay::OnApplicationPause(bool paused) {
  if (paused && Running()) {
    engine::Log::Write("mission: the window was minimised; paused");
    Pause();
  }
}

// Exactly one set-up method runs, and each leaves the health, Enemy_BD and SpawnEnemyNo filled in.
// MissionMode lets through only the modes listed here, so the default branch does nothing for a
// call from Awake.
void Gameplay::SetUpBattlefield(int mode) {
  switch (mode) {
    case progress::kDesertCampaign:
    case progress::kSnowCampaign:
      SetUpCampaign(mode);
      break;
    case progress::kSoloList:
    case progress::kSquadList:
      SetUpMissionList(mode);
      break;
    case progress::kTeamDeathmatch:
      SetUpDeathmatch();
      break;
    default:
      break;
  }
}

// The mode alone decides the environment here, with no random draw, and it also selects which
// level counter is read. The player starts at a random point of that environment's list.
void Gameplay::SetUpCampaign(int mode) {
  const bool desert = mode == progress::kDesertCampaign;
  // Both branches name members, so the reference binds to the member itself; the condition then
  // skips an environment that was not assigned.
  if (const Object& e = desert ? DesertEnv : SnowEnv) e->SetActive(true);
  ShowAllies();
  const int k = engine::Random::Range(0, kSpawnPoints);
  PlacePlayer(PointAt(desert ? Pos : Pos2, k, desert ? "Pos" : "Pos2"));
  const int level = CampaignLevel(Prefs::GetInt(keys::LevelCounterKey(mode)));
  HealthByTable(level);
  Enemy_BD = TableAt(Enemy_BulletDamage, level, "Enemy_BulletDamage", 2.0f);
  // SpawnEnemyNo is one more than the number of enemies to kill, and the fallback keeps that
  // relation to TotalEnemy. KillCounters is not called for campaigns, so TotalEnemy keeps the
  // value it already had.
  SpawnEnemyNo = TableAt(Spawn_Enemy, level, "Spawn_Enemy", TotalEnemy + 1);
}

// Solo and squad lists share the level counter logic, the random environment and the kill
// counters; they differ in the start position, the squad and the tables used. Levels have no upper
// limit: past the tabled ones the health is fixed and the enemy count is drawn at random.
void Gameplay::SetUpMissionList(int mode) {
  const bool squad = mode == progress::kSquadList;
  const int level = ListLevel(Prefs::GetInt(keys::LevelCounterKey(mode)));
  if (Level_T) Level_T->SetActive(true);
  // The counter starts at 0 and the screen at 1, so a stored 4 shows as 5.
  ShowCount(Level_T, level + 1);
  env = engine::Random::Range(0, 2);
  // The damage figure, 2.0 for desert and 3.5 for snow, is used by the solo branch only; the squad
  // branch has 3.5 in both environments.
  const Battlefield b = env == 0
                            ? Battlefield{DesertEnv, &Pos, 2.0f, TeamAiDesert, SpawnPosTeamMode}
                            : Battlefield{SnowEnv, &Pos2, 3.5f, TeamAiSnow, SpawnPosTeamMode2};
  // Decides between tables and fixed values. Without it, TableAt would log a warning and repeat
  // the last entry for each later level.
  const bool tabled = level < progress::kTabledLevelCount;
  if (squad) {
    if (b.env) b.env->SetActive(true);
    if (b.squad) b.squad->SetActive(true);
    ShowAllies();
    // A squad mission starts at the environment's single team position, where a solo one draws one
    // of the twelve points.
    PlacePlayer(b.start.get());
    if (tabled) {
      HealthByTable(level);
      Enemy_BD = TableAt(Enemy_BulletDamageTeamMode, level, "Enemy_BulletDamageTeamMode", 3.5f);
      SpawnEnemyNo = TableAt(Spawn_EnemyTeamMode, level, "Spawn_EnemyTeamMode", 26);
    } else {
      FixedHealth();
      Enemy_BD = 3.5f;
      // Gives 26 to 35, which KillCounters turns into a target of 25 to 34 kills.
      SpawnEnemyNo = engine::Random::Range(26, 36);
    }
  } else {
    const int k = engine::Random::Range(0, kSpawnPoints);
    if (b.env) b.env->SetActive(true);
    ShowAllies();
    PlacePlayer(PointAt(*b.points, k, env == 0 ? "Pos" : "Pos2"));
    if (tabled) {
      HealthByTable(level);
      Enemy_BD = TableAt(Enemy_BulletDamage, level, "Enemy_BulletDamage", b.fallbackDamage);
      SpawnEnemyNo = TableAt(Spawn_Enemy, level, "Spawn_Enemy", 16);
    } else {
      FixedHealth();
      Enemy_BD = b.fallbackDamage;
      // Gives 16 to 25, so the target is 15 to 24 kills.
      SpawnEnemyNo = engine::Random::Range(16, 26);
    }
  }
  // Comes last because the kill target is derived from the SpawnEnemyNo that the branches above
  // have just set.
  KillCounters();
}

// Deathmatch has no level: health is fixed, enemy damage follows the difficulty rung, and the
// match is played to a death target drawn from DeathWinCount. The kill target of the other modes
// is not touched.
void Gameplay::SetUpDeathmatch() {
  env = engine::Random::Range(0, 2);
  const Object& e = env == 0 ? DesertEnv : SnowEnv;
  const Object& squad = env == 0 ? TeamAiDesert : TeamAiSnow;
  const engine::Ref<engine::Transform>& start = env == 0 ? SpawnPosTeamMode : SpawnPosTeamMode2;
  if (e) e->SetActive(true);
  if (squad) squad->SetActive(true);
  PlacePlayer(start.get());
  FixedHealth();
  // Keeps the team's start position for the player kit, which asks for it through
  // MissionPlayerLink::NewPos.
  NewPos = start;
  SpawnEnemyNo = kDeathmatchEnemies;
  Enemy_BD = progress::EnemyBulletDamageForRung(progress::DifficultyRung());
  // Draws 0 to 4; DeathTarget copes with a list shorter than five and with an unusable entry.
  const int j = engine::Random::Range(0, 5);
  WinCount = DeathTarget(DeathWinCount, j);
  // The list holds addresses, so the loop works on the members themselves; an unassigned counter
  // is passed over.
  for (const Object* o : {&Player_T, &Enemy_T, &Target_T})
    if (*o) (*o)->SetActive(true);
  // Each side's counter shows the other side's losses: the player's reads the enemy deaths, and
  // the enemy's reads the team's deaths.
  ShowCount(Player_T, EnemyDeathCounter);
  ShowCount(Enemy_T, TeamDeathCounter);
  ShowCount(Target_T, WinCount);
}

// The target is one below SpawnEnemyNo: with 16, TotalEnemy becomes 15 and the target counter
// reads 15. SpawnEnemyNo must be final before this runs.
void Gameplay::KillCounters() {
  TotalEnemy = SpawnEnemyNo - 1;
  if (Player_T) Player_T->SetActive(true);
  if (Target_T) Target_T->SetActive(true);
  ShowCount(Player_T, EnemyKilled);
  ShowCount(Target_T, TotalEnemy);
}

// TableAt never reads past the end, so a level beyond a table takes its last entry and an empty
// table gives the fixed health. The slider's maximum is set before its value, so that the new
// value lies within its range and the bar starts full.
void Gameplay::HealthByTable(int level) {
  Player_Health = TableAt(PlayerHealth, level, "PlayerHealth", kFixedPlayerHealth);
  Enemy_Health = TableAt(EnemyHealth, level, "EnemyHealth", kFixedEnemyHealth);
  if (HealthSlider) {
    HealthSlider->maxValue = Player_Health;
    HealthSlider->SetValue(Player_Health);
  }
}

// Leaves the same fields and slider in the same state as HealthByTable, so the set-up methods can
// use either one.
void Gameplay::FixedHealth() {
  Player_Health = kFixedPlayerHealth;
  Enemy_Health = kFixedEnemyHealth;
  if (HealthSlider) {
    HealthSlider->maxValue = kFixedPlayerHealth;
    HealthSlider->SetValue(kFixedPlayerHealth);
  }
}

// A null position is a normal input: PointAt returns it for an empty list, and a start position
// may be unassigned. The player then stays where the scene placed it.
void Gameplay::PlacePlayer(const engine::Transform* at) {
  if (!Player || !at) return;
  Player->transform()->SetPosition(at->position());
  Player->transform()->SetRotation(at->rotation());
}

// Writes the TeamMate count, whatever the text field's name suggests. Deathmatch does not call it.
void Gameplay::ShowAllies() {
  if (PlayerKilledText) PlayerKilledText->text = std::to_string(TeamMate);
}

// The number belongs to a Text on the counter's first child, not on the counter itself, so the
// order of the children matters. A counter without such a text is left unchanged.
void Gameplay::ShowCount(const Object& counter, int value) {
  if (!counter) return;
  engine::Transform* first = counter->transform()->GetChild(0);
  auto* text = first ? first->GetComponent<engine::Text>() : nullptr;
  if (text) text->text = std::to_string(value);
}

// Takes an index drawn for twelve points and fits it to the list there is: with 8 points, index 11
// becomes 11 % 8 = 3. The index must not be negative, as it is cast to an unsigned type. The name
// is only for the log.
const engine::Transform* Gameplay::PointAt(const Points& points, int k, const char* name) const {
  if (points.empty()) {
    engine::Log::Warning(std::string("mission: no spawn points in ") + name);
    return nullptr;
  }
  if (k >= static_cast<int>(points.size())) {
    engine::Log::Warning(std::string("mission: ") + name + " has " + std::to_string(points.size()) +
                         " spawn points, not 12; point " + std::to_string(k) + " wraps round");
    k %= static_cast<int>(points.size());
  }
  return points[static_cast<size_t>(k)].get();
}

// [SECTION] Fields and operations by name

void Gameplay::Reflect(engine::Reflector<Gameplay>& r) {
  using G = Gameplay;
  // The strings are the names by which fields are found, so their spelling, odd forms included,
  // has to match whatever refers to them; renaming a member need not change its string. A new
  // field can be reached by name only after it is added here.
  r.Static("ins", &G::ins).Field("test", &G::test).Field("AutoFire", &G::AutoFire);
  r.Field("testSprint", &G::testSprint).Field("check", &G::check).Field("flag", &G::flag);
  r.Field("CompleteFlag", &G::CompleteFlag).Field("FailFlag", &G::FailFlag);
  r.Field("PauseFlag", &G::PauseFlag).Field("A_Fire", &G::A_Fire);
  r.Field("EnemyKilled", &G::EnemyKilled).Field("TeamMate", &G::TeamMate);
  r.Field("SpawnEnemyNo", &G::SpawnEnemyNo).Field("TotalEnemy", &G::TotalEnemy);
  r.Field("Counter", &G::Counter).Field("Headshot_Counter", &G::Headshot_Counter);
  r.Field("EnemyKilled_Player", &G::EnemyKilled_Player);
  r.Field("EnemyKilledText", &G::EnemyKilledText).Field("PlayerKilledText", &G::PlayerKilledText);
  r.Field("G_Text", &G::G_Text).Field("H_Text", &G::H_Text).Field("Level_No", &G::Level_No);
  r.Field("HeadShot", &G::HeadShot).Field("Team_KilNo", &G::Team_KilNo);
  r.Field("My_KilNo", &G::My_KilNo).Field("Damage_Text", &G::Damage_Text);
  r.Field("AiEnemy", &G::AiEnemy).Field("CompletePannel", &G::CompletePannel);
  r.Field("FailPannel", &G::FailPannel).Field("PausePannel", &G::PausePannel);
  r.Field("DesertEnv", &G::DesertEnv).Field("SnowEnv", &G::SnowEnv).Field("Player", &G::Player);
  r.Field("Next_B", &G::Next_B).Field("RewardPannel", &G::RewardPannel);
  r.Field("StatsPannel", &G::StatsPannel).Field("ControlSet", &G::ControlSet);
  r.Field("T_killText", &G::T_killText).Field("Pos", &G::Pos).Field("Pos2", &G::Pos2);
  r.Field("PlayerPos1", &G::PlayerPos1).Field("PlayerPos2", &G::PlayerPos2);
  r.Field("PlayerHealth", &G::PlayerHealth).Field("EnemyHealth", &G::EnemyHealth);
  r.Field("Enemy_BulletDamage", &G::Enemy_BulletDamage);
  r.Field("Enemy_BulletDamageTeamMode", &G::Enemy_BulletDamageTeamMode);
  r.Field("Player_Health", &G::Player_Health).Field("Enemy_Health", &G::Enemy_Health);
  r.Field("Enemy_BD", &G::Enemy_BD).Field("Team_BD", &G::Team_BD);
  r.Field("Spawn_Enemy", &G::Spawn_Enemy);
  r.Field("Player_BulletDamage_MP5", &G::Player_BulletDamage_MP5);
  r.Field("Player_BulletDamage_M4", &G::Player_BulletDamage_M4);
  r.Field("Player_BulletDamage_Sniper", &G::Player_BulletDamage_Sniper);
  r.Field("Player_BulletDamage_Ak47", &G::Player_BulletDamage_Ak47);
  r.Field("Spawn_EnemyTeamMode", &G::Spawn_EnemyTeamMode);
  r.Field("DeathWinCount", &G::DeathWinCount).Field("Player_BD_MP5", &G::Player_BD_MP5);
  r.Field("Player_BD_M4", &G::Player_BD_M4).Field("Player_BD_Sniper", &G::Player_BD_Sniper);
  r.Field("Player_BD_Ak47", &G::Player_BD_Ak47).Field("MP5_Clip", &G::MP5_Clip);
  r.Field("M4_Clip", &G::M4_Clip).Field("Sniper_Clip", &G::Sniper_Clip);
  r.Field("Ak47_Clip", &G::Ak47_Clip).Field("Sniper_Clip2", &G::Sniper_Clip2);
  r.Field("Sniper_Clip3", &G::Sniper_Clip3).Field("Audio_Source", &G::Audio_Source);
  r.Field("b1", &G::b1).Field("J1", &G::J1).Field("HealthSlider", &G::HealthSlider);
  r.Field("H_S", &G::H_S).Field("HealValue", &G::HealValue).Field("DamageCount", &G::DamageCount);
  r.Field("DamageCountFinal", &G::DamageCountFinal).Field("env", &G::env);
  r.Field("TeamAiDesert", &G::TeamAiDesert).Field("TeamAiSnow", &G::TeamAiSnow);
  r.Field("SpawnPosTeamMode", &G::SpawnPosTeamMode);
  r.Field("SpawnPosTeamMode2", &G::SpawnPosTeamMode2).Field("NewPos", &G::NewPos);
  r.Static("reward", &G::reward).Field("TeamPlayer", &G::TeamPlayer);
  r.Field("TeamDeathCounter", &G::TeamDeathCounter);
  r.Field("EnemyDeathCounter", &G::EnemyDeathCounter).Field("WinCount", &G::WinCount);
  r.Field("TeamKillCount", &G::TeamKillCount).Field("Target_T", &G::Target_T);
  r.Field("Level_T", &G::Level_T).Field("Enemy_T", &G::Enemy_T).Field("Player_T", &G::Player_T);

  // For checks: the time scale the mission set, and whether the coin video was paid.
  r.Computed("timeScale", [](const G&) { return engine::Value::Float(engine::Time::timeScale()); });
  r.Computed("doubleCoinsPaid",
             [](const G& g) { return engine::Value::Bool(g.doubleCoinsPaid()); });

  r.Op("Ins_Enemy", &G::Ins_Enemy).Op("Ins_TeamMate", &G::Ins_TeamMate);
  r.Op("Kill_Enemy", &G::Kill_Enemy).Op("Kill_TeamMate", &G::Kill_TeamMate);
  r.Op("BulletDamage", &G::BulletDamage).Op("GameOver", &G::GameOver);
  r.Op("LevelFail", &G::LevelFail).Op("CountHeadshot", &G::CountHeadshot);
  r.Op("AddGrenadeReward", &G::AddGrenadeReward).Op("AddHealReward", &G::AddHealReward);
  r.Op("Pause", &G::Pause).Op("Resume", &G::Resume);
  r.Op("ControlSettingOn", &G::ControlSettingOn).Op("ControlSettingOff", &G::ControlSettingOff);
  r.Op("Restart", &G::Restart).Op("Home", &G::Home).Op("Next", &G::Next);
  r.Op("Auto_fire", &G::Auto_fire).Op("CrouchButton", &G::CrouchButton);
  r.Op("CrouchDisable", &G::CrouchDisable);
  r.Op("DoubleCoinPayout", &G::DoubleCoinPayout).Op("SkipLevelPayout", &G::SkipLevelPayout);
}

}  // namespace outpost
