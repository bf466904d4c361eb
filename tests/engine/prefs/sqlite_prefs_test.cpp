// The file store: values survive reopening, transactions reach the file all together or not at
// all, the file is a WAL database of ours, and refused writes are logged and leave nothing
// behind, on disk or in memory.
#include "engine/prefs/sqlite_prefs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/prefs.h"
#include "prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// Tests close a store and open it again on the same path_, so that what they read comes from the
// file and not from the first store's memory. QueryText looks at that file through a separate
// connection, past the store and its cache.
class SqlitePrefsTest : public test::QuietLog {
 protected:
  std::unique_ptr<PrefsStore> Open() {
    auto store = SqlitePrefs::Open(path_);
    EXPECT_TRUE(store->Persistent()) << "expected a file store at " << path_;
    return store;
  }
  // Returns the first column of the last row as text, "NULL" for a null and an empty string when
  // no row comes back. Being another connection, it sees committed data only.
  std::string QueryText(const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    EXPECT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
          // Any other value would make sqlite3_exec stop with an error.
          return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
  }

  // Must stay ahead of path_, whose initializer uses it.
  TempDir dir_;
  fs::path path_ = dir_ / "prefs.db";
};

TEST_F(SqlitePrefsTest, ValuesSurviveReopening) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // The edges of both types plus awkward keys. The key with a zero byte passes its length, 3 + 1 +
  // 6 = 10, because the constructor would otherwise stop after "nul". The key with a quote must be
  // stored as plain text and not run as SQL.
  const std::vector<std::pair<std::string, PrefsValue>> cases = {
      {"zero", std::int32_t{0}},
      {"int_min", std::numeric_limits<std::int32_t>::min()},
      {"int_max", std::numeric_limits<std::int32_t>::max()},
      {"negative", std::int32_t{-7}},
      {"volume", 0.1f},
      {"negative_zero", -0.0f},
      {"float_max", std::numeric_limits<float>::max()},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"infinity", -kInf},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"whole_float", 3.0f},  // must come back a float, not an int
      {"quote'; DROP TABLE prefs; --", std::int32_t{5}},
      {std::string("nul\0inside", 10), std::int32_t{11}},
      {"", std::int32_t{12}},
  };
  {
    auto store = Open();
    for (const auto& [key, value] : cases) {
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        store->SetInt(key, *i);
      } else {
        store->SetFloat(key, std::get<float>(value));
      }
    }
  }
  // The first store closed with its block, so these values were read back from disk.
  auto store = Open();
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE("key " + key);
    ASSERT_TRUE(store->HasKey(key));
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      EXPECT_EQ(store->GetInt(key), *i);
      // Reading a key as the other type gives 0, which is how the test tells that the type
      // survived as well as the value.
      EXPECT_EQ(store->GetFloat(key), 0.0f);
    } else {
      const float f = std::get<float>(value);
      if (std::isnan(f)) {
        EXPECT_TRUE(std::isnan(store->GetFloat(key)));
      } else {
        // Compares bits because -0.0f == 0.0f holds, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(key)),
                  std::bit_cast<std::uint32_t>(f));
      }
      EXPECT_EQ(store->GetInt(key), 0);
    }
  }
  EXPECT_FALSE(store->HasKey("never_written"));
}

// A key has one value of one type: the later write replaces the earlier one in both directions,
// and the old type reads 0 after reopening.
TEST_F(SqlitePrefsTest, TypeReplacementSurvivesReopening) {
  {
    auto store = Open();
    store->SetInt("a", 5);
    store->SetFloat("a", 1.25f);
    store->SetFloat("b", 2.0f);
    store->SetInt("b", 8);
  }
  auto store = Open();
  EXPECT_EQ(store->GetFloat("a"), 1.25f);
  EXPECT_EQ(store->GetInt("a"), 0);
  EXPECT_EQ(store->GetInt("b"), 8);
  EXPECT_EQ(store->GetFloat("b"), 0.0f);
}

TEST_F(SqlitePrefsTest, FileIsOurWalDatabase) {
  { Open()->SetInt("a", 1); }
  EXPECT_EQ(QueryText("PRAGMA journal_mode"), "wal");
  // The format number the store writes into its file; FormatOneIsUpgradedInPlace starts from 1 and
  // expects this same 2.
  EXPECT_EQ(QueryText("PRAGMA user_version"), "2");
  EXPECT_EQ(QueryText("SELECT value FROM prefs WHERE key = 'a'"), "1");
}

