// Looking up the mission's per-level tables safely: a level counter past a table's end, a
// negative one, a campaign counter past its last level or a short list of death targets gives
// a clear log line and a value the mission can be played with, never a read past the end.
// Leans on the progress rules (levels.h) and the log.
#pragma once

#include <vector>

namespace outpost {

// A campaign level counter as the tables are read: 0 to 14 (a stored value outside is kept,
// only the lookup is held to the campaign's levels).
int CampaignLevel(int storedCounter);
// A mission-list level counter as set-up reads it: negative ones count as level 0.
int ListLevel(int storedCounter);

// Entry `level` of a table; past the end the last entry, in an empty table `fallback`.
float TableAt(const std::vector<float>& table, int level, const char* name, float fallback);
int TableAt(const std::vector<int>& table, int level, const char* name, int fallback);

// The death target drawn as entry j (0 to 4) of the team-deathmatch targets; a short list
// wraps, an empty one or a target below 1 gives kFallbackDeathTarget.
inline constexpr int kFallbackDeathTarget = 10;
int DeathTarget(const std::vector<int>& targets, int j);

}  // namespace outpost
