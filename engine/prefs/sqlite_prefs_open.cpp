// Opening a SqlitePrefs file: checks that the file is a healthy store of ours, loads it into the
// cache, and deals with damaged or unwritable files (set aside, fresh store, memory fallback).
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs_files.h"
#include "engine/prefs/sqlite_prefs.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
enum class Outcome { kOpened, kDamaged, kUnavailable };
}  // namespace

struct SqlitePrefs::Attempt {
  Outcome outcome = Outcome::kUnavailable;
  std::unique_ptr<SqlitePrefs> store;
  std::string problem;
  PrefsCache readable;  // what could be read before a write-side failure
};

namespace {

constexpr int kFormatVersion = 1;  // PRAGMA user_version of our files
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

std::string ErrorText(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

// Runs one statement, handing each row to `row`; returns SQLITE_DONE on success.
int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row = {}) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  SqlitePrefs::Statement statement(raw);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (row) row(raw);
  }
  return rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

SqlitePrefs::Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return SqlitePrefs::Statement(raw);
}

// One row of the prefs table, or nullopt when it does not hold a value we could have written.
std::optional<PrefsValue> ReadValue(sqlite3_stmt* row) {
  const int type = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int64(row, 1)) {
    case 0: {
      if (type != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (v < std::numeric_limits<std::int32_t>::min() ||
          v > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return static_cast<std::int32_t>(v);
    }
    case 1: {
      if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
      const double v = sqlite3_column_double(row, 2);
      if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
      return static_cast<float>(v);
    }
    default:
      return std::nullopt;
  }
}

// The integrity report can run to many lines; the log gets the start of it on one line.
std::string OneLine(std::string text) {
  constexpr std::string_view kBanner = "*** in database main ***";
  if (text.rfind(kBanner, 0) == 0) text.erase(0, kBanner.size());
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  text.erase(0, text.find_first_not_of(' '));
  constexpr std::size_t kMaxLength = 160;
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

// Failing to read an existing file means damage, unless it is merely busy (another process).
Outcome ReadFailure(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
      return Outcome::kUnavailable;
    default:
      return Outcome::kDamaged;
  }
}

// Every SQLite database starts with this; checked first so junk never reaches SQLite.
// Returns what is wrong with the start of a non-empty file, or "" when it looks like a database.
std::string HeaderProblem(const fs::path& file) {
  static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                      'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return std::string("cannot be opened: ") + std::strerror(errno);
  char head[sizeof kMagic] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, in);
  std::fclose(in);
  if (got == sizeof head && std::equal(head, head + sizeof head, kMagic)) return "";
  return "not a database (its header is not SQLite's)";
}

bool FolderWritable(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return access(folder.c_str(), W_OK) == 0;
}

// "file:" URI that opens `path` as immutable: no locks, no WAL index, nothing written.
std::string ImmutableUri(const fs::path& path) {
  std::string uri = "file:";
  for (char c : path.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kHex[] = "0123456789abcdef";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

std::unique_ptr<PrefsStore> Fallback(const fs::path& path, const std::string& reason,
                                     PrefsCache readable = {}) {
  Log::Error("prefs: cannot keep progress in " + path.string() + ": " + reason +
             "; using an in-memory store, progress will not be kept after this run");
  return std::make_unique<MemoryPrefs>(std::move(readable));
}

// What a read-only look at an existing file found.
struct Inspection {
  Outcome outcome = Outcome::kOpened;  // kOpened: healthy (or empty) and ours
  std::string problem;
  int code = SQLITE_OK;  // SQLite's code when reading failed
  bool fresh = false;    // an empty database: the schema is still to be made
  PrefsCache values;
};

// Checks a file without writing to it, so a damaged file and its companions are set aside exactly
// as they were found. `immutable` is the last resort for a folder we may not write in; it reads
// the main file only, without what its -wal may hold.
Inspection Inspect(const fs::path& path, bool immutable) {
  Inspection result;
  int rc = SQLITE_OK;
  sqlite3* raw = nullptr;
  auto fail = [&](Outcome outcome, std::string problem) {
    result.outcome = outcome;
    result.problem = std::move(problem);
    return std::move(result);
  };
  auto readFailure = [&](const std::string& what) {
    result.code = rc;
    return fail(ReadFailure(rc), what + ErrorText(raw, rc));
  };

  rc = immutable ? sqlite3_open_v2(ImmutableUri(path).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                 : sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  SqlitePrefs::Db db(raw);
  if (rc != SQLITE_OK) return readFailure("cannot be opened: ");
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  std::string verdict;
  rc = Query(raw, "PRAGMA quick_check", [&verdict](sqlite3_stmt* row) {
    if (verdict.empty()) verdict = ColumnText(row, 0);
  });
  if (rc != SQLITE_DONE) return readFailure("cannot be read: ");
  if (verdict != "ok")
    return fail(Outcome::kDamaged, "integrity check failed: " + OneLine(verdict));

  sqlite3_int64 version = 0;
  int objects = 0;
  rc = Query(raw, "PRAGMA user_version",
             [&](sqlite3_stmt* row) { version = sqlite3_column_int64(row, 0); });
  if (rc == SQLITE_DONE) {
    rc = Query(raw, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
               [&objects](sqlite3_stmt*) { ++objects; });
  }
  if (rc != SQLITE_DONE) return readFailure("cannot be read: ");

  if (version == 0 && objects == 0) {
    result.fresh = true;
    return result;
  }
  if (version == 0) {
    return fail(Outcome::kDamaged,
                "not a prefs store: it holds other tables and no format version");
  }
  if (version != kFormatVersion) {
    return fail(Outcome::kDamaged, "unknown format version " + std::to_string(version));
  }
  std::vector<std::pair<std::string, int>> columns;  // name, primary-key position
  rc = Query(raw, "PRAGMA table_info(prefs)", [&columns](sqlite3_stmt* row) {
    columns.emplace_back(ColumnText(row, 1), sqlite3_column_int(row, 5));
  });
  if (rc != SQLITE_DONE) return readFailure("cannot be read: ");
  const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"kind", 0}, {"value", 0}};
  if (columns != expected) {
    return fail(Outcome::kDamaged, "the prefs table is missing or has the wrong columns");
  }

  int skipped = 0;
  rc = Query(raw, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* row) {
    if (auto value = ReadValue(row)) {
      result.values.Set(ColumnText(row, 0), *value);
    } else {
      ++skipped;
    }
  });
  if (rc != SQLITE_DONE) return readFailure("its entries cannot be read: ");
  if (skipped > 0) {
    Log::Warning("prefs: skipped " + std::to_string(skipped) + " unreadable entries in " +
                 path.string());
  }
  return result;
}

}  // namespace

