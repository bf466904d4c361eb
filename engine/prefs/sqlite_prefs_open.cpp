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
#include "engine/prefs/prefs_record.h"
#include "engine/prefs/sqlite_prefs.h"
#include "engine/prefs/sqlite_prefs_inspect.h"
#include "engine/prefs/sqlite_prefs_recover.h"
#include "engine/prefs/sqlite_query.h"

namespace engine {
namespace fs = std::filesystem;
using prefs_detail::Inspection;
using prefs_detail::Recovery;
using prefs_detail::Verdict;

struct SqlitePrefs::Attempt {
  std::unique_ptr<SqlitePrefs> store;
  std::string problem;  // why the file cannot be written
};

namespace {

constexpr int kBusyTimeoutMs = 2000;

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

// A look at what is at `path` without writing (a missing file reads as a fresh one) and, when
// the file is out of reach, the best read of it there is.
struct Found {
  Inspection look;
  std::optional<Inspection> read;
};

Found Look(const fs::path& path) {
  Found found;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    found.look.fresh = true;
  } else if (!fs::is_regular_file(status)) {
    found.look.verdict = Verdict::kTrouble;
    found.look.problem = "it is not a regular file";
  } else {
    found.look = prefs_detail::Inspect(path);
  }
  if (found.look.verdict == Verdict::kTrouble && fs::is_regular_file(status)) {
    Inspection read = prefs_detail::ReadDespiteTrouble(path, found.look);
    if (read.verdict == Verdict::kHealthy) found.read = std::move(read);
  }
  return found;
}

}  // namespace

SqlitePrefs::Attempt SqlitePrefs::OpenForWriting(const fs::path& path, const Inspection& found,
                                                 PrefsCache values) {
  Attempt a;
  auto fail = [&a](std::string problem) {
    a.problem = std::move(problem);
    return std::move(a);
  };
  if (std::string foreign = ForeignSideFile(path); !foreign.empty()) return fail(foreign);

  // Set-up that writes; failing here means the place is unwritable, not that the file is bad.
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK)
    return fail("cannot be opened for writing: " + prefs_detail::ErrorText(raw, rc));
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if (sqlite3_db_readonly(raw, "main") == 1) return fail("the file is read-only");
  std::string mode;
  rc = prefs_detail::Query(raw, "PRAGMA journal_mode = WAL",
                           [&mode](sqlite3_stmt* row) { mode = prefs_detail::ColumnText(row, 0); });
  if (rc != SQLITE_DONE) return fail("cannot switch to WAL: " + prefs_detail::ErrorText(raw, rc));
  if (mode != "wal") {
    Log::Warning("prefs: " + path.string() + " runs in journal mode " + mode + " instead of wal");
  }
  rc = prefs_detail::Query(raw, "PRAGMA synchronous = FULL");
  if (rc != SQLITE_DONE) {
    return fail("cannot set synchronous=FULL: " + prefs_detail::ErrorText(raw, rc));
  }
  std::string error;
  if (found.fresh && Exec(raw, prefs_detail::kCreateSchema, error) != SQLITE_OK)
    return fail("cannot create the prefs table: " + error);
  if (found.version == prefs_detail::kOldFormatVersion) {
    if (!prefs_detail::UpgradeFromVersion1(raw, error)) return fail("cannot be upgraded: " + error);
    Log::Write("prefs: " + path.string() + " now keeps a check on every entry (format 2)");
  }

  Statements statements{prefs_detail::Prepare(raw, prefs_detail::kUpsertRecord),
                        prefs_detail::Prepare(raw, "BEGIN IMMEDIATE"),
                        prefs_detail::Prepare(raw, "COMMIT"),
                        prefs_detail::Prepare(raw, "ROLLBACK"),
                        prefs_detail::Prepare(raw, prefs_detail::kReadCounter),
                        prefs_detail::Prepare(raw, prefs_detail::kWriteCounter)};
  if (!statements.upsert || !statements.begin || !statements.commit || !statements.rollback ||
      !statements.readCounter || !statements.writeCounter) {
    return fail("cannot prepare statements: " + prefs_detail::ErrorText(raw, SQLITE_ERROR));
  }
  a.store.reset(new SqlitePrefs(path, std::move(values), std::move(statements), std::move(db)));
  return a;
}

std::unique_ptr<PrefsStore> SqlitePrefs::Open(const fs::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return Fallback(path, "cannot create its folder: " + ec.message());
  }
  const std::optional<std::int64_t> expected =
      prefs_detail::CommitCounterFile::Read(prefs_detail::CommitCounterFile::For(path), nullptr);

  Found where = Look(path);
  Inspection found = std::move(where.look);
  if (found.verdict == Verdict::kTrouble) {
    if (!where.read) return Fallback(path, found.problem);
    // What the file holds, every loss named as at any open; nothing can be put right on disk.
    const bool partial = where.read->partial;
    Recovery plan = prefs_detail::Recover(path, std::move(*where.read), expected);
    return Fallback(path, found.problem, std::move(plan.values), partial);
  }
  Recovery plan = prefs_detail::Recover(path, std::move(found), expected);
  if (plan.rebuild) {
    std::string error;
    const std::optional<fs::path> aside = SetDamagedFileAside(path, error);
    if (!aside)
      return Fallback(path, "it " + plan.problem + " and " + error, std::move(plan.values));
    Log::Error("prefs: " + path.string() + " " + plan.problem + "; moved it to " + aside->string() +
               " and " + plan.outcome);
    found = Inspection{};
    found.fresh = true;
  }

  Attempt a = OpenForWriting(path, found, plan.values);
  std::string error;
  if (a.store && !a.store->Start(plan.rebuild ? plan.values : PrefsCache{}, plan.commits, error))
    a.problem = "cannot be written: " + error;
  if (!a.problem.empty()) return Fallback(path, a.problem, std::move(plan.values));
  a.store->KeepLastGood();
  return std::move(a.store);
}

}  // namespace engine
