// SqlitePrefs: the file-backed store. SQLite in WAL mode with synchronous=FULL: a write outside a
// transaction is its own committed transaction and is on disk when the call returns; inside a
// transaction nothing is committed until the outermost one ends. Reads come from an in-memory
// copy loaded at open, which never holds a value the disk refused. Every record carries a check,
// every commit bumps a counter kept in the file and beside it, and each sound open leaves a last
// good copy. Leans on SQLite, PrefsCache, prefs_record, prefs_files and Log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/commit_counter_file.h"
#include "engine/prefs/prefs_cache.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/sqlite_query.h"

namespace engine {

namespace prefs_detail {
struct Inspection;
}

class SqlitePrefs final : public PrefsStore {
 public:
  // Opens the store at `path`, creating the file and its folder when missing. Never fails and
  // never throws.
  // Damage: a file that is not a database, fails PRAGMA quick_check, has a schema other than
  // ours, holds a record that fails its check, lost a record its last good copy holds, or holds
  // an older change than the counter beside it says was made. The file is renamed to
  // "<path>.damaged-<YYYYMMDD-HHMMSS>[-N]" together with its -wal/-shm/-journal files, and a
  // fresh store takes its place holding every sound record and, from the last good copy
  // ("<path>.last-good", written at every sound open), what was lost; every loss is logged by
  // name.
  // Trouble is not damage: when the file cannot be written (full disk, read-only file system or
  // folder, side files owned by someone else, I/O errors, locked by another process) it is left
  // exactly as it is, the log says that progress will not be kept, and an in-memory store
  // seeded with whatever could be read is returned instead (Persistent() is false, Trouble()
  // says why).
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& path);

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::int32_t GetInt(std::string_view key) const override { return cache_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return cache_.GetFloat(key); }
  bool HasKey(std::string_view key) const override { return cache_.Has(key); }
  std::vector<std::pair<std::string, PrefsValue>> Entries() const override {
    return cache_.Entries();
  }
  // A write SQLite refuses is logged, returns false and leaves the cache as the disk has it.
  // Inside a transaction one refused write keeps the whole transaction off the disk: the
  // outermost commit returns false and every value the transaction touched goes back.
  bool SetInt(std::string_view key, std::int32_t value) override { return Write(key, value); }
  bool SetFloat(std::string_view key, float value) override { return Write(key, value); }

  void BeginTransaction() override;
  bool EndTransaction(bool commit) override;
  bool InTransaction() const override { return cache_.Depth() > 0; }

  bool Persistent() const override { return true; }
  std::string Trouble() const override { return trouble_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  using Db = prefs_detail::Db;
  using Statement = prefs_detail::Statement;
  struct Attempt;
  // A writable connection to a healthy (or fresh) file, its schema made or upgraded.
  static Attempt OpenForWriting(const std::filesystem::path& path,
                                const prefs_detail::Inspection& found, PrefsCache values);

  struct Statements {
    Statement upsert, begin, commit, rollback, readCounter, writeCounter;
  };
  SqlitePrefs(std::filesystem::path path, PrefsCache cache, Statements statements, Db db);

  // The first commit of a run: writes `seed` (the values of a store started again) and the
  // counter, continuing from `commits`; so a file that takes no writes is found out at open.
  bool Start(const PrefsCache& seed, std::int64_t commits, std::string& error);
  void KeepLastGood();
  bool Write(std::string_view key, PrefsValue value);
  int BumpCounter(std::int64_t& next);
  bool Land();  // commits the outermost transaction; false when SQLite refused
  void ReportWriteFailure(std::string_view what, int rc);

  std::filesystem::path path_;
  PrefsCache cache_;
  Db db_;
  Statements statements_;      // declared after db_ so they are finalized before it closes
  bool transactionOk_ = true;  // the SQLite side of the open transaction has not failed
  int failuresInARow_ = 0;
  std::string trouble_;  // why the last write was refused; cleared by the next commit that lands
  std::int64_t commits_ = 0;  // the number of the last commit that landed
  prefs_detail::CommitCounterFile counterFile_;
};

}  // namespace engine
