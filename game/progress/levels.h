// Game modes, level numbering and the unlock rule shared by the menu and the mission. A level
// index is 0-based and shown as index + 1; in modes 0 to 3 level i is unlocked when i is at
// most the mode's completion counter, which moves forward only when the frontier level is won.
// Leans on Prefs and progress_keys.h.
#pragma once

#include <string>

namespace outpost::progress {

// The numbers stored under "mode".
enum GameMode : int {
  kDesertCampaign = 0,
  kSnowCampaign = 1,
  kSoloList = 2,
  kSquadList = 3,
  kTeamDeathmatch = 4,
};

inline constexpr int kCampaignLevelCount = 15;  // modes 0 and 1: indices 0..14
inline constexpr int kListLevelCount = 99999;   // entries the mode 2 and 3 lists show
inline constexpr int kTabledLevelCount = 50;    // modes 2 and 3 tune levels 0..49 from tables

// [SECTION] The rule on plain numbers
bool IsUnlocked(int levelIndex, int completionCounter);
// The completion counter after winning wonLevel: one past it when it was the frontier,
// unchanged otherwise (replaying an earlier level unlocks nothing).
int AdvanceFrontier(int wonLevel, int completionCounter);
// What a label shows for a level index.
std::string LevelLabel(int levelIndex);

// [SECTION] The rule on the stored counters
// The stored completion counter of a mode; 0 for a mode without one.
int CompletionCounter(int mode);
// False for modes without a level list (team deathmatch, unknown numbers).
bool IsLevelUnlocked(int mode, int levelIndex);
// Records a won level of mode 0..3 and returns the counter now stored; does nothing for
// other modes (returns 0).
int RecordLevelWon(int mode, int wonLevel);

}  // namespace outpost::progress
