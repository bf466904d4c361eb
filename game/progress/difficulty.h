// The team-deathmatch difficulty ladder: the rung stored under "Difficulty" rises by one per
// win up to 52 and never falls; each rung sets the enemies' bullet damage. Leans on Prefs and
// progress_keys.h.
#pragma once

namespace outpost::progress {

inline constexpr int kMaxDifficulty = 52;

// Enemy bullet damage on a rung (rungs below 0 count as 0).
float EnemyBulletDamageForRung(int rung);
// The rung after a win: one higher while the stored rung is 51 or less, else unchanged.
int NextDifficultyRung(int storedRung);
// The stored rung (0 on a fresh install).
int DifficultyRung();
// Records a team deathmatch won and returns the rung now stored.
int RecordDeathmatchWon();

}  // namespace outpost::progress
