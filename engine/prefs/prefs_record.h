// The store's file format, version 2: every record carries a check over its key, kind and value,
// so a changed byte inside a record is caught even where SQLite's own checks pass, and a meta
// table holds the number of the last commit, compared at open with the copy kept outside the
// file. Version 1 (no checks, no counter) is upgraded in place. Leans on SQLite and FNV-1a.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::prefs_detail {

constexpr int kFormatVersion = 2;  // PRAGMA user_version of our files
constexpr int kOldFormatVersion = 1;
enum class Kind : int { kInt = 0, kFloat = 1 };

extern const char* const kCreateSchema;  // a whole transaction: both tables and the version
extern const char* const kUpsertRecord;  // ?1 key, ?2 kind, ?3 value, ?4 check
extern const char* const kReadCounter;   // one row: the last commit's number and its check
extern const char* const kWriteCounter;  // ?1 number, ?2 check

// The check stored beside a record and beside the counter.
std::int64_t RecordCheck(std::string_view key, const PrefsValue& value);
std::int64_t CounterCheck(std::int64_t commits);

// Binds a record to kUpsertRecord.
void BindRecord(sqlite3_stmt* upsert, std::string_view key, const PrefsValue& value);

// The value in columns `kind`, `kind + 1` of a row, or nullopt when it is not one we could
// have written.
std::optional<PrefsValue> ReadValue(sqlite3_stmt* row, int kind);

// A record that failed its check, as read.
struct DamagedRecord {
  std::string key;
  std::vector<PrefsValue> readings;  // what its value column reads as, int and float
  std::optional<std::int64_t> check;
};
DamagedRecord ReadDamaged(sqlite3_stmt* row);
// The record as written when a single byte of its key or of its value changed: the one
// candidate its check matches (a false match is about as likely as 1 in 10^15). nullopt when
// none or more than one does.
std::optional<std::pair<std::string, PrefsValue>> Repair(const DamagedRecord& record);

// Rewrites a version 1 file as version 2 (checks on every record it could read, a counter
// at 0) in one transaction. False with `error` filled in; the file is then unchanged.
bool UpgradeFromVersion1(sqlite3* db, std::string& error);

}  // namespace engine::prefs_detail
