/*
 * Applies the unlock rule to plain numbers first, then to the counters in Prefs, where an empty
 * key marks a mode that has none.
 */
#include "game/progress/levels.h"

#include "engine/prefs/prefs.h"
#include "game/progress/progress_keys.h"

namespace outpost::progress {

bool IsUnlocked(int levelIndex, int completionCounter) { return levelIndex <= completionCounter; }

// With the counter at 3, winning level 3 gives 4, while winning level 1 or level 5 leaves 3.
int AdvanceFrontier(int wonLevel, int completionCounter) {
  return wonLevel == completionCounter ? completionCounter + 1 : completionCounter;
}

std::string LevelLabel(int levelIndex) { return std::to_string(levelIndex + 1); }

int CompletionCounter(int mode) {
  const std::string_view key = CompletionCounterKey(mode);
  return key.empty() ? 0 : engine::Prefs::GetInt(key);
}

bool IsLevelUnlocked(int mode, int levelIndex) {
  const std::string_view key = CompletionCounterKey(mode);
  // The key is tested first because a counter taken as 0 would make level 0 look unlocked in a
  // mode without levels.
  return !key.empty() && IsUnlocked(levelIndex, engine::Prefs::GetInt(key));
}

int RecordLevelWon(int mode, int wonLevel) {
  const std::string_view key = CompletionCounterKey(mode);
  if (key.empty()) return 0;
  const int before = engine::Prefs::GetInt(key);
  const int after = AdvanceFrontier(wonLevel, before);
  // Prefs is written only when the frontier moved, so a replay stores nothing.
  if (after != before) engine::Prefs::SetInt(key, after);
  return after;
}

}  // namespace outpost::progress
