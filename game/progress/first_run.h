// First-run defaults: the values written once, on the first menu start of a fresh install,
// in a fixed order. Coins, level and completion counters, difficulty, the selected weapon and
// the ownership flags are not seeded; they start from their missing value 0. Leans on Prefs
// and progress_keys.h.
#pragma once

#include <array>
#include <functional>
#include <string_view>

namespace outpost::progress {

struct SeedEntry {
  std::string_view key;
  bool isFloat = false;
  float value = 0;  // an int key holds it truncated
};

// The defaults in the order they are written.
const std::array<SeedEntry, 14>& FirstRunDefaults();

// True once the defaults have been written ("start" reads 1).
bool FirstRunDone();

// Writes the defaults when "start" reads anything other than 1; false when nothing was
// written. afterVolume runs right after "volume" is written (the menu moves its slider
// there). The writes land together or not at all, so a run cut short in the middle can
// never leave "start" = 1 with the weapon keys missing.
bool SeedFirstRunDefaults(const std::function<void()>& afterVolume = {});

}  // namespace outpost::progress
