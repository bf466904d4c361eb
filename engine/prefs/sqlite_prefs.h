// SqlitePrefs: the file-backed store. SQLite in WAL mode with synchronous=FULL: a write outside a
// transaction is its own committed transaction and is on disk when the call returns; inside a
// transaction nothing is committed until the outermost one ends. Reads come from an in-memory
// copy loaded at open. Leans on SQLite, PrefsCache, prefs_files and Log.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/prefs_cache.h"
#include "engine/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefs final : public PrefsStore {
 public:
  // Opens the store at `path`, creating the file and its folder when missing. Never fails and
  // never throws. A file that cannot be opened, is not a database, fails PRAGMA quick_check or
  // has a schema other than ours is logged, renamed to "<path>.damaged-<YYYYMMDD-HHMMSS>[-N]"
  // together with its -wal/-shm/-journal files, and a fresh store is started at `path`. When no
  // file store can be had (read-only folder, file locked by another process), the log says so and
  // an in-memory store is returned instead (Persistent() is false), seeded with whatever could be
  // read.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& path);

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::int32_t GetInt(std::string_view key) const override { return cache_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return cache_.GetFloat(key); }
  bool HasKey(std::string_view key) const override { return cache_.Has(key); }
  // A write SQLite refuses is logged and the value stays in the cache, so this run goes on
  // with it; it is simply not kept on disk. Inside a transaction one refused write keeps the
  // whole transaction off the disk, and the outermost commit returns false.
  void SetInt(std::string_view key, std::int32_t value) override { Write(key, value); }
  void SetFloat(std::string_view key, float value) override { Write(key, value); }

  void BeginTransaction() override;
  bool EndTransaction(bool commit) override;
  bool InTransaction() const override { return cache_.Depth() > 0; }

  bool Persistent() const override { return true; }
  const std::filesystem::path& Path() const { return path_; }

  struct Closer {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, Closer>;
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

 private:
  struct Attempt;
  static Attempt TryOpen(const std::filesystem::path& path);

  struct Statements {
    Statement upsert, begin, commit, rollback;
  };
  SqlitePrefs(std::filesystem::path path, PrefsCache cache, Statements statements, Db db);

  void Write(std::string_view key, PrefsValue value);
  void ReportWriteFailure(std::string_view what, int rc);

  std::filesystem::path path_;
  PrefsCache cache_;
  Db db_;
  Statements statements_;      // declared after db_ so they are finalized before it closes
  bool transactionOk_ = true;  // the SQLite side of the open transaction has not failed
  int failuresInARow_ = 0;
};

}  // namespace engine
