// Gameplay, progress and outcome: the spawn sequence, the kill, ally and death reports, the
// win and loss sequences with their waits, the rewards of the won panel and the video payouts.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "game/mission/gameplay.h"
#include "game/mission/gameplay_internal.h"
#include "game/monetisation/ads_script.h"
#include "game/progress/difficulty.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost {

namespace keys = progress;
using engine::Prefs;
using mission_detail::Ads;
using mission_detail::SetActive;

namespace {
void AddToKey(std::string_view key, int amount) { Prefs::SetInt(key, Prefs::GetInt(key) + amount); }
}  // namespace

// [SECTION] Spawning

engine::Coroutine Gameplay::EnemyIns() {
  co_await engine::WaitForSeconds{kSpawnInterval};
  for (;;) {
    // Counter counts turns, not soldiers: a turn in which Spawn finds no template or point is
    // still used up. With SpawnEnemyNo = 3, turns 1, 2 and 3 spawn at 2, 4 and 6 s, and turn 4
    // ends the sequence at 8 s.
    ++Counter;
    // Past the end (not only at it), so a count spoilt below zero cannot spawn for ever.
    if (Counter >= SpawnEnemyNo + 1) co_return;
    Ins_Enemy();
    if (Counter >= SpawnEnemyNo + 1) co_return;
    co_await engine::WaitForSeconds{kSpawnInterval};
  }
}

const Gameplay::Points* Gameplay::SpawnPoints(int mode) const {
  if (mode == progress::kDesertCampaign) return &Pos;
  if (mode == progress::kSnowCampaign) return &Pos2;
  // The campaigns above have a fixed battlefield; the mission lists and team deathmatch follow
  // env. A null result makes Spawn do nothing, so in these modes an env other than 0 or 1 brings
  // in no soldiers.
  if (mode < progress::kSoloList || mode > progress::kTeamDeathmatch) return nullptr;
  if (env == 0) return &Pos;
  if (env == 1) return &Pos2;
  return nullptr;
}

// The search for a clear point wraps round the set and is bounded. With 12 points and k = 10 it
// tries 11, 0, 1 and so on up to 9; if all are too near the player, point 9 is used anyway, so a
// crowded set cannot block the spawn.
void Gameplay::Spawn(const Object& templ, const Points* points, int k, const char* what) {
  if (!points || !templ) return;
  const char* set = points == &Pos ? "Pos" : "Pos2";
  const engine::Transform* at = PointAt(*points, k, set);
  if (!at) return;
  // Never into the player's face: a point the player stands on gives way to the next one.
  for (size_t tries = 1;
       tries < points->size() && Player &&
       engine::Vector3::Distance(at->position(), Player->transform()->position()) < kSpawnClearance;
       ++tries)
    at = PointAt(*points, (k + static_cast<int>(tries)) % static_cast<int>(points->size()), set);
  engine::GameObject* copy = engine::Instantiate(templ.get(), at->position(), at->rotation());
  if (!copy) return;
  // Both sides share one number, raised only after a successful copy, so names run like Enemy1,
  // Ally2, Enemy3 and do not repeat within a mission.
  copy->name = std::string(what) + std::to_string(++spawned_);
  copy->SetActive(true);
}

void Gameplay::Ins_Enemy() {
  const int k = engine::Random::Range(0, 12);
  Spawn(AiEnemy, SpawnPoints(Prefs::GetInt(keys::kMode)), k, "Enemy");
}

void Gameplay::Ins_TeamMate() {
  // Drawn before the mode test, so a call in another mode still takes a number from the random
  // sequence.
  const int k = engine::Random::Range(0, 12);
  if (Prefs::GetInt(keys::kMode) != progress::kTeamDeathmatch) return;
  Spawn(TeamPlayer, SpawnPoints(progress::kTeamDeathmatch), k, "Ally");
}

// [SECTION] Reports of the soldiers and the player

void Gameplay::Kill_Enemy() {
  if (Prefs::GetInt(keys::kMode) == progress::kTeamDeathmatch) {
    ++EnemyDeathCounter;
    ShowCount(Player_T, EnemyDeathCounter);
    // Each death short of the target calls in one replacement. With WinCount = 10, deaths 1 to 9
    // each spawn an enemy and the tenth starts the win.
    if (EnemyDeathCounter == WinCount)
      StartComplete();
    else
      Ins_Enemy();
    return;
  }
  ++EnemyKilled;
  ShowCount(Player_T, EnemyKilled);
  if (EnemyKilled == TotalEnemy) StartComplete();
}

void Gameplay::Kill_TeamMate() {
  if (Prefs::GetInt(keys::kMode) == progress::kTeamDeathmatch) {
    ++TeamDeathCounter;
    // Each display shows the score of the side that made the kills: ally deaths go to Enemy_T,
    // enemy deaths to Player_T.
    ShowCount(Enemy_T, TeamDeathCounter);
    if (TeamDeathCounter == WinCount)
      StartFail();
    else
      Ins_TeamMate();
    return;
  }
  // In the other modes a lost ally is not replaced and cannot lose the mission; TeamMate just
  // counts down on the HUD.
  --TeamMate;
  if (PlayerKilledText) PlayerKilledText->text = std::to_string(TeamMate);
}

void Gameplay::BulletDamage(float Dam) { DamageCount += Dam; }

void Gameplay::CountHeadshot() {
  ++Headshot_Counter;
  if (Audio_Source && HeadShot_Clip) Audio_Source->PlayOneShot(HeadShot_Clip);
}

void Gameplay::GameOver() { StartFail(); }

void Gameplay::LevelFail() { StartFail(); }

// [SECTION] Win and loss