SqlitePrefs::Attempt SqlitePrefs::TryOpen(const fs::path& path) {
  Attempt a;
  auto fail = [&a](Outcome outcome, std::string problem) {
    a.outcome = outcome;
    a.problem = std::move(problem);
    return std::move(a);
  };

  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  bool fresh = true;
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) {
      return fail(Outcome::kUnavailable, "it is not a regular file");
    }
    std::error_code sizeError;
    if (fs::file_size(path, sizeError) > 0) {
      if (std::string problem = HeaderProblem(path); !problem.empty()) {
        return fail(Outcome::kDamaged, std::move(problem));
      }
    }
    Inspection found = Inspect(path, false);
    if ((found.code & 0xff) == SQLITE_READONLY && !FolderWritable(path)) {
      // Reading needed a write (the WAL index) the folder does not allow: not damage. Keep
      // what the file holds for this run.
      Inspection again = Inspect(path, true);
      if (again.outcome == Outcome::kOpened) a.readable = std::move(again.values);
      return fail(Outcome::kUnavailable, "its folder cannot be written (" + found.problem + ")");
    }
    if (found.outcome != Outcome::kOpened) return fail(found.outcome, std::move(found.problem));
    fresh = found.fresh;
    a.readable = std::move(found.values);
  }

  // Set-up that writes; failing here means the place is unwritable, not that the file is bad.
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    return fail(Outcome::kUnavailable, "cannot be opened for writing: " + ErrorText(raw, rc));
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if (sqlite3_db_readonly(raw, "main") == 1) {
    return fail(Outcome::kUnavailable, "the file is read-only");
  }
  std::string mode;
  rc = Query(raw, "PRAGMA journal_mode = WAL",
             [&mode](sqlite3_stmt* row) { mode = ColumnText(row, 0); });
  if (rc != SQLITE_DONE) {
    return fail(Outcome::kUnavailable, "cannot switch to WAL: " + ErrorText(raw, rc));
  }
  if (mode != "wal") {
    Log::Warning("prefs: " + path.string() + " runs in journal mode " + mode + " instead of wal");
  }
  rc = Query(raw, "PRAGMA synchronous = FULL");
  if (rc != SQLITE_DONE) {
    return fail(Outcome::kUnavailable, "cannot set synchronous=FULL: " + ErrorText(raw, rc));
  }
  if (fresh) {
    char* message = nullptr;
    rc = sqlite3_exec(raw, kCreateSchema, nullptr, nullptr, &message);
    const std::string text = message ? message : ErrorText(raw, rc);
    sqlite3_free(message);
    if (rc != SQLITE_OK) {
      if (!sqlite3_get_autocommit(raw)) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
      return fail(Outcome::kUnavailable, "cannot create the prefs table: " + text);
    }
  }

  Statements statements{
      Prepare(raw,
              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
      Prepare(raw, "BEGIN IMMEDIATE"), Prepare(raw, "COMMIT"), Prepare(raw, "ROLLBACK")};
  if (!statements.upsert || !statements.begin || !statements.commit || !statements.rollback) {
    return fail(Outcome::kUnavailable,
                "cannot prepare statements: " + ErrorText(raw, SQLITE_ERROR));
  }
  a.outcome = Outcome::kOpened;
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
  if (first.outcome == Outcome::kOpened) return std::move(first.store);
  if (first.outcome == Outcome::kUnavailable) {
    return Fallback(path, first.problem, std::move(first.readable));
  }

  std::string error;
  const std::optional<fs::path> aside = SetDamagedFileAside(path, error);
  if (!aside) return Fallback(path, "it is damaged (" + first.problem + ") and " + error);
  Log::Error("prefs: " + path.string() + " is damaged (" + first.problem + "); moved it to " +
             aside->string() + " and started a fresh store");

  Attempt fresh = TryOpen(path);
  if (fresh.outcome == Outcome::kOpened) return std::move(fresh.store);
  return Fallback(path, "a fresh store cannot be created (" + fresh.problem + ")");
}

}  // namespace engine
