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

using prefs_detail::Run;

}  // namespace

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
  const std::string reason = sqlite3_errmsg(db_.get());
  trouble_ = "the last change could not be saved (" + reason + ")";
  ++failuresInARow_;
  if (failuresInARow_ > kFailuresLogged) return;
  std::string line = "prefs: " + std::string(what) + " in " + path_.string() + " failed (" +
                     reason + ", code " + std::to_string(rc) + "); nothing was changed";
  if (failuresInARow_ == kFailuresLogged) line += "; further failures are not logged";
  Log::Error(line);
}

bool SqlitePrefs::Write(std::string_view key, PrefsValue value) {
  if (!InTransaction()) {
    // A write of its own is a transaction of its own, so a refusal leaves nothing behind.
    BeginTransaction();
    Write(key, value);
    return EndTransaction(true);
  }
  cache_.Set(key, value);
  // After a failure SQLite may have rolled the transaction back; writing on would autocommit
  // the rest one by one, so the whole transaction is left to fail at its end.
  if (!transactionOk_) return false;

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
  if (rc == SQLITE_DONE) return true;
  transactionOk_ = false;
  ReportWriteFailure("writing \"" + std::string(key) + "\"", rc);
  return false;
}

void SqlitePrefs::BeginTransaction() {
  const bool outermost = cache_.Depth() == 0;
  cache_.Begin();
  if (!outermost) return;
  const int rc = Run(statements_.begin.get());
  transactionOk_ = rc == SQLITE_DONE;
  if (!transactionOk_) ReportWriteFailure("starting a transaction", rc);
}

bool SqlitePrefs::Land() {
  if (!transactionOk_) return false;  // the failure was reported when it happened
  const int rc = Run(statements_.commit.get());
  if (rc != SQLITE_DONE) {
    ReportWriteFailure("committing a transaction", rc);
    return false;
  }
  failuresInARow_ = 0;
  trouble_.clear();
  return true;
}

bool SqlitePrefs::EndTransaction(bool commit) {
  if (cache_.Depth() == 0) {
    Log::Warning("prefs: transaction ended that was never begun");
    return false;
  }
  // A refused commit puts the cache back as it was: what is on disk is what this run goes on with.
  const PrefsCache::EndResult end = cache_.End(commit, [this] { return Land(); });
  if (!end.outermost) return end.keep;
  if (!sqlite3_get_autocommit(db_.get())) Run(statements_.rollback.get());
  transactionOk_ = true;
  return end.keep;
}

}  // namespace engine
