// The static facade: it routes to the current store, defaults to memory, and a Transaction stays
// bound to the store it began on.
#include <memory>

#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs.h"
#include "prefs_test_support.h"

namespace engine {
namespace {

// Checks which store the static Prefs calls act on. The store in use is state shared by the whole
// process, so SetUp and TearDown both call Prefs::Use(nullptr); without that, keys or an open file
// would leak from one test into the next. The tests write through the static calls and read back
// through them, or through a second store opened on the same file. The last two follow a
// Transaction made without naming a store.
class PrefsFacadeTest : public test::QuietLog {
 protected:
  void SetUp() override {
    QuietLog::SetUp();
    Prefs::Use(nullptr);
  }
  void TearDown() override { Prefs::Use(nullptr); }
};

TEST_F(PrefsFacadeTest, DefaultsToAnInMemoryStore) {
  EXPECT_FALSE(Prefs::Store().Persistent());
  EXPECT_EQ(Prefs::GetInt("start"), 0);
  Prefs::SetInt("start", 1);
  Prefs::SetFloat("volume", 1.0f);
  EXPECT_EQ(Prefs::GetInt("start"), 1);
  EXPECT_EQ(Prefs::GetFloat("volume"), 1.0f);
  EXPECT_TRUE(Prefs::HasKey("start"));
  Prefs::Use(nullptr);
  EXPECT_FALSE(Prefs::HasKey("start")) << "Use(nullptr) starts a fresh in-memory store";
}

TEST_F(PrefsFacadeTest, RoutesToTheStoreInUse) {
  test::TempDir dir;
  Prefs::Use(SqlitePrefs::Open(dir / "prefs.db"));
  ASSERT_TRUE(Prefs::Store().Persistent());
  Prefs::SetInt("totalcoins", 300);
  EXPECT_EQ(Prefs::Store().GetInt("totalcoins"), 300);
  // Swaps the SQLite store out first; the 300 below is then read by a second store from the file.
  Prefs::Use(nullptr);
  EXPECT_EQ(SqlitePrefs::Open(dir / "prefs.db")->GetInt("totalcoins"), 300);
}

TEST_F(PrefsFacadeTest, TransactionOnTheCurrentStore) {
  Prefs::SetInt("totalcoins", 500);
  {
    // Leaving the block without Commit undoes both writes: totalcoins goes 500, 100, 500 and
    // weapon3 is missing again.
    Prefs::Transaction t;
    Prefs::SetInt("totalcoins", 100);
    Prefs::SetInt("weapon3", 1);
  }
  EXPECT_EQ(Prefs::GetInt("totalcoins"), 500);
  EXPECT_FALSE(Prefs::HasKey("weapon3"));
  Prefs::Transaction t;
  Prefs::SetInt("weapon3", 1);
  EXPECT_TRUE(t.Commit());
  EXPECT_EQ(Prefs::GetInt("weapon3"), 1);
}

TEST_F(PrefsFacadeTest, TransactionOutlivesASwappedStore) {
  auto first = std::make_unique<MemoryPrefs>();
  // Ownership moves into Use() on the next line, so this pointer serves only for comparing
  // addresses.
  const PrefsStore* firstStore = first.get();
  Prefs::Use(std::move(first));
  Prefs::Transaction t;
  Prefs::SetInt("a", 1);
  Prefs::Use(std::make_unique<MemoryPrefs>());
  EXPECT_FALSE(Prefs::Store().InTransaction());
  EXPECT_NE(&Prefs::Store(), firstStore);
  Prefs::SetInt("b", 2);  // lands on the new store, outside the transaction
  EXPECT_TRUE(t.Commit()) << "ends on the store it began on, still alive";
  EXPECT_EQ(Prefs::GetInt("b"), 2);
  EXPECT_FALSE(Prefs::HasKey("a"));
}

}  // namespace
}  // namespace engine
