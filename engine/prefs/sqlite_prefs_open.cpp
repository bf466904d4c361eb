// Opening a SqlitePrefs file: checks that the file is a healthy store of ours, loads it into the
// cache, and deals with damaged files (set aside, fresh store) and with files out of reach
// (left alone, memory fallback seeded from what could be read).
#include <sqlite3.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs_files.h"
#include "engine/prefs/sqlite_prefs.h"
#include "engine/prefs/sqlite_prefs_inspect.h"
#include "engine/prefs/sqlite_query.h"

namespace engine {
namespace fs = std::filesystem;
using prefs_detail::Inspection;
using prefs_detail::Verdict;

struct SqlitePrefs::Attempt {
  Verdict verdict = Verdict::kTrouble;
  std::unique_ptr<SqlitePrefs> store;
  std::string problem;
  PrefsCache readable;   // what could be read when the file cannot be written
  bool partial = false;  // `readable` lacks what the -wal holds
};

namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// Rewrites the format version it already holds: a real commit, so a store that cannot take one
// (side files it may not write, a full disk) is found out at open and not at the first purchase.
constexpr const char* kProbeWrite = "BEGIN IMMEDIATE; PRAGMA user_version = 1; COMMIT;";

// A -wal or -shm left behind by someone else's run that we may not write: SQLite would open
// it read-only and then refuse every write.
std::string ForeignSideFile(const fs::path& path) {
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = path.string() + suffix;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(side, ec)) && access(side.c_str(), W_OK) != 0)
      return side + " cannot be written (it belongs to another user or is read-only)";
  }
  return {};
}

int Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  error = message ? message : prefs_detail::ErrorText(db, rc);
  sqlite3_free(message);
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

std::unique_ptr<PrefsStore> Fallback(const fs::path& path, const std::string& reason,
                                     PrefsCache readable = {}, bool partial = false) {
  std::string line = "prefs: cannot keep progress in " + path.string() + ": " + reason +
                     "; the file is left as it is; using an in-memory store, progress will not "
                     "be kept after this run";
  if (partial) line += " (its -wal could not be read: values may be older than the last run's)";
  Log::Error(line);
  return std::make_unique<MemoryPrefs>(
      std::move(readable), "progress cannot be kept in " + path.string() + ": " + reason);
}

}  // namespace

SqlitePrefs::Attempt SqlitePrefs::TryOpen(const fs::path& path) {
  Attempt a;
  auto fail = [&a](Verdict verdict, std::string problem) {
    a.verdict = verdict;
    a.problem = std::move(problem);
    return std::move(a);
  };

  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  bool fresh = true;
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) return fail(Verdict::kTrouble, "it is not a regular file");
    Inspection found = prefs_detail::Inspect(path);
    if (found.verdict == Verdict::kTrouble) {
      Inspection read = prefs_detail::ReadDespiteTrouble(path, found);
      if (read.verdict == Verdict::kHealthy) {
        a.readable = std::move(read.values);
        a.partial = read.partial;
      }
      return fail(Verdict::kTrouble, std::move(found.problem));
    }
    if (found.verdict == Verdict::kDamaged)
      return fail(Verdict::kDamaged, std::move(found.problem));
    fresh = found.fresh;
    a.readable = std::move(found.values);
  }
  if (std::string foreign = ForeignSideFile(path); !foreign.empty())
    return fail(Verdict::kTrouble, std::move(foreign));

  // Set-up that writes; failing here means the place is unwritable, not that the file is bad.
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    return fail(Verdict::kTrouble,
                "cannot be opened for writing: " + prefs_detail::ErrorText(raw, rc));
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if (sqlite3_db_readonly(raw, "main") == 1)
    return fail(Verdict::kTrouble, "the file is read-only");
  std::string mode;
  rc = prefs_detail::Query(raw, "PRAGMA journal_mode = WAL",
                           [&mode](sqlite3_stmt* row) { mode = prefs_detail::ColumnText(row, 0); });
  if (rc != SQLITE_DONE) {
    return fail(Verdict::kTrouble, "cannot switch to WAL: " + prefs_detail::ErrorText(raw, rc));
  }
  if (mode != "wal") {
    Log::Warning("prefs: " + path.string() + " runs in journal mode " + mode + " instead of wal");
  }
  rc = prefs_detail::Query(raw, "PRAGMA synchronous = FULL");
  if (rc != SQLITE_DONE) {
    return fail(Verdict::kTrouble,
                "cannot set synchronous=FULL: " + prefs_detail::ErrorText(raw, rc));
  }
  std::string error;
  if (Exec(raw, fresh ? kCreateSchema : kProbeWrite, error) != SQLITE_OK) {
    return fail(Verdict::kTrouble,
                (fresh ? "cannot create the prefs table: " : "cannot be written: ") + error);
  }

  Statements statements{
      prefs_detail::Prepare(
          raw,
          "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
      prefs_detail::Prepare(raw, "BEGIN IMMEDIATE"), prefs_detail::Prepare(raw, "COMMIT"),
      prefs_detail::Prepare(raw, "ROLLBACK")};
  if (!statements.upsert || !statements.begin || !statements.commit || !statements.rollback) {
    return fail(Verdict::kTrouble,
                "cannot prepare statements: " + prefs_detail::ErrorText(raw, SQLITE_ERROR));
  }
  a.verdict = Verdict::kHealthy;
  a.store.reset(new SqlitePrefs(path, std::move(a.readable), std::move(statements), std::move(db)));
  return a;
}

std::unique_ptr<PrefsStore> SqlitePrefs::Open(const fs::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return Fallback(path, "cannot create its folder: " + ec.message());
  }

  Attempt first = TryOpen(path);
  if (first.verdict == Verdict::kHealthy) return std::move(first.store);
  if (first.verdict == Verdict::kTrouble) {
    return Fallback(path, first.problem, std::move(first.readable), first.partial);
  }

  std::string error;
  const std::optional<fs::path> aside = SetDamagedFileAside(path, error);
  if (!aside) return Fallback(path, "it is damaged (" + first.problem + ") and " + error);
  Log::Error("prefs: " + path.string() + " is damaged (" + first.problem + "); moved it to " +
             aside->string() + " and started a fresh store");

  Attempt fresh = TryOpen(path);
  if (fresh.verdict == Verdict::kHealthy) return std::move(fresh.store);
  return Fallback(path, "a fresh store cannot be created (" + fresh.problem + ")");
}

}  // namespace engine
