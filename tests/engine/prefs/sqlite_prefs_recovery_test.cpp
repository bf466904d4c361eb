// No silently wrong value: a record changed behind SQLite's back fails its check, a lost record
// or a file that went back in time is noticed, and what the last good copy holds is put back,
// each loss named in the log. Whatever happens the store opens sound and writable.
#include <functional>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs.h"
#include "prefs_test_support.h"
#include "tests/support/faulty_vfs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class RecoveryTest : public test::QuietLog {
 protected:
  std::unique_ptr<PrefsStore> Open() {
    auto store = SqlitePrefs::Open(path_);
    EXPECT_TRUE(store->Persistent());
    return store;
  }
  // Two runs: the first leaves 1500 coins and one weapon (the last good copy of the second run
  // holds them), the second spends coins and buys a kit.
  void TwoRuns() {
    {
      auto store = Open();
      store->SetInt("totalcoins", 1500);
      store->SetInt("weapon2", 1);
    }
    auto store = Open();
    store->SetInt("totalcoins", 1300);
    store->SetInt("HealCount", 5);
  }
  void CopyFiles(const fs::path& from, const fs::path& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
      std::error_code ec;
      fs::remove(to.string() + suffix, ec);
      if (fs::exists(from.string() + suffix))
        fs::copy_file(from.string() + suffix, to.string() + suffix);
    }
  }
  // The store must be sound now: a second open reports nothing and keeps the values.
  void ExpectSoundFromNowOn(std::int32_t coins) {
    Log::Clear();
    auto store = Open();
    EXPECT_EQ(store->GetInt("totalcoins"), coins);
    EXPECT_FALSE(Log::Contains("prefs: ")) << Log::Lines().front();
  }

  test::TempDir dir_;
  fs::path path_ = dir_ / "prefs.db";
};

struct Tamper {
  std::string name;
  std::string sql;     // run on the closed file behind the store's back
  std::string logged;  // the line that names the loss
  std::int32_t coins;  // what the store then holds
};
void PrintTo(const Tamper& t, std::ostream* os) { *os << t.name; }

class TamperedRecordTest : public RecoveryTest, public ::testing::WithParamInterface<Tamper> {};

TEST_P(TamperedRecordTest, IsNamedAndPutBackFromTheLastGoodCopy) {
  TwoRuns();
  test::ExecSql(path_, GetParam().sql);
  auto store = Open();
  EXPECT_EQ(store->GetInt("totalcoins"), GetParam().coins);
  EXPECT_EQ(store->GetInt("weapon2"), 1);
  EXPECT_EQ(store->GetInt("HealCount"), 5) << "sound records keep their newer values";
  EXPECT_TRUE(Log::Contains(GetParam().logged)) << GetParam().logged;
  EXPECT_EQ(test::DamagedCopies(dir_.Path(), "prefs.db").size(), 1u);
  store.reset();
  ExpectSoundFromNowOn(GetParam().coins);
}

// One changed byte is put right by the record's check alone; more than one needs the copy.
INSTANTIATE_TEST_SUITE_P(
    Records, TamperedRecordTest,
    ::testing::Values(
        Tamper{"ChangedValue", "UPDATE prefs SET value = 999999 WHERE key = 'totalcoins'",
               "\"totalcoins\" in ", 1500},
        Tamper{"OneByteOfTheValue", "UPDATE prefs SET value = 1301 WHERE key = 'totalcoins'",
               "its check put it right: 1300", 1300},
        Tamper{"OneByteOfTheKey", "UPDATE prefs SET key = 'totalcoinz' WHERE key = 'totalcoins'",
               "\"totalcoins\" in ", 1300},
        Tamper{"RenamedKey", "UPDATE prefs SET key = 'totalcoizz' WHERE key = 'totalcoins'",
               "\"totalcoins\" in ", 1500},
        Tamper{"LostRecord", "DELETE FROM prefs WHERE key = 'weapon2'", "\"weapon2\" in ", 1300},
        Tamper{"ChangedKind", "UPDATE prefs SET kind = 1 WHERE key = 'totalcoins'",
               "its check put it right: 1300", 1300}),
    [](const auto& info) { return info.param.name; });

