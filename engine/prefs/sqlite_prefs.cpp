#include "engine/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// Past this many failed writes in a row the log stays quiet until a write succeeds again.
constexpr int kFailuresLogged = 10;

enum class Kind : int { kInt = 0, kFloat = 1 };

int Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc;
}

}  // namespace

void SqlitePrefs::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePrefs::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqlitePrefs::SqlitePrefs(std::filesystem::path path, PrefsCache cache, Statements statements, Db db)
    : path_(std::move(path)),
      cache_(std::move(cache)),
      db_(std::move(db)),
      statements_(std::move(statements)) {}

SqlitePrefs::~SqlitePrefs() {
  // An open transaction at this point was never committed: it does not land.
  if (cache_.Depth() > 0 && !sqlite3_get_autocommit(db_.get())) Run(statements_.rollback.get());
}

void SqlitePrefs::ReportWriteFailure(std::string_view what, int rc) {
  ++failuresInARow_;
  if (failuresInARow_ > kFailuresLogged) return;
  std::string line = "prefs: " + std::string(what) + " in " + path_.string() + " failed (" +
                     sqlite3_errmsg(db_.get()) + ", code " + std::to_string(rc) + ")";
  line += InTransaction() ? "; this transaction will not be kept on disk"
                          : "; the value is kept for this run only";
  if (failuresInARow_ == kFailuresLogged) line += "; further failures are not logged";
  Log::Error(line);
}

void SqlitePrefs::Write(std::string_view key, PrefsValue value) {
  cache_.Set(key, value);
  // After a failure inside a transaction SQLite may have rolled it back; writing on would
  // autocommit the rest one by one, so the whole transaction is left to fail at its end.
  if (InTransaction() && !transactionOk_) return;

  sqlite3_stmt* upsert = statements_.upsert.get();
  sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::kInt));
    sqlite3_bind_int(upsert, 3, *i);
  } else {
    // SQLite stores NaN as NULL; a NULL float reads back as NaN.
    sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::kFloat));
    sqlite3_bind_double(upsert, 3, static_cast<double>(std::get<float>(value)));
  }
  const int rc = Run(upsert);
  sqlite3_clear_bindings(upsert);
  if (rc == SQLITE_DONE) {
    failuresInARow_ = 0;
    return;
  }
  if (InTransaction()) transactionOk_ = false;
  ReportWriteFailure("writing \"" + std::string(key) + "\"", rc);
}

void SqlitePrefs::BeginTransaction() {
  const bool outermost = cache_.Depth() == 0;
  cache_.Begin();
  if (!outermost) return;
  const int rc = Run(statements_.begin.get());
  transactionOk_ = rc == SQLITE_DONE;
  if (!transactionOk_) ReportWriteFailure("starting a transaction", rc);
}

bool SqlitePrefs::EndTransaction(bool commit) {
  if (cache_.Depth() == 0) {
    Log::Warning("prefs: transaction ended that was never begun");
    return false;
  }
  const PrefsCache::EndResult end = cache_.End(commit);
  if (!end.outermost) return end.keep;

  bool landed = false;
  if (end.keep && transactionOk_) {
    const int rc = Run(statements_.commit.get());
    landed = rc == SQLITE_DONE;
    if (!landed) {
      // The cache keeps the values (this run goes on with them); the file does not.
      const std::string message = sqlite3_errmsg(db_.get());
      if (failuresInARow_++ < kFailuresLogged) {
        Log::Error("prefs: committing a transaction in " + path_.string() + " failed (" + message +
                   ", code " + std::to_string(rc) + "); its values are kept for this run only");
      }
    }
  }
  if (!landed && !sqlite3_get_autocommit(db_.get())) Run(statements_.rollback.get());
  transactionOk_ = true;
  return end.keep && landed;
}

}  // namespace engine