TEST_F(SqlitePrefsTest, CommittedTransactionReachesTheFile) {
  {
    auto store = Open();
    store->SetInt("totalcoins", 500);
    Prefs::Transaction t(*store);
    store->SetInt("totalcoins", 200);
    store->SetInt("weapon2", 1);
    // In WAL mode a reader is not blocked by the open transaction and sees the last committed
    // state, so the query can run between the writes and the Commit.
    EXPECT_EQ(QueryText("SELECT count(*) FROM prefs WHERE key = 'weapon2'"), "0")
        << "nothing is committed before the outermost Commit";
    ASSERT_TRUE(t.Commit());
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("totalcoins"), 200);
  EXPECT_EQ(store->GetInt("weapon2"), 1);
}

TEST_F(SqlitePrefsTest, AbandonedTransactionNeverReachesTheFile) {
  {
    auto store = Open();
    store->SetInt("totalcoins", 500);
    // Declared after store and so destroyed before it, which means the rollback happens while the
    // store is still there.
    Prefs::Transaction outer(*store);
    store->SetInt("totalcoins", 200);
    {
      Prefs::Transaction inner(*store);
      store->SetInt("weapon2", 1);
      // An inner Commit does not reach the file by itself; its write shares the fate of the outer
      // transaction.
      inner.Commit();
    }
  }  // outer abandoned
  auto store = Open();
  EXPECT_EQ(store->GetInt("totalcoins"), 500);
  EXPECT_FALSE(store->HasKey("weapon2"));
  store->SetInt("after", 1);  // the connection is usable after a rollback
  // Opens a second store while the first is still open, so the value must have come through the
  // file.
  EXPECT_EQ(Open()->GetInt("after"), 1);
}

TEST_F(SqlitePrefsTest, OpenCreatesMissingFolders) {
  const fs::path deep = dir_ / "a" / "b" / "prefs.db";
  { SqlitePrefs::Open(deep)->SetInt("a", 3); }
  EXPECT_TRUE(fs::is_regular_file(deep));
  EXPECT_EQ(SqlitePrefs::Open(deep)->GetInt("a"), 3);
}

TEST_F(SqlitePrefsTest, EmptyFileBecomesAFreshStore) {
  // SQLite takes a file of zero bytes for a new database, so nothing may be set aside as damaged.
  test::WriteBytes(path_, "");
  { Open()->SetInt("a", 4); }
  EXPECT_TRUE(test::DamagedCopies(dir_.Path(), "prefs.db").empty());
  EXPECT_EQ(Open()->GetInt("a"), 4);
}

TEST_F(SqlitePrefsTest, EntriesFailingTheirCheckAreNamedAndNotUsed) {
  { Open()->SetInt("good", 1); }
  // The columns are key, kind, value and check, with kind 0 for an int and 1 for a float.
  // 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits, and 1e300 is beyond the
  // range of a float. wrong_sum has a usable kind and value, so its check alone gives it away.
  test::ExecSql(path_,
                "INSERT INTO prefs VALUES('bad_kind', 9, 1, 0);"
                "INSERT INTO prefs VALUES('text_int', 0, 'hello', 0);"
                "INSERT INTO prefs VALUES('too_big', 0, 4294967296, 0);"
                "INSERT INTO prefs VALUES('huge_float', 1, 1e300, 0);"
                "INSERT INTO prefs VALUES('wrong_sum', 0, 5, 12345);");
  auto store = Open();
  EXPECT_EQ(store->GetInt("good"), 1);
  for (const char* key : {"bad_kind", "text_int", "too_big", "huge_float", "wrong_sum"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_TRUE(
        Log::Contains("\"" + std::string(key) + "\" in " + path_.string() + " failed its check"))
        << key;
  }
  // One copy for the whole store, although five entries failed.
  EXPECT_EQ(test::DamagedCopies(dir_.Path(), "prefs.db").size(), 1u) << "kept for a closer look";
  store.reset();
  Log::Clear();
  EXPECT_EQ(Open()->GetInt("good"), 1);
  EXPECT_FALSE(Log::Contains("failed its check")) << "the store started again is sound";
}

TEST_F(SqlitePrefsTest, FormatOneIsUpgradedInPlace) {
  // Format 1 has no check column, so its rows can be judged by kind and value only. The junk row
  // has an unknown kind; it is skipped and counted, but does not make the store a damaged one.
  test::ExecSql(path_,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                "WITHOUT ROWID; PRAGMA user_version = 1;"
                "INSERT INTO prefs VALUES('totalcoins', 0, 1500);"
                "INSERT INTO prefs VALUES('volume', 1, 0.5);"
                "INSERT INTO prefs VALUES('junk', 7, 1);");
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("totalcoins"), 1500);
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    EXPECT_FALSE(store->HasKey("junk"));
    EXPECT_TRUE(Log::Contains("skipped 1 unreadable entries"));
  }
  EXPECT_EQ(QueryText("PRAGMA user_version"), "2");
  EXPECT_TRUE(test::DamagedCopies(dir_.Path(), "prefs.db").empty());
  // The second open must be silent, which shows that the upgraded rows carry valid checks and that
  // the junk entry is not reported again.
  Log::Clear();
  auto store = Open();
  EXPECT_EQ(store->GetInt("totalcoins"), 1500);
  EXPECT_FALSE(Log::Contains("prefs: ")) << "nothing to report on an upgraded store";
}

