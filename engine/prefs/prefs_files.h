// Where the preference file lives and how a damaged one is set aside (renamed, never deleted).
// Leans on the standard library and POSIX.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// $XDG_DATA_HOME/<app>/prefs.db when that variable holds an absolute path, else
// ~/.local/share/<app>/prefs.db, <app> being Application::folderName(). Only computes the path;
// SqlitePrefs::Open creates the folder.
std::filesystem::path DefaultPrefsPath();

// "<file>.damaged-<YYYYMMDD-HHMMSS>" in local time at `when`, or with "-1", "-2", ... appended
// when that name (or its -wal, -shm or -journal companion) is taken.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file, std::time_t when);

// Renames `file` and its -wal, -shm and -journal companions to FreeDamagedName(file, now).
// Returns the new name of the main file, or nullopt with `error` filled in. A companion left
// behind would be replayed into a fresh store, so failing to move one counts as failure.
std::optional<std::filesystem::path> SetDamagedFileAside(const std::filesystem::path& file,
                                                         std::string& error);

}  // namespace engine
