// SqlitePrefs: the file-backed store. SQLite in WAL mode with synchronous=FULL: a write outside a
// transaction is its own committed transaction and is on disk when the call returns; inside a
// transaction nothing is committed until the outermost one ends. Reads come from an in-memory
// copy loaded at open, which never holds a value the disk refused. Leans on SQLite, PrefsCache,
// prefs_files and Log.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/prefs_cache.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/sqlite_query.h"

namespace engine {

class SqlitePrefs final : public PrefsStore {
 public:
  // Opens the store at `path`, creating the file and its folder when missing. Never fails and
  // never throws. Only damage counts as damage: a file that is not a database, fails PRAGMA
  // quick_check or has a schema other than ours is logged, renamed to
  // "<path>.damaged-<YYYYMMDD-HHMMSS>[-N]" together with its -wal/-shm/-journal files, and a
  // fresh store is started at `path`. Trouble is not damage: when the file cannot be written
  // (full disk, read-only file system or folder, side files owned by someone else, I/O errors,
  // locked by another process) it is left exactly as it is, the log says that progress will not
  // be kept, and an in-memory store seeded with whatever could be read is returned instead
  // (Persistent() is false, Trouble() says why).
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& path);

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::int32_t GetInt(std::string_view key) const override { return cache_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return cache_.GetFloat(key); }
  bool HasKey(std::string_view key) const override { return cache_.Has(key); }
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
  static Attempt TryOpen(const std::filesystem::path& path);

  struct Statements {
    Statement upsert, begin, commit, rollback;
  };
  SqlitePrefs(std::filesystem::path path, PrefsCache cache, Statements statements, Db db);

  bool Write(std::string_view key, PrefsValue value);
  bool Land();  // commits the outermost transaction; false when SQLite refused
  void ReportWriteFailure(std::string_view what, int rc);

  std::filesystem::path path_;
  PrefsCache cache_;
  Db db_;
  Statements statements_;      // declared after db_ so they are finalized before it closes
  bool transactionOk_ = true;  // the SQLite side of the open transaction has not failed
  int failuresInARow_ = 0;
  std::string trouble_;  // why the last write was refused; cleared by the next commit that lands
};

}  // namespace engine
