/*
 * Turns records into table rows and back, with an FNV-1a check that ties key, kind and value
 * together. BindRecord() stores the check RecordCheck() computes. For a row that fails it,
 * ReadDamaged() gathers the possible readings and Repair() searches their one-byte variations for
 * a match. UpgradeFromVersion1() reads the old rows into memory, rebuilds the tables and writes
 * through BindRecord() too, so upgraded rows carry the same checks as new ones.
 */
#include "engine/prefs/prefs_record.h"

#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/fnv1a.h"
#include "engine/prefs/sqlite_query.h"

namespace engine::prefs_detail {

// The value column of prefs has no declared type, so SQLite converts nothing and ints and floats
// keep their own storage class, which ReadValue() relies on.
const char* const kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value,"
    " sum INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL,"
    " sum INTEGER NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 2;"
    "COMMIT;";
// The kind is replaced along with the value, so a key can change from int to float.
const char* const kUpsertRecord =
    "INSERT INTO prefs(key, kind, value, sum) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value, "
    "sum = excluded.sum";
const char* const kReadCounter = "SELECT value, sum FROM meta WHERE name = 'commits'";
const char* const kWriteCounter =
    "INSERT INTO meta(name, value, sum) VALUES('commits', ?1, ?2) "
    "ON CONFLICT(name) DO UPDATE SET value = excluded.value, sum = excluded.sum";

namespace {

constexpr std::uint32_t kCanonicalNan = 0x7fc00000u;  // SQLite keeps no NaN payload

// SQLite integers are signed, so the hash is stored as the same 64 bits; one of 2^63 or more shows
// up negative.
std::int64_t Finish(const Fnv1a64& h) { return static_cast<std::int64_t>(h.value()); }

}  // namespace

std::int64_t RecordCheck(std::string_view key, const PrefsValue& value) {
  Fnv1a64 h;
  // The length goes in first, so key bytes cannot pass for the kind and value that follow.
  h.AddValue(static_cast<std::uint64_t>(key.size()));
  h.Add(key.data(), key.size());
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    h.AddValue(static_cast<std::uint8_t>(Kind::kInt));
    h.AddValue(*i);
  } else {
    const float f = std::get<float>(value);
    h.AddValue(static_cast<std::uint8_t>(Kind::kFloat));
    // Every NaN hashes alike, because each comes back from the database as the same quiet NaN;
    // hashing the original bits would fail a sound record.
    h.AddValue(std::isnan(f) ? kCanonicalNan : std::bit_cast<std::uint32_t>(f));
  }
  return Finish(h);
}

std::int64_t CounterCheck(std::int64_t commits) {
  Fnv1a64 h;
  h.Add("commits", 7);
  h.AddValue(commits);
  return Finish(h);
}

void BindRecord(sqlite3_stmt* upsert, std::string_view key, const PrefsValue& value) {
  // The length is passed because a string_view need not end in a null, and SQLITE_TRANSIENT makes
  // SQLite copy the key, which may be gone when the statement runs.
  sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::kInt));
    sqlite3_bind_int(upsert, 3, *i);
  } else {
    // SQLite stores NaN as NULL; a NULL float reads back as NaN.
    sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::kFloat));
    // Widening a float to double is exact, so the cast back in ReadValue() yields the same float
    // and the check still matches.
    sqlite3_bind_double(upsert, 3, static_cast<double>(std::get<float>(value)));
  }
  sqlite3_bind_int64(upsert, 4, RecordCheck(key, value));
}

