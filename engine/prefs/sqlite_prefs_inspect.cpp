/*
 * Judges a preference file without changing it: healthy, damaged or out of reach. The header bytes
 * are checked with plain file reads, so that only a plausible file gets to SQLite; Examine() then
 * goes from integrity to format version, columns, records and counter, stopping at the first
 * failure. Each outcome travels in one Inspection, filled on the way. Single bad records do not
 * fail the file but are gathered for the recovery step. When the file is out of reach,
 * ReadDespiteTrouble() takes the first result and tries weaker ways of reading.
 */
#include "engine/prefs/sqlite_prefs_inspect.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs_record.h"
#include "engine/prefs/sqlite_query.h"

namespace engine::prefs_detail {
namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 2000;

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

// What the place does to us (I/O errors, a full disk, permissions, locks, memory) is trouble:
// the file is out of reach, not bad. Any other refusal to read it is about its bytes.
Verdict ReadFailure(int rc) {
  // The low byte is the primary result code; extended codes add detail above it. SQLITE_IOERR_READ
  // is 266, and 266 & 0xff gives 10, SQLITE_IOERR.
  switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL:
    case SQLITE_INTERRUPT:
    case SQLITE_NOLFS:
      return Verdict::kTrouble;
    default:
      return Verdict::kDamaged;
  }
}

bool Busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// What is wrong with a database header that SQLite itself would take for trouble or read
// wrongly (a write version it does not know makes the file read-only); "" when it is sound.
std::string HeaderFault(const unsigned char* h) {
  static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                      'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  if (!std::equal(h, h + sizeof kMagic, kMagic))
    return "not a database (its header is not SQLite's)";
  // Stored high byte first: 0x10 0x00 gives 4096, and 4096 & 4095 is 0, so it passes as a power of
  // two. The value 1 stands for 65536, which does not fit in two bytes.
  const unsigned pageSize = (h[16] << 8) | h[17];
  const bool pageSizeOk = pageSize == 1 || (pageSize >= 512 && (pageSize & (pageSize - 1)) == 0);
  const unsigned schemaFormat = (h[44] << 24) | (h[45] << 16) | (h[46] << 8) | h[47];
  const unsigned encoding = (h[56] << 24) | (h[57] << 16) | (h[58] << 8) | h[59];
  // An encoding above 1 means UTF-16, which is refused here although SQLite could read it. Zero
  // passes, as a database without a schema has it unset.
  if (!pageSizeOk || h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2 || h[21] != 64 ||
      h[22] != 32 || h[23] != 32 || schemaFormat > 4 || encoding > 1)
    return "its database header is damaged";
  return "";
}

// Checked first so junk never reaches SQLite.
Inspection HeaderCheck(const fs::path& file) {
  constexpr std::size_t kHeaderSize = 100;
  Inspection result;
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    result.verdict = Verdict::kTrouble;
    result.problem = std::string("cannot be opened: ") + std::strerror(errno);
    return result;
  }
  unsigned char head[kHeaderSize] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, in);
  const bool readError = std::ferror(in) != 0;
  // Kept before fclose(), which may set errno itself.
  const int error = errno;
  std::fclose(in);
  if (readError) {
    result.verdict = Verdict::kTrouble;
    result.problem = std::string("cannot be read: ") + std::strerror(error);
  } else if (got != 0) {
    // Any length from 1 to 99 bytes is damage, while an empty file falls through as healthy and is
    // left for SQLite to read as a fresh database.
    result.problem = got == sizeof head ? HeaderFault(head) : "not a database (it is too short)";
    if (!result.problem.empty()) result.verdict = Verdict::kDamaged;
  }
  return result;
}

