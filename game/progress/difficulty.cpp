/*
 * Turns the stored rung into bullet damage through a small table, and moves that rung up one win
 * at a time.
 */
#include "game/progress/difficulty.h"

#include <array>

#include "engine/prefs/prefs.h"
#include "game/progress/progress_keys.h"

namespace outpost::progress {

namespace {
struct Step {
  int fromRung;
  float damage;
};
// Highest matching step wins.
constexpr std::array<Step, 7> kLadder = {{
    {0, 4.0f},
    {5, 4.5f},
    {10, 4.8f},
    {20, 4.9f},
    {30, 5.0f},
    {40, 5.1f},
    {50, 5.2f},
}};
}  // namespace

// The scan does not stop at the first match, so kLadder must stay in rising order: rung 25 passes
// 0, 5, 10 and 20 and ends on 4.9. A negative rung matches nothing and keeps the first step's
// damage.
float EnemyBulletDamageForRung(int rung) {
  float damage = kLadder.front().damage;
  for (const Step& s : kLadder)
    if (rung >= s.fromRung) damage = s.damage;
  return damage;
}

// 51 becomes 52, and 52 stays 52.
int NextDifficultyRung(int storedRung) {
  return storedRung <= kMaxDifficulty - 1 ? storedRung + 1 : storedRung;
}

int DifficultyRung() { return engine::Prefs::GetInt(kDifficulty); }

int RecordDeathmatchWon() {
  const int next = NextDifficultyRung(DifficultyRung());
  engine::Prefs::SetInt(kDifficulty, next);
  return next;
}

}  // namespace outpost::progress
