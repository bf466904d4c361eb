/*
 * Seeds the starting values from one ordered table inside a single Prefs transaction, with "start"
 * serving both as an entry and as the mark that seeding is done.
 */
#include "game/progress/first_run.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/progress_keys.h"

namespace outpost::progress {

const std::array<SeedEntry, 14>& FirstRunDefaults() {
  static const std::array<SeedEntry, 14> kDefaults = {{
      {kStart, false, 1},
      {kVolume, true, 1.0f},
      {kGernade, false, 10},
      {kHealCount, false, 4},
      {kMp5, false, 15},
      {kM4, false, 17},
      {kAk47, false, 20},
      {kSniper, false, 500},
      {kMp5Clip, false, 20},
      {kM4Clip, false, 20},
      {kSniperClip, false, 2},
      {kAk47Clip, false, 20},
      {kSniperClip2, false, 4},
      {kSniperClip3, false, 7},
  }};
  return kDefaults;
}

bool FirstRunDone() { return engine::Prefs::GetInt(kStart) == 1; }

// False means either already seeded or a failed commit. After a failed commit "start" is still not
// 1, so the next call tries again.
bool SeedFirstRunDefaults(const std::function<void()>& afterVolume) {
  if (FirstRunDone()) return false;
  engine::Prefs::Transaction tx;
  for (const SeedEntry& e : FirstRunDefaults()) {
    if (e.isFloat) {
      engine::Prefs::SetFloat(e.key, e.value);
    } else {
      engine::Prefs::SetInt(e.key, static_cast<int>(e.value));
    }
    // Runs inside the open transaction, before the later keys are written and before the commit is
    // known to succeed.
    if (e.key == kVolume && afterVolume) afterVolume();
  }
  if (!tx.Commit()) {
    engine::Log::Warning("progress: the first-run defaults could not be stored");
    return false;
  }
  return true;
}

}  // namespace outpost::progress
