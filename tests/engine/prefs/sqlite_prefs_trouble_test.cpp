// Trouble is not damage: a full disk, a read-only file system, failing reads or side files of
// another user leave a healthy store exactly where it is, load what can be read, and say that
// progress will not be kept. A write the disk refuses leaves nothing behind, in memory either.
// The disks are played by FaultyVfs, an SQLite VFS over the default one.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs.h"
#include "prefs_test_support.h"
#include "tests/support/faulty_vfs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::FaultyVfs;

constexpr std::int32_t kCoins = 100000;

class TroubleTest : public test::QuietLog {
 protected:
  std::unique_ptr<PrefsStore> Open() { return SqlitePrefs::Open(path_); }

  // A store closed cleanly: everything sits in the main file.
  void MakeClosedStore() {
    auto store = Open();
    ASSERT_TRUE(store->Persistent());
    store->SetInt("totalcoins", kCoins);
    store->SetInt("HealCount", 4);
  }
  // The files a killed run leaves: the last writes are still in the -wal.
  void MakeStoreLeftByAKilledRun() {
    test::TempDir other;
    const fs::path live = other / "prefs.db";
    auto store = SqlitePrefs::Open(live);
    ASSERT_TRUE(store->Persistent());
    store->SetInt("totalcoins", kCoins);
    store->SetInt("HealCount", 4);
    for (const char* suffix : {"", "-wal", "-shm", ".commits", ".last-good"})
      fs::copy_file(live.string() + suffix, path_.string() + suffix);
    ASSERT_GT(fs::file_size(path_.string() + "-wal"), 0u);
  }
  void ExpectKeptAside(PrefsStore& store, bool valuesReadable) {
    EXPECT_FALSE(store.Persistent());
    EXPECT_NE(store.Trouble().find("cannot be kept"), std::string::npos) << store.Trouble();
    EXPECT_EQ(store.GetInt("totalcoins"), valuesReadable ? kCoins : 0);
    EXPECT_TRUE(Log::Contains("progress will not be kept"));
    EXPECT_TRUE(Log::Contains("the file is left as it is"));
    EXPECT_FALSE(Log::Contains("damaged"));
    EXPECT_TRUE(test::DamagedCopies(dir_.Path(), "prefs.db").empty()) << "trouble is not damage";
  }

  test::TempDir dir_;
  fs::path path_ = dir_ / "prefs.db";
  test::FaultyVfsScope faults_{dir_.Path()};
};

struct TroubleCase {
  std::string name;
  std::function<void(FaultyVfs&)> start;
  // Through SQLite; after a kill the -wal is read from a private copy, whose plain reads the
  // VFS does not see.
  bool valuesReadable;
};
void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }

class TroubleAtStartTest : public TroubleTest,
                           public ::testing::WithParamInterface<std::tuple<TroubleCase, bool>> {};

TEST_P(TroubleAtStartTest, HealthyStoreIsLeftAloneAndReadForThisRun) {
  const auto& [trouble, killed] = GetParam();
  if (killed) {
    MakeStoreLeftByAKilledRun();
  } else {
    MakeClosedStore();
  }
  const std::string bytes = test::ReadBytes(path_);
  trouble.start(FaultyVfs::Get());
  {
    auto store = Open();
    ExpectKeptAside(*store, trouble.valuesReadable || killed);
    EXPECT_TRUE(store->SetInt("totalcoins", 5)) << "the run goes on in memory";
  }
  EXPECT_EQ(test::ReadBytes(path_), bytes) << "the file is untouched";

  FaultyVfs::Get().Reset();
  FaultyVfs::Get().SetFolder(dir_.Path());
  auto store = Open();
  EXPECT_TRUE(store->Persistent());
  EXPECT_EQ(store->GetInt("totalcoins"), kCoins) << "nothing was lost once the trouble is over";
  EXPECT_EQ(store->Trouble(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Disks, TroubleAtStartTest,
    ::testing::Combine(
        ::testing::Values(
            TroubleCase{"FullDisk", [](FaultyVfs& v) { v.SetFreeSpace(0); }, true},
            TroubleCase{"ReadOnlyFileSystem", [](FaultyVfs& v) { v.SetReadOnly(true); }, true},
            TroubleCase{"ReadErrors", [](FaultyVfs& v) { v.SetReadErrors(true); }, false}),
        ::testing::Bool()),
    [](const auto& info) {
      return std::get<0>(info.param).name + (std::get<1>(info.param) ? "AfterAKill" : "");
    });

// -wal and -shm left by a run of another user (root, say): SQLite would open them read-only and
// refuse every write while the game believed its progress kept.
TEST_F(TroubleTest, SideFilesOfAnotherUserLeaveTheStoreReadOnly) {
  MakeStoreLeftByAKilledRun();
  auto check = [this]() -> int {
    auto store = Open();
    if (store->Persistent()) return 10;
    if (store->GetInt("totalcoins") != kCoins) return 11;
    if (store->Trouble().find("cannot be written") == std::string::npos) return 12;
    if (!test::DamagedCopies(dir_.Path(), "prefs.db").empty()) return 13;
    return 0;
  };
  if (geteuid() != 0) {
    fs::permissions(path_.string() + "-wal", fs::perms::owner_read);
    fs::permissions(path_.string() + "-shm", fs::perms::owner_read);
    EXPECT_EQ(check(), 0);
    return;
  }
  // Root may write anything; the store is opened by "nobody" instead, the side files stay root's.
  constexpr uid_t kNobody = 65534;
  fs::permissions(dir_.Path(), fs::perms::all);
  ASSERT_EQ(chown(path_.c_str(), kNobody, kNobody), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(20);
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 persistent, 11 values, 12 reason, 13 set aside";
}

// The disk fills up during play: refused purchases leave coins and items as they were, and the
// next purchase once there is room takes its own price only.
TEST_F(TroubleTest, RefusedCommitsLeaveNothingBehind) {
  auto store = Open();
  ASSERT_TRUE(store->Persistent());
  store->SetInt("totalcoins", 5000);
  auto buy = [&store](int price, const char* item, int count) {
    Prefs::Transaction purchase(*store);
    store->SetInt("totalcoins", store->GetInt("totalcoins") - price);
    store->SetInt(item, store->GetInt(item) + count);
    return purchase.Commit();
  };
  ASSERT_TRUE(buy(200, "HealCount", 1));

  FaultyVfs::Get().SetFreeSpace(0);
  EXPECT_FALSE(buy(600, "HealCount", 8));
  EXPECT_FALSE(buy(1000, "weapon6", 1));
  EXPECT_EQ(store->GetInt("totalcoins"), 4800) << "a refused commit takes nothing";
  EXPECT_EQ(store->GetInt("HealCount"), 1);
  EXPECT_FALSE(store->HasKey("weapon6"));
  EXPECT_NE(store->Trouble(), "") << "the game can tell progress is not being kept";
  EXPECT_FALSE(store->SetInt("volume_key", 3));
  EXPECT_FALSE(store->HasKey("volume_key")) << "a refused single write leaves nothing either";

  FaultyVfs::Get().SetFreeSpace(-1);
  EXPECT_TRUE(buy(150, "gernade", 2));
  EXPECT_EQ(store->GetInt("totalcoins"), 4650);
  EXPECT_EQ(store->Trouble(), "") << "a commit that lands clears the trouble";
  store.reset();

  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("totalcoins"), 4650);
  EXPECT_EQ(reopened->GetInt("HealCount"), 1);
  EXPECT_EQ(reopened->GetInt("gernade"), 2);
  EXPECT_FALSE(reopened->HasKey("weapon6"));
}

}  // namespace
}  // namespace engine