// One outcome per mission: a death after the win (or a kill after the loss) would pay or
// take away a second time and stack both panels.
void Gameplay::StartComplete() {
  if (CompleteFlag || FailFlag) {
    engine::Log::Write("mission: already decided; the win is not counted again");
    return;
  }
  StartCoroutine(Complete());
}

void Gameplay::StartFail() {
  if (CompleteFlag || FailFlag) {
    engine::Log::Write("mission: already decided; the loss is not counted again");
    return;
  }
  StartCoroutine(Fail());
}

void Gameplay::RecordWin(int mode) {
  if (mode == progress::kTeamDeathmatch) {
    // Wins are recorded only below the top rung: if kMaxDifficulty were 5, a win on rung 4 would
    // count and one on rung 5 would not.
    if (progress::DifficultyRung() <= progress::kMaxDifficulty - 1) progress::RecordDeathmatchWon();
    return;
  }
  const std::string_view counter = keys::LevelCounterKey(mode);
  if (!counter.empty()) progress::RecordLevelWon(mode, Prefs::GetInt(counter));
}

engine::Coroutine Gameplay::Complete() {
  // Raised before the first wait, so a death reported while the won panel is still pending finds
  // the mission decided and StartFail refuses it.
  CompleteFlag = true;
  AutoFire = false;
  const int mode = Prefs::GetInt(keys::kMode);
  // Reads the level counter before Next can raise it, so the win is recorded for the level just
  // played.
  RecordWin(mode);
  if (mode == progress::kTeamDeathmatch) {
    SetActive(T_killText, true);
    // The allies get what the player did not kill: with WinCount = 20 and 8 kills by the player,
    // 12 are theirs. The squad list does the same from TotalEnemy.
    TeamKillCount = WinCount - EnemyKilled_Player;
  } else if (mode == progress::kSquadList) {
    SetActive(T_killText, true);
    TeamKillCount = TotalEnemy - EnemyKilled_Player;
  }
  const bool campaign = mode == progress::kDesertCampaign || mode == progress::kSnowCampaign;
  // Uses the same limit as NextLevelCounter: with a count of 10, level 9 gives 10 >= 10 and the
  // button goes, as there is no level to move to.
  if (campaign && Prefs::GetInt(keys::LevelCounterKey(mode)) + 1 >= progress::kCampaignLevelCount)
    SetActive(Next_B, false);
  // Paid before the waits, so the coins are already in the store if the scene is left before the
  // panel opens, 3.5 s later.
  AddToKey(keys::kTotalCoins, kWinCoins);
  engine::Log::Write("mission: won, +" + std::to_string(kWinCoins) + " coins");
  co_await engine::WaitForSeconds{2.0f};
  if (Audio_Source && Win) Audio_Source->PlayOneShot(Win);
  // Read after the 2 s wait, so headshots and damage reported during it are still shown.
  if (HeadShot) HeadShot->text = std::to_string(Headshot_Counter);
  if (Team_KilNo) Team_KilNo->text = std::to_string(TeamKillCount);
  if (My_KilNo) My_KilNo->text = std::to_string(EnemyKilled_Player);
  if (Damage_Text) Damage_Text->text = FloatText(DamageCount);
  co_await engine::WaitForSeconds{1.5f};
  SetActive(CompletePannel, true);
  if (AdsScript* ads = Ads()) {
    ads->LevelComplete();
    ads->ShowBottomRightLargeBanner();
  }
}

engine::Coroutine Gameplay::Fail() {
  FailFlag = true;
  AutoFire = false;
  engine::Log::Write("mission: lost");
  co_await engine::WaitForSeconds{1.5f};
  if (AdsScript* ads = Ads()) ads->LevelFail();
  SetActive(FailPannel, true);
  co_await engine::WaitForSeconds{1.0f};
  if (AdsScript* ads = Ads()) ads->ShowBottomRightLargeBanner();
}

// [SECTION] Rewards of the won panel

void Gameplay::AddGrenadeReward() {
  AddToKey(keys::kGernade, 1);
  SetActive(RewardPannel, false);
  StartCoroutine(CompleteAd());
}

void Gameplay::AddHealReward() {
  AddToKey(keys::kHealCount, 1);
  SetActive(RewardPannel, false);
  StartCoroutine(CompleteAd());
}

// Follows the choice of a reward: the won panel opens at once and the banner a second later. The
// manager is looked up again after the wait instead of keeping a pointer across it.
engine::Coroutine Gameplay::CompleteAd() {
  if (AdsScript* ads = Ads()) ads->LevelComplete();
  SetActive(CompletePannel, true);
  co_await engine::WaitForSeconds{1.0f};
  if (AdsScript* ads = Ads()) ads->ShowBottomRightLargeBanner();
}

// [SECTION] Video payouts

void Gameplay::DoubleCoinPayout() {
  // Pays only after a win and once per mission: 200 coins on top of the 200 from Complete, 400 in
  // all.
  if (!CompleteFlag || doubleCoinsPaid_) {
    engine::Log::Write("mission: no won coins to double");
    return;
  }
  doubleCoinsPaid_ = true;
  AddToKey(keys::kTotalCoins, kWinCoins);
  engine::Log::Write("mission: coins doubled, +" + std::to_string(kWinCoins) + " coins");
}

void Gameplay::SkipLevelPayout() {
  if (!FailFlag || CompleteFlag || skipPaid_) {
    engine::Log::Write("mission: no lost level to skip");
    return;
  }
  skipPaid_ = true;
  // Records the lost level as won, without coins. It must precede Next, which moves the counter
  // on; the other way round the following level would be recorded.
  RecordWin(Prefs::GetInt(keys::kMode));
  engine::Log::Write("mission: level skipped");
  Next();
}

}  // namespace outpost
