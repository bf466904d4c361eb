// The last good copy of the store ("<store>.last-good"): written after every open that found the
// store sound, so it holds the state at the start of this run; read when the store turns out
// damaged, to put back what can be put back. Leans on SQLite and POSIX.
#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine::prefs_detail {

std::filesystem::path LastGoodPath(const std::filesystem::path& store);

// A consistent copy of `db`'s main database: VACUUM INTO a temporary name, synced, then renamed
// over the previous copy, so a copy on disk is always whole. False with `error` filled in; the
// previous copy is then still there.
bool WriteLastGood(sqlite3* db, const std::filesystem::path& store, std::string& error);

}  // namespace engine::prefs_detail
