#include "engine/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/prefs_last_good.h"
#include "engine/prefs/prefs_record.h"

namespace engine {
namespace {

// Past this many failed writes in a row the log stays quiet until a write succeeds again.
constexpr int kFailuresLogged = 10;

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
  prefs_detail::BindRecord(upsert, key, value);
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

// The counter in the file, read inside the write transaction: another process may have moved it.
int SqlitePrefs::BumpCounter(std::int64_t& next) {
  sqlite3_stmt* read = statements_.readCounter.get();
  std::int64_t current = commits_;
  int rc = sqlite3_step(read);
  if (rc == SQLITE_ROW) current = std::max<std::int64_t>(current, sqlite3_column_int64(read, 0));
  sqlite3_reset(read);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
  next = current + 1;
  sqlite3_stmt* write = statements_.writeCounter.get();
  sqlite3_bind_int64(write, 1, next);
  sqlite3_bind_int64(write, 2, prefs_detail::CounterCheck(next));
  return Run(write);
}

bool SqlitePrefs::Land() {
  if (!transactionOk_) return false;  // the failure was reported when it happened
  std::int64_t next = 0;
  int rc = BumpCounter(next);
  if (rc == SQLITE_DONE) rc = Run(statements_.commit.get());
  if (rc != SQLITE_DONE) {
    ReportWriteFailure("committing a transaction", rc);
    return false;
  }
  // After the commit, never before: the number beside the file may lag, never lead.
  commits_ = next;
  counterFile_.Write(next);
  failuresInARow_ = 0;
  trouble_.clear();
  return true;
}

bool SqlitePrefs::Start(const PrefsCache& seed, std::int64_t commits, std::string& error) {
  commits_ = commits;
  int rc = Run(statements_.begin.get());
  seed.ForEach([&](const std::string& key, const PrefsValue& value) {
    if (rc != SQLITE_DONE) return;
    prefs_detail::BindRecord(statements_.upsert.get(), key, value);
    rc = Run(statements_.upsert.get());
    sqlite3_clear_bindings(statements_.upsert.get());
  });
  std::int64_t next = 0;
  if (rc == SQLITE_DONE) rc = BumpCounter(next);
  if (rc == SQLITE_DONE) rc = Run(statements_.commit.get());
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_.get());
    if (!sqlite3_get_autocommit(db_.get())) Run(statements_.rollback.get());
    return false;
  }
  commits_ = next;
  const std::filesystem::path counter = prefs_detail::CommitCounterFile::For(path_);
  std::string why;
  if (!counterFile_.Open(counter, why) || !counterFile_.Write(next)) {
    Log::Warning("prefs: cannot keep the change counter in " + counter.string() + " (" + why +
                 "); going back in time will not be noticed");
  }
  return true;
}

void SqlitePrefs::KeepLastGood() {
  std::string error;
  if (!prefs_detail::WriteLastGood(db_.get(), path_, error)) {
    Log::Warning("prefs: cannot keep a last good copy of " + path_.string() + " (" + error + ")");
  }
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
