// What a store should hold after a look at its file: the file as it is, or a fresh file holding
// what can be saved (every record that passed its check, and from the last good copy whatever
// failed its check, went missing or was lost when the file went back in time). Each loss is
// logged by name. Leans on sqlite_prefs_inspect, prefs_last_good and Log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/prefs_cache.h"
#include "engine/prefs/sqlite_prefs_inspect.h"

namespace engine::prefs_detail {

struct Recovery {
  bool rebuild = false;      // set the file aside and start a fresh one holding `values`
  PrefsCache values;         // what the store holds from now on
  std::int64_t commits = 0;  // the counter continues from here
  std::string problem;       // "is damaged (...)", "went back in time", ...
  std::string outcome;       // what the fresh file holds, for the log line of a rebuild
};

// `main` is a healthy or damaged look at `path`; `expected` what its counter file holds.
Recovery Recover(const std::filesystem::path& path, Inspection main,
                 std::optional<std::int64_t> expected);

}  // namespace engine::prefs_detail