std::optional<PrefsValue> ReadValue(sqlite3_stmt* row, int kind) {
  const int type = sqlite3_column_type(row, kind + 1);
  switch (sqlite3_column_int64(row, kind)) {
    case static_cast<int>(Kind::kInt): {
      if (type != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(row, kind + 1);
      // The column holds 64 bits; 2147483648 is refused here instead of wrapping to a negative
      // int.
      if (v < std::numeric_limits<std::int32_t>::min() ||
          v > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return static_cast<std::int32_t>(v);
    }
    case static_cast<int>(Kind::kFloat): {
      if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
      const double v = sqlite3_column_double(row, kind + 1);
      // An infinity passes, since a float can hold it, but a finite double beyond FLT_MAX cannot
      // have come from a float.
      if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
      return static_cast<float>(v);
    }
    default:
      return std::nullopt;
  }
}

// The kind column is not consulted, as it may be the damaged part. A stored 5 gives two readings,
// int 5 and float 5.0; a stored 2.5 gives only the float.
DamagedRecord ReadDamaged(sqlite3_stmt* row) {
  DamagedRecord r;
  r.key = ColumnText(row, 0);
  const int type = sqlite3_column_type(row, 2);
  const sqlite3_int64 i = sqlite3_column_int64(row, 2);
  if (type == SQLITE_INTEGER && i >= std::numeric_limits<std::int32_t>::min() &&
      i <= std::numeric_limits<std::int32_t>::max())
    r.readings.emplace_back(static_cast<std::int32_t>(i));
  if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
    r.readings.emplace_back(static_cast<float>(sqlite3_column_double(row, 2)));
  if (type == SQLITE_NULL) r.readings.emplace_back(std::numeric_limits<float>::quiet_NaN());
  if (sqlite3_column_type(row, 3) == SQLITE_INTEGER) r.check = sqlite3_column_int64(row, 3);
  return r;
}

namespace {

// Every value that differs from `v` in one byte of its four, of the same kind.
template <class Visit>
void OneByteOff(const PrefsValue& v, Visit visit) {
  std::uint32_t bits = std::holds_alternative<std::int32_t>(v)
                           ? std::bit_cast<std::uint32_t>(std::get<std::int32_t>(v))
                           : std::bit_cast<std::uint32_t>(std::get<float>(v));
  for (int shift = 0; shift < 32; shift += 8) {
    for (std::uint32_t b = 0; b < 256; ++b) {
      // Clears one byte and puts b there: 0x00000005 with shift 8 and b = 1 becomes 0x00000105, or
      // 261.
      const std::uint32_t other = (bits & ~(0xffu << shift)) | (b << shift);
      // Repair() tests the unchanged value itself; visiting it here would count one match several
      // times.
      if (other == bits) continue;
      if (std::holds_alternative<std::int32_t>(v)) {
        visit(PrefsValue(std::bit_cast<std::int32_t>(other)));
      } else {
        visit(PrefsValue(std::bit_cast<float>(other)));
      }
    }
  }
}

}  // namespace

// Brute force: for each reading, one test as is, 255 for each key byte and 1020 for the value, so
// a 10-byte key costs 3571 hashes.
std::optional<std::pair<std::string, PrefsValue>> Repair(const DamagedRecord& record) {
  if (!record.check) return std::nullopt;
  std::optional<std::pair<std::string, PrefsValue>> found;
  int matches = 0;
  auto test = [&](const std::string& key, const PrefsValue& value) {
    if (RecordCheck(key, value) != *record.check) return;
    ++matches;
    found.emplace(key, value);
  };
  for (const PrefsValue& value : record.readings) {
    test(record.key, value);  // the check itself was fine: only the kind was off
    std::string key = record.key;
    for (char& c : key) {
      const char was = c;
      for (int b = 0; b < 256; ++b) {
        c = static_cast<char>(b);
        if (c != was) test(key, value);
      }
      // Put back before moving on, so that no candidate differs in more than one key byte.
      c = was;
    }
    OneByteOff(value, [&](const PrefsValue& other) { test(record.key, other); });
  }
  if (matches != 1) return std::nullopt;
  return found;
}

bool UpgradeFromVersion1(sqlite3* db, std::string& error) {
  std::vector<std::pair<std::string, PrefsValue>> records;
  auto fail = [&](int rc) {
    // The text is taken before ROLLBACK, which would replace the connection's last error.
    error = ErrorText(db, rc);
    // Autocommit is on when BEGIN failed or SQLite has already rolled back, and a ROLLBACK would
    // then itself be an error.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  // IMMEDIATE takes the write lock at once, so no other connection can change the rows between
  // reading and rewriting them.
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = Query(db, "SELECT key, kind, value FROM prefs", [&records](sqlite3_stmt* row) {
    if (auto value = ReadValue(row, 1)) records.emplace_back(ColumnText(row, 0), *value);
  });
  if (rc != SQLITE_DONE) return fail(rc);
  // kCreateSchema cannot serve here, because it begins its own transaction and SQLite does not
  // nest BEGIN. The table definitions in both places have to stay alike.
  rc = sqlite3_exec(db,
                    "DROP TABLE prefs;"
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                    " value, sum INTEGER NOT NULL) WITHOUT ROWID;"
                    "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL,"
                    " sum INTEGER NOT NULL) WITHOUT ROWID;"
                    "PRAGMA user_version = 2;",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // Prepared only after the tables are rebuilt, since SQLite resolves table and column names while
  // preparing.
  Statement upsert = Prepare(db, kUpsertRecord);
  if (!upsert) return fail(SQLITE_ERROR);
  for (const auto& [key, value] : records) {
    BindRecord(upsert.get(), key, value);
    if ((rc = Run(upsert.get())) != SQLITE_DONE) return fail(rc);
  }
  rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return rc == SQLITE_OK || fail(rc);
}

}  // namespace engine::prefs_detail