TEST_F(RecoveryTest, LossesAreNamedEvenWhenTheFileCannotBeWritten) {
  TwoRuns();
  test::ExecSql(path_, "UPDATE prefs SET value = 999999 WHERE key = 'totalcoins'");
  const std::string bytes = test::ReadBytes(path_);
  test::FaultyVfsScope faults(dir_.Path());
  test::FaultyVfs::Get().SetReadOnly(true);
  auto store = SqlitePrefs::Open(path_);
  EXPECT_FALSE(store->Persistent());
  EXPECT_EQ(store->GetInt("totalcoins"), 1500);
  EXPECT_TRUE(Log::Contains("\"totalcoins\" in " + path_.string() + " failed its check"));
  EXPECT_EQ(test::ReadBytes(path_), bytes);
}

TEST_F(RecoveryTest, ARecordNoGoodCopyHoldsIsNamedAndReadsZero) {
  TwoRuns();
  test::ExecSql(path_, "UPDATE prefs SET value = 70000 WHERE key = 'HealCount'");
  auto store = Open();
  EXPECT_FALSE(store->HasKey("HealCount"));
  EXPECT_TRUE(Log::Contains("\"HealCount\" in " + path_.string() +
                            " failed its check; no good copy holds it, so it reads 0 now"));
}

// A file put back from an older copy, or a -wal that lost its last frames: the counter beside
// the file knows of later changes.
TEST_F(RecoveryTest, AFileThatWentBackInTimeIsNoticed) {
  const fs::path older = dir_ / "older.db";
  {
    auto store = Open();
    store->SetInt("totalcoins", 100);
  }
  CopyFiles(path_, older);
  {
    auto store = Open();
    store->SetInt("totalcoins", 200);
    store->SetInt("totalcoins", 300);
  }
  CopyFiles(older, path_);
  auto store = Open();
  EXPECT_EQ(store->GetInt("totalcoins"), 100) << "the best there is";
  EXPECT_TRUE(Log::Contains(path_.string() + " went back in time"));
  EXPECT_EQ(test::DamagedCopies(dir_.Path(), "prefs.db").size(), 1u);
  store.reset();
  ExpectSoundFromNowOn(100);
}

TEST_F(RecoveryTest, ADamagedWalIsNoticed) {
  const fs::path live = dir_ / "live.db";
  {
    auto store = SqlitePrefs::Open(live);
    store->SetInt("totalcoins", 100);
    store->SetInt("totalcoins", 200);
    CopyFiles(live, path_);  // as a kill leaves it: the last changes are in the -wal
    fs::copy_file(live.string() + ".commits", path_.string() + ".commits");
  }
  const std::string wal = path_.string() + "-wal";
  std::string bytes = test::ReadBytes(wal);
  ASSERT_GT(bytes.size(), 4096u);
  bytes[bytes.size() - 100] ^= 0x10;  // inside the last frame: SQLite drops that commit
  test::WriteBytes(wal, bytes);
  auto store = Open();
  EXPECT_EQ(store->GetInt("totalcoins"), 100);
  EXPECT_TRUE(Log::Contains(path_.string() + " went back in time"));
  store.reset();
  ExpectSoundFromNowOn(100);
}

TEST_F(RecoveryTest, ADamagedFileGetsItsLastGoodCopyBack) {
  TwoRuns();
  { Open(); }  // the last good copy now holds the second run's values
  std::string bytes = test::ReadBytes(path_);
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37);
  test::WriteBytes(path_, bytes);
  auto store = Open();
  EXPECT_EQ(store->GetInt("totalcoins"), 1300);
  EXPECT_EQ(store->GetInt("HealCount"), 5);
  EXPECT_TRUE(Log::Contains("put back its last good copy"));
  store.reset();
  ExpectSoundFromNowOn(1300);
}

}  // namespace
}  // namespace engine
