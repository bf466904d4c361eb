// Behaviour every store shares (memory and SQLite alike): missing reads, one key space for ints
// and floats, and transactions that land together or not at all, in the cache too.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs.h"
#include "prefs_test_support.h"

namespace engine {
namespace {

using test::TempDir;

// Runs one set of checks against each kind of store, so that memory and SQLite cannot drift apart.
// A StoreKind pairs a name with a factory; SetUp calls the factory with the test's own temporary
// folder, and the tests reach the result through S(). They write directly to the store while
// Prefs::Transaction objects begin and end transactions on it, then read back what survived. A
// nested transaction shares the fate of the outer one and can also doom it.
struct StoreKind {
  std::string name;
  std::function<std::unique_ptr<PrefsStore>(const TempDir&)> make;
};
// GoogleTest finds this by its name and argument type; without it, a failing case would be shown
// as raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* os) { *os << kind.name; }

class PrefsStoreTest : public test::QuietLog, public ::testing::WithParamInterface<StoreKind> {
 protected:
  void SetUp() override {
    // Clears the log before the store is made, so lines logged while opening remain for the test
    // to see.
    QuietLog::SetUp();
    store_ = GetParam().make(dir_);
    ASSERT_NE(store_, nullptr);
  }
  PrefsStore& S() { return *store_; }