// Writes that SQLite refuses: a trigger added by another connection aborts every insert.
class RefusedWriteTest : public SqlitePrefsTest {
 protected:
  // The store is opened and given its 500 coins before the trigger exists, since that write would
  // be refused too. The trigger is part of the file's schema, so it also binds the connection that
  // store_ already holds.
  void SetUp() override {
    SqlitePrefsTest::SetUp();
    store_ = Open();
    store_->SetInt("totalcoins", 500);
    test::ExecSql(path_,
                  "CREATE TRIGGER refuse BEFORE INSERT ON prefs "
                  "BEGIN SELECT RAISE(ABORT, 'disk on fire'); END;");
  }
  void AllowWrites() { test::ExecSql(path_, "DROP TRIGGER refuse"); }

  // Destroyed before the base class members, so the file is closed before dir_ goes.
  std::unique_ptr<PrefsStore> store_;
};

TEST_F(RefusedWriteTest, SingleWriteIsLoggedAndLeavesNothing) {
  // The key exists already, yet the insert trigger still refuses the write, so overwriting has to
  // go through an INSERT for this test to work.
  EXPECT_FALSE(store_->SetInt("totalcoins", 300));
  EXPECT_TRUE(Log::Contains("writing \"totalcoins\""));
  EXPECT_TRUE(Log::Contains("disk on fire"));
  EXPECT_TRUE(Log::Contains(path_.string()));
  EXPECT_EQ(store_->GetInt("totalcoins"), 500) << "the cache holds what the file holds";
  EXPECT_NE(store_->Trouble().find("disk on fire"), std::string::npos);

  AllowWrites();
  EXPECT_TRUE(store_->SetInt("HealCount", 5));
  // A write that lands clears the trouble left by the refused one.
  EXPECT_EQ(store_->Trouble(), "");
  store_.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("totalcoins"), 500) << "the refused value never reached the file";
  EXPECT_EQ(reopened->GetInt("HealCount"), 5);
}

TEST_F(RefusedWriteTest, TransactionWithARefusedWriteLandsNothing) {
  // The general trigger has to go first: the narrower one takes the same name and refuses weapon2
  // alone, so the transaction holds writes that SQLite accepts.
  AllowWrites();
  test::ExecSql(path_,
                "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'weapon2' "
                "BEGIN SELECT RAISE(ABORT, 'disk on fire'); END;");
  {
    Prefs::Transaction t(*store_);
    store_->SetInt("totalcoins", 200);
    store_->SetInt("weapon2", 1);  // refused
    // Accepted by the trigger, but it follows a refused write and must be undone with the rest.
    store_->SetInt("weapon", 1);
    EXPECT_FALSE(t.Commit());
  }
  EXPECT_TRUE(Log::Contains("nothing was changed"));
  EXPECT_EQ(store_->GetInt("totalcoins"), 500) << "the cache goes back to what the file holds";
  EXPECT_FALSE(store_->HasKey("weapon2"));
  EXPECT_FALSE(store_->HasKey("weapon"));

  store_.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("totalcoins"), 500) << "all or nothing on disk";
  EXPECT_FALSE(reopened->HasKey("weapon"));
}

TEST_F(RefusedWriteTest, RepeatedFailuresStopFloodingTheLog) {
  // All fifty writes fail; the first ten are logged by key, and the other forty leave no such
  // line.
  for (int i = 0; i < 50; ++i) store_->SetInt("x", i);
  int lines = 0;
  for (const auto& line : Log::Lines()) lines += line.find("writing \"x\"") != std::string::npos;
  EXPECT_EQ(lines, 10);
  EXPECT_TRUE(Log::Contains("further failures are not logged"));

  // The order matters: the trigger is dropped, one write succeeds, and the trigger comes back.
  // Without the success in between, the failure on z would still fall under the silence that x
  // brought on.
  AllowWrites();
  store_->SetInt("y", 1);  // a success re-arms the log
  test::ExecSql(path_,
                "CREATE TRIGGER refuse BEFORE INSERT ON prefs "
                "BEGIN SELECT RAISE(ABORT, 'disk on fire'); END;");
  Log::Clear();
  store_->SetInt("z", 1);
  EXPECT_TRUE(Log::Contains("writing \"z\""));
}

}  // namespace
}  // namespace engine