// "file:" URI that opens `path` as immutable: no locks, no WAL index, nothing written.
std::string ImmutableUri(const fs::path& path) {
  std::string uri = "file:";
  for (char c : path.string()) {
    // These characters have a meaning of their own in a URI. A '?' (0x3f) becomes %3f; left alone,
    // the rest of the path would be taken for parameters.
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

using Columns = std::vector<std::pair<std::string, int>>;  // name, primary-key position

// The columns of `table`, as PRAGMA table_info lists them.
int TableColumns(sqlite3* db, const std::string& table, Columns& columns) {
  const std::string sql = "PRAGMA table_info(" + table + ")";  // our own table names only
  return Query(db, sql.c_str(), [&columns](sqlite3_stmt* row) {
    columns.emplace_back(ColumnText(row, 1), sqlite3_column_int(row, 5));
  });
}

// Loads the records: every one of format 2 must pass its check; format 1 had none.
int ReadRecords(sqlite3* db, Inspection& result, int& unreadable) {
  const bool checked = result.version == kFormatVersion;
  const char* sql =
      checked ? "SELECT key, kind, value, sum FROM prefs" : "SELECT key, kind, value FROM prefs";
  return Query(db, sql, [&](sqlite3_stmt* row) {
    std::string key = ColumnText(row, 0);
    const std::optional<PrefsValue> value = ReadValue(row, 1);
    // The check covers the key as well as the value, so a record whose key changed fails too. The
    // test on value comes first because the last term dereferences it.
    const bool sound =
        value && (!checked || (sqlite3_column_type(row, 3) == SQLITE_INTEGER &&
                               sqlite3_column_int64(row, 3) == RecordCheck(key, *value)));
    if (sound) {
      result.values.Set(key, *value);
    } else if (checked) {
      result.damaged.push_back(ReadDamaged(row));
    } else {
      ++unreadable;
    }
  });
}

int ReadCounter(sqlite3* db, Inspection& result) {
  // A counter that is absent, negative or fails its check leaves result.commits empty but is no
  // read error, so the records stay usable and recovery only warns.
  return Query(db, kReadCounter, [&result](sqlite3_stmt* row) {
    const sqlite3_int64 commits = sqlite3_column_int64(row, 0);
    if (sqlite3_column_type(row, 0) == SQLITE_INTEGER && commits >= 0 &&
        sqlite3_column_int64(row, 1) == CounterCheck(commits))
      result.commits = commits;
  });
}

// The checks on an open read-only connection.
Inspection Examine(sqlite3* db, const fs::path& path) {
  Inspection result;
  int rc = SQLITE_OK;
  auto fail = [&](Verdict verdict, std::string problem) {
    result.verdict = verdict;
    result.problem = std::move(problem);
    return std::move(result);
  };
  // rc is captured by reference, so this reports the latest query. ReadDespiteTrouble() needs the
  // code to tell a locked file from other trouble.
  auto readFailure = [&](const std::string& what) {
    result.code = rc;
    return fail(ReadFailure(rc), what + ErrorText(db, rc));
  };

  std::string verdict;
  rc = Query(db, "PRAGMA quick_check", [&verdict](sqlite3_stmt* row) {
    // A sound file gives the single row "ok"; otherwise the first reported fault is enough for the
    // log.
    if (verdict.empty()) verdict = ColumnText(row, 0);
  });
  if (rc != SQLITE_DONE) return readFailure("cannot be read: ");
  if (verdict != "ok")
    return fail(Verdict::kDamaged, "integrity check failed: " + OneLine(verdict));

  sqlite3_int64 version = 0;
  int objects = 0;
  rc = Query(db, "PRAGMA user_version",
             [&](sqlite3_stmt* row) { version = sqlite3_column_int64(row, 0); });
  if (rc == SQLITE_DONE) {
    // The underscore is a LIKE wildcard, so it is escaped to leave out only names that really
    // start with "sqlite_", which are SQLite's own objects.
    rc = Query(db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
               [&objects](sqlite3_stmt*) { ++objects; });
  }
  if (rc != SQLITE_DONE) return readFailure("cannot be read: ");

  // A file of zero bytes ends up here as well. Version 0 alone is not enough, since a database
  // with other contents must not get our schema.
  if (version == 0 && objects == 0) {
    result.fresh = true;
    return result;
  }
  if (version == 0) {
    return fail(Verdict::kDamaged,
                "not a prefs store: it holds other tables and no format version");
  }
  if (version != kFormatVersion && version != kOldFormatVersion) {
    return fail(Verdict::kDamaged, "unknown format version " + std::to_string(version));
  }
  result.version = static_cast<int>(version);
  const bool checked = version == kFormatVersion;
  Columns prefs, meta;
  rc = TableColumns(db, "prefs", prefs);
  if (rc == SQLITE_DONE && checked) rc = TableColumns(db, "meta", meta);
  if (rc != SQLITE_DONE) return readFailure("cannot be read: ");
  // Order and primary-key position are compared along with the names. A missing table lists no
  // columns, so it fails the same comparison.
  Columns expected = {{"key", 1}, {"kind", 0}, {"value", 0}};
  if (checked) expected.emplace_back("sum", 0);
  if (prefs != expected || (checked && meta != Columns{{"name", 1}, {"value", 0}, {"sum", 0}})) {
    return fail(Verdict::kDamaged, "the prefs table is missing or has the wrong columns");
  }

  int unreadable = 0;
  // Records that fail their check do not change the verdict. The file stays healthy with
  // result.damaged filled, and Recover() decides whether it has to be rebuilt.
  rc = ReadRecords(db, result, unreadable);
  if (rc == SQLITE_DONE && checked) rc = ReadCounter(db, result);
  if (rc != SQLITE_DONE) return readFailure("its entries cannot be read: ");
  if (unreadable > 0) {
    Log::Warning("prefs: skipped " + std::to_string(unreadable) + " unreadable entries in " +
                 path.string());
  }
  return result;
}

Inspection OpenAndExamine(const std::string& name, int flags, const fs::path& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  // Takes the handle before rc is looked at: SQLite usually hands one out even when the open
  // fails, and it must still be closed.
  Db db(raw);
  if (rc != SQLITE_OK) {
    Inspection failed;
    failed.verdict = ReadFailure(rc);
    failed.code = rc;
    failed.problem = "cannot be opened: " + ErrorText(raw, rc);
    return failed;
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return Examine(raw, path);
}

// Immutable mode ignores any -wal, so this sees the main file alone and misses commits not yet
// checkpointed into it.
Inspection InspectImmutable(const fs::path& path) {
  return OpenAndExamine(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, path);
}

// A copy of the file and its -wal in a private temporary folder, where SQLite may build its WAL
// index: reads everything the -wal holds without writing next to the original.
Inspection InspectCopy(const fs::path& path) {
  Inspection failed;
  failed.verdict = Verdict::kTrouble;
  failed.problem = "no private copy could be made";
  std::error_code ec;
  std::string folder = (fs::temp_directory_path(ec) / "outpost-prefs-XXXXXX").string();
  if (ec || mkdtemp(folder.data()) == nullptr) return failed;
  const fs::path copy = fs::path(folder) / "prefs.db";
  Inspection result = failed;
  // SQLite finds a -wal by the database's name, so both copies must match. If either copy fails,
  // result stays the trouble set above.
  if (fs::copy_file(path, copy, ec) &&
      fs::copy_file(path.string() + "-wal", copy.string() + "-wal", ec))
    result = OpenAndExamine(copy.string(), SQLITE_OPEN_READWRITE, path);
  // Runs after OpenAndExamine() has returned, when its connection is closed. An error in the
  // clean-up does not change the result.
  fs::remove_all(folder, ec);
  return result;
}

}  // namespace

Inspection Inspect(const fs::path& path) {
  std::error_code ec;
  if (fs::file_size(path, ec) > 0 || ec) {
    Inspection header = HeaderCheck(path);
    if (header.verdict != Verdict::kHealthy) return header;
  }
  return OpenAndExamine(path.string(), SQLITE_OPEN_READONLY, path);
}

Inspection InspectQuietFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    Inspection missing;
    missing.verdict = Verdict::kTrouble;
    missing.problem = "it is missing";
    return missing;
  }
  Inspection header = HeaderCheck(path);
  if (header.verdict != Verdict::kHealthy) return header;
  return InspectImmutable(path);
}

Inspection ReadDespiteTrouble(const fs::path& path, Inspection first) {
  if (Busy(first.code)) return first;
  std::error_code ec;
  const fs::path wal = fs::path(path.string() + "-wal");
  // For a missing -wal file_size() returns the largest value and sets ec, so the size test alone
  // would pass; the ec test after it turns this into false.
  const bool walHoldsMore = fs::file_size(wal, ec) > 0 && !ec;
  if (!walHoldsMore) {
    Inspection main = InspectImmutable(path);
    if (main.verdict == Verdict::kHealthy) return main;
    return first;
  }
  Inspection copy = InspectCopy(path);
  if (copy.verdict == Verdict::kHealthy) return copy;
  // The main file alone can be behind the -wal that could not be read, so its values are marked
  // partial.
  Inspection main = InspectImmutable(path);
  if (main.verdict != Verdict::kHealthy) return first;
  main.partial = true;
  return main;
}

}  // namespace engine::prefs_detail
