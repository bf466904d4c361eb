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
#include "engine/prefs/sqlite_query.h"

namespace engine::prefs_detail {
namespace fs = std::filesystem;

namespace {

constexpr int kFormatVersion = 1;  // PRAGMA user_version of our files
constexpr int kBusyTimeoutMs = 2000;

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

// Only SQLite's own word that the bytes are wrong is damage; everything else (I/O errors, a
// full disk, permissions, locks, memory) says the file is out of reach, not that it is bad.
Verdict ReadFailure(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Verdict::kDamaged;
    default:
      return Verdict::kTrouble;
  }
}

bool Busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Every SQLite database starts with this; checked first so junk never reaches SQLite.
// Empty when the start of a non-empty file looks like a database.
Inspection HeaderCheck(const fs::path& file) {
  static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                      'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  Inspection result;
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    result.verdict = Verdict::kTrouble;
    result.problem = std::string("cannot be opened: ") + std::strerror(errno);
    return result;
  }
  char head[sizeof kMagic] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, in);
  const bool readError = std::ferror(in) != 0;
  const int error = errno;
  std::fclose(in);
  if (readError) {
    result.verdict = Verdict::kTrouble;
    result.problem = std::string("cannot be read: ") + std::strerror(error);
  } else if (got != 0 && (got != sizeof head || !std::equal(head, head + sizeof head, kMagic))) {
    result.verdict = Verdict::kDamaged;
    result.problem = "not a database (its header is not SQLite's)";
  }
  return result;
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

// The checks on an open read-only connection.
Inspection Examine(sqlite3* db, const fs::path& path) {
  Inspection result;
  int rc = SQLITE_OK;
  auto fail = [&](Verdict verdict, std::string problem) {
    result.verdict = verdict;
    result.problem = std::move(problem);
    return std::move(result);
  };
  auto readFailure = [&](const std::string& what) {
    result.code = rc;
    return fail(ReadFailure(rc), what + ErrorText(db, rc));
  };

  std::string verdict;
  rc = Query(db, "PRAGMA quick_check", [&verdict](sqlite3_stmt* row) {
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
    rc = Query(db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
               [&objects](sqlite3_stmt*) { ++objects; });
  }
  if (rc != SQLITE_DONE) return readFailure("cannot be read: ");

  if (version == 0 && objects == 0) {
    result.fresh = true;
    return result;
  }
  if (version == 0) {
    return fail(Verdict::kDamaged,
                "not a prefs store: it holds other tables and no format version");
  }
  if (version != kFormatVersion) {
    return fail(Verdict::kDamaged, "unknown format version " + std::to_string(version));
  }
  std::vector<std::pair<std::string, int>> columns;  // name, primary-key position
  rc = Query(db, "PRAGMA table_info(prefs)", [&columns](sqlite3_stmt* row) {
    columns.emplace_back(ColumnText(row, 1), sqlite3_column_int(row, 5));
  });
  if (rc != SQLITE_DONE) return readFailure("cannot be read: ");
  const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"kind", 0}, {"value", 0}};
  if (columns != expected) {
    return fail(Verdict::kDamaged, "the prefs table is missing or has the wrong columns");
  }

  int skipped = 0;
  rc = Query(db, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* row) {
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

Inspection OpenAndExamine(const std::string& name, int flags, const fs::path& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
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
  if (fs::copy_file(path, copy, ec) &&
      fs::copy_file(path.string() + "-wal", copy.string() + "-wal", ec))
    result = OpenAndExamine(copy.string(), SQLITE_OPEN_READWRITE, path);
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

Inspection ReadDespiteTrouble(const fs::path& path, Inspection first) {
  if (Busy(first.code)) return first;
  std::error_code ec;
  const fs::path wal = fs::path(path.string() + "-wal");
  const bool walHoldsMore = fs::file_size(wal, ec) > 0 && !ec;
  if (!walHoldsMore) {
    Inspection main = InspectImmutable(path);
    if (main.verdict == Verdict::kHealthy) return main;
    return first;
  }
  Inspection copy = InspectCopy(path);
  if (copy.verdict == Verdict::kHealthy) return copy;
  Inspection main = InspectImmutable(path);
  if (main.verdict != Verdict::kHealthy) return first;
  main.partial = true;
  return main;
}

}  // namespace engine::prefs_detail
