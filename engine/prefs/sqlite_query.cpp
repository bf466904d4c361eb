/*
 * Wraps SQLite's C calls so that owning handles free connections and statements, while callers
 * still receive plain SQLite result codes.
 */
#include "engine/prefs/sqlite_query.h"

#include <sqlite3.h>

namespace engine::prefs_detail {

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteCloser::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::string ErrorText(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  // Takes ownership before the result is checked, so an early return or a throwing `row` still
  // finalizes the statement.
  Statement statement(raw);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (row) row(raw);
  }
  return rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // The byte count keeps text with embedded zeros whole; a NULL column gives an empty string.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement(raw);
}

int Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  // Resetting after success or failure lets the statement be bound and stepped again.
  sqlite3_reset(statement);
  return rc;
}

}  // namespace engine::prefs_detail
