/*
 * Turns stored level counters and drawn indices into values the mission set-up can use. The set-up
 * first passes a counter through CampaignLevel or ListLevel, then reads its tables through
 * TableAt, whose two overloads share Lookup. Input that has to be corrected is mostly logged and
 * replaced, so that a mission can still start.
 */
#include "game/mission/mission_tables.h"

#include <string>

#include "engine/core/log.h"
#include "game/progress/levels.h"

namespace outpost {

namespace {
template <class T>
T Lookup(const std::vector<T>& table, int level, const char* name, T fallback) {
  // Must come first: an empty table would make the last index -1.
  if (table.empty()) {
    engine::Log::Warning(std::string("mission: the table ") + name +
                         " is empty; using the standard value");
    return fallback;
  }
  const int last = static_cast<int>(table.size()) - 1;
  if (level > last) {
    engine::Log::Warning("mission: level " + std::to_string(level) + " is past the end of " + name +
                         " (" + std::to_string(table.size()) + " entries); using entry " +
                         std::to_string(last));
    level = last;
  }
  // A negative level quietly reads entry 0, while one past the end has already been logged and cut
  // to the last entry: level 20 of 15 entries reads entry 14.
  return table[static_cast<size_t>(level < 0 ? 0 : level)];
}
}  // namespace

// Clamps at both ends, so with levels 0 to 14 a counter of 17 plays 14 and -3 plays 0.
int CampaignLevel(int storedCounter) {
  const int last = progress::kCampaignLevelCount - 1;
  if (storedCounter >= 0 && storedCounter <= last) return storedCounter;
  const int level = storedCounter < 0 ? 0 : last;
  engine::Log::Warning("mission: campaign level counter " + std::to_string(storedCounter) +
                       " is outside 0 to " + std::to_string(last) + "; playing level " +
                       std::to_string(level));
  return level;
}

// Has no upper limit, because the mission lists go on past their tables.
int ListLevel(int storedCounter) {
  if (storedCounter >= 0) return storedCounter;
  engine::Log::Warning("mission: level counter " + std::to_string(storedCounter) +
                       " is negative; playing level 0");
  return 0;
}

float TableAt(const std::vector<float>& table, int level, const char* name, float fallback) {
  return Lookup(table, level, name, fallback);
}

int TableAt(const std::vector<int>& table, int level, const char* name, int fallback) {
  return Lookup(table, level, name, fallback);
}

int DeathTarget(const std::vector<int>& targets, int j) {
  if (targets.empty()) {
    engine::Log::Warning("mission: no death targets; playing to " +
                         std::to_string(kFallbackDeathTarget));
    return kFallbackDeathTarget;
  }
  // With three targets, j = 4 reads entry 4 % 3 = 1; j must not be negative.
  const int target = targets[static_cast<size_t>(j) % targets.size()];
  if (target >= 1) return target;
  engine::Log::Warning("mission: death target " + std::to_string(target) +
                       " can never be reached; playing to " + std::to_string(kFallbackDeathTarget));
  return kFallbackDeathTarget;
}

}  // namespace outpost
