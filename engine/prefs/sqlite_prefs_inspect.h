// Read-only looks at a preference file: is it a healthy store of ours, damaged, or merely out of
// reach for now (trouble)? Nothing here writes to the file or its companions, so a damaged file
// is set aside exactly as it was found and a healthy one is never touched. Leans on SQLite and
// PrefsCache.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs_cache.h"
#include "engine/prefs/prefs_record.h"

namespace engine::prefs_detail {

enum class Verdict {
  kHealthy,  // ours and sound (or an empty file: `fresh`)
  kDamaged,  // not a database, fails its integrity check, or a schema other than ours
  kTrouble,  // cannot be read just now: I/O errors, a full disk, permissions, locks
};

struct Inspection {
  Verdict verdict = Verdict::kHealthy;
  std::string problem;                  // one line, for the log
  int code = 0;                         // SQLite's result code when SQLite refused
  bool fresh = false;                   // an empty database: the schema is still to be made
  bool partial = false;                 // read from the main file alone; its -wal could not be read
  int version = 0;                      // the format version of a healthy file
  PrefsCache values;                    // every record that passed its check
  std::vector<DamagedRecord> damaged;   // records that failed their check
  std::optional<std::int64_t> commits;  // the counter inside, when there and sound
};

// Looks at an existing file in place, read-only.
Inspection Inspect(const std::filesystem::path& path);
// Looks at a file nobody writes in place (the last good copy): no locks, no side files.
Inspection InspectQuietFile(const std::filesystem::path& path);

// For a file that is out of reach: whatever can still be read of it without writing next to it
// (in place; else the main file alone when no -wal holds more; else a private copy of the file
// and its -wal in the temporary folder; else the main file alone, marked partial). Locked or busy
// files are not read: another process is changing them.
Inspection ReadDespiteTrouble(const std::filesystem::path& path, Inspection first);

}  // namespace engine::prefs_detail
