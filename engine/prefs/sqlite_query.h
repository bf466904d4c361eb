// Small helpers over SQLite's C interface shared by the prefs files: owning handles, running a
// statement row by row, reading text columns, error text. Leans on SQLite.
#pragma once

#include <functional>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::prefs_detail {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
  void operator()(sqlite3_stmt* statement) const;
};
using Db = std::unique_ptr<sqlite3, SqliteCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;

// SQLite's message for `db` (or for `rc` when there is no connection).
std::string ErrorText(sqlite3* db, int rc);
// Runs one statement, handing each row to `row`; returns SQLITE_DONE on success.
int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row = {});
std::string ColumnText(sqlite3_stmt* statement, int column);
// A statement kept for the life of the connection; null when it cannot be prepared.
Statement Prepare(sqlite3* db, const char* sql);
// Steps a prepared statement once and resets it.
int Run(sqlite3_stmt* statement);

}  // namespace engine::prefs_detail