  // Declared before store_ and so destroyed after it: the store is gone before its folder is
  // removed.
  TempDir dir_;
  std::unique_ptr<PrefsStore> store_;
};

TEST_P(PrefsStoreTest, MissingKeysReadZero) {
  EXPECT_EQ(S().GetInt("totalcoins"), 0);
  EXPECT_EQ(S().GetFloat("volume"), 0.0f);
  EXPECT_FALSE(S().HasKey("totalcoins"));
  EXPECT_FALSE(S().HasKey(""));
}

TEST_P(PrefsStoreTest, WrittenValuesReadBack) {
  S().SetInt("totalcoins", 1250);
  // The lowest 32-bit value shows that the sign and the full width survive.
  S().SetInt("min", std::numeric_limits<std::int32_t>::min());
  S().SetFloat("volume", 0.35f);
  EXPECT_EQ(S().GetInt("totalcoins"), 1250);
  EXPECT_EQ(S().GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(S().GetFloat("volume"), 0.35f);
  EXPECT_TRUE(S().HasKey("totalcoins"));
  S().SetInt("totalcoins", 1050);
  EXPECT_EQ(S().GetInt("totalcoins"), 1050);
}

TEST_P(PrefsStoreTest, KeysAreExactText) {
  S().SetInt("weapon1", 1);
  // The explicit length 3 keeps the NUL inside the key; built from the literal alone the string
  // would be just "a". The last check, "a" reading 0, proves the store does not cut the key there
  // either.
  S().SetInt(std::string("a\0b", 3), 7);
  EXPECT_EQ(S().GetInt("Weapon1"), 0);
  EXPECT_EQ(S().GetInt("weapon1 "), 0);
  EXPECT_EQ(S().GetInt(std::string("a\0b", 3)), 7);
  EXPECT_EQ(S().GetInt("a"), 0);
}

TEST_P(PrefsStoreTest, IntAndFloatShareOneKeySpace) {
  S().SetInt("x", 42);
  EXPECT_EQ(S().GetFloat("x"), 0.0f) << "an int read as float is the missing value";
  S().SetFloat("x", 2.5f);
  EXPECT_EQ(S().GetFloat("x"), 2.5f);
  EXPECT_EQ(S().GetInt("x"), 0) << "the float replaced the int";
  S().SetInt("x", 9);
  EXPECT_EQ(S().GetInt("x"), 9);
  EXPECT_EQ(S().GetFloat("x"), 0.0f) << "the int replaced the float";
  EXPECT_TRUE(S().HasKey("x"));
}

TEST_P(PrefsStoreTest, CommittedTransactionKeepsAllWrites) {
  S().SetInt("totalcoins", 500);
  Prefs::Transaction t(S());
  EXPECT_TRUE(S().InTransaction());
  S().SetInt("totalcoins", 200);
  S().SetInt("weapon2", 1);
  EXPECT_EQ(S().GetInt("totalcoins"), 200) << "writes are visible inside the transaction";
  EXPECT_TRUE(t.Commit());
  EXPECT_FALSE(S().InTransaction());
  EXPECT_EQ(S().GetInt("totalcoins"), 200);
  EXPECT_EQ(S().GetInt("weapon2"), 1);
}

TEST_P(PrefsStoreTest, AbandonedTransactionRestoresCache) {
  S().SetInt("totalcoins", 500);
  S().SetInt("kind", 3);
  {
    Prefs::Transaction t(S());
    S().SetInt("totalcoins", 200);
    S().SetInt("totalcoins", 100);  // second write to the same key must not lose the original
    S().SetInt("weapon2", 1);       // was missing
    S().SetFloat("kind", 1.5f);     // changes type
  }
  EXPECT_FALSE(S().InTransaction());
  EXPECT_EQ(S().GetInt("totalcoins"), 500);
  EXPECT_FALSE(S().HasKey("weapon2"));
  EXPECT_EQ(S().GetInt("kind"), 3);
  EXPECT_EQ(S().GetFloat("kind"), 0.0f);
}

TEST_P(PrefsStoreTest, ExplicitRollbackAndRepeatedCommit) {
  Prefs::Transaction t(S());
  S().SetInt("a", 1);
  t.Rollback();
  EXPECT_FALSE(t.Open());
  EXPECT_FALSE(S().HasKey("a"));
  EXPECT_FALSE(t.Commit()) << "a finished transaction cannot commit";
  EXPECT_FALSE(S().InTransaction());

  // t is still in scope but finished, so u must begin a transaction of its own instead of nesting
  // in t.
  Prefs::Transaction u(S());
  S().SetInt("b", 2);
  EXPECT_TRUE(u.Commit());
  EXPECT_FALSE(u.Commit());
  EXPECT_EQ(S().GetInt("b"), 2);
}

TEST_P(PrefsStoreTest, ExceptionRollsBack) {
  S().SetInt("totalcoins", 500);
  try {
    Prefs::Transaction t(S());
    S().SetInt("totalcoins", 0);
    // Unwinding destroys t before the handler is entered, and its destructor rolls back because
    // Commit was never reached.
    throw std::runtime_error("purchase failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(S().GetInt("totalcoins"), 500);
}

TEST_P(PrefsStoreTest, NestedTransactionJoinsOuter) {
  Prefs::Transaction outer(S());
  S().SetInt("a", 1);
  {
    Prefs::Transaction inner(S());
    S().SetInt("b", 2);
    // Returns true although nothing is final yet: the outer rollback below still discards b.
    EXPECT_TRUE(inner.Commit());
  }
  EXPECT_TRUE(S().InTransaction()) << "the inner commit does not end the outer transaction";
  outer.Rollback();
  EXPECT_FALSE(S().HasKey("a"));
  EXPECT_FALSE(S().HasKey("b")) << "the inner writes belong to the outer transaction";
}

TEST_P(PrefsStoreTest, AbandonedInnerTransactionRollsBackOuter) {
  S().SetInt("a", 10);
  Prefs::Transaction outer(S());
  S().SetInt("a", 1);
  {
    Prefs::Transaction inner(S());
    S().SetInt("b", 2);
  }
  // The outer transaction is doomed but still open, so this write belongs to it and is dropped
  // too.
  S().SetInt("c", 3);
  // Commit refuses and rolls back to the state before outer began: a goes from 1 back to 10, while
  // b and c are missing again.
  EXPECT_FALSE(outer.Commit());
  EXPECT_TRUE(Log::Contains("nested transaction was abandoned"));
  EXPECT_EQ(S().GetInt("a"), 10);
  EXPECT_FALSE(S().HasKey("b"));
  EXPECT_FALSE(S().HasKey("c"));

  // The doom does not outlive the transaction it struck.
  Prefs::Transaction next(S());
  S().SetInt("d", 4);
  EXPECT_TRUE(next.Commit());
  EXPECT_EQ(S().GetInt("d"), 4);
}

TEST_P(PrefsStoreTest, UnbalancedEndIsRefused) {
  EXPECT_FALSE(S().EndTransaction(true));
  EXPECT_TRUE(Log::Contains("never begun"));
  // The refused call must leave the store usable, so an ordinary write still works after it.
  S().SetInt("a", 1);
  EXPECT_EQ(S().GetInt("a"), 1);
}

// The name ends up in the test's full name, as in
// Stores/PrefsStoreTest.MissingKeysReadZero/Memory, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsStoreTest,
    ::testing::Values(
        StoreKind{"Memory", [](const TempDir&) { return std::make_unique<MemoryPrefs>(); }},
        StoreKind{"Sqlite",
                  [](const TempDir& dir) { return SqlitePrefs::Open(dir / "prefs.db"); }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
