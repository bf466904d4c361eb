// Damaged or unusable files: a bad file is renamed aside (bytes intact, companions along), a
// fresh store takes its place, and a place where no file can be written falls back to memory
// with the file left as it is.
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_files.h"
#include "engine/prefs/sqlite_prefs.h"
#include "prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// A real store big enough to span many pages, closed so that everything sits in the main file.
void MakeLargeStore(const fs::path& path) {
  // Declared before t, so t is destroyed first and never refers to a store that is gone.
  auto store = SqlitePrefs::Open(path);
  // One transaction spares a separate commit for each of the 2000 keys.
  Prefs::Transaction t(*store);
  for (int i = 0; i < 2000; ++i) store->SetInt("control_position_key_" + std::to_string(i), i);
  t.Commit();
}

// One way to put a bad file at a path, with the reason Open is expected to give for rejecting it.
struct DamageCase {
  std::string name;
  std::function<void(const fs::path&)> damage;
  std::string problem;  // expected in the log line
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Opens no store itself, because each test must first place its own file at path_.
class SetAsideTest : public test::QuietLog {
 protected:
  TempDir dir_;
  // Built from dir_, so it must stay declared after it.
  fs::path path_ = dir_ / "prefs.db";
};

class DamagedFileTest : public SetAsideTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsSetAsideAndReplacedByAFreshStore) {
  GetParam().damage(path_);
  // Read before Open moves the file away. A missing file also reads as empty, so the check below
  // catches a damage step that wrote nothing.
  const std::string damagedBytes = test::ReadBytes(path_);
  ASSERT_FALSE(damagedBytes.empty());

  auto store = SqlitePrefs::Open(path_);
  ASSERT_TRUE(store->Persistent());
  // MakeLargeStore writes this key, so finding it would mean that old content had reached the
  // fresh store.
  EXPECT_FALSE(store->HasKey("control_position_key_5"));

  const auto copies = test::DamagedCopies(dir_.Path(), "prefs.db");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(test::ReadBytes(copies[0]), damagedBytes) << "the damaged bytes are kept untouched";

  // Counts the lines instead of only searching for one, so a repeated report fails as well. The
  // line must name the original path, the new name and the problem.
  int lines = 0;
  for (const auto& line : Log::Lines()) {
    if (line.find("is damaged") == std::string::npos) continue;
    ++lines;
    EXPECT_NE(line.find(path_.string()), std::string::npos) << line;
    EXPECT_NE(line.find(copies[0].string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().problem), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
  EXPECT_EQ(lines, 1) << "one clear line per damaged file";

  store->SetInt("totalcoins", 77);
  // Lets go of the store so that 77 is read back from the file, not from memory.
  store.reset();
  auto reopened = SqlitePrefs::Open(path_);
  EXPECT_EQ(reopened->GetInt("totalcoins"), 77);
  EXPECT_EQ(test::DamagedCopies(dir_.Path(), "prefs.db").size(), 1u) << "the fresh store is sound";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(DamageCase{"Garbage",
                                 [](const fs::path& p) {
                                   std::string bytes;
                                   // A fixed formula gives the same bytes on each run, starting 7,
                                   // 138, 18. An SQLite file starts with the text "SQLite format
                                   // 3", so this one is rejected by its header.
                                   for (int i = 0; i < 8192; ++i)
                                     bytes += static_cast<char>((i * 131 + 7) % 251);
                                   test::WriteBytes(p, bytes);
                                 },
                                 "not a database"},
                      DamageCase{"TruncatedMidPage",
                                 [](const fs::path& p) {
                                   MakeLargeStore(p);
                                   const auto size = fs::file_size(p);
                                   // Makes sure many pages exist, so that halving the file really
                                   // cuts off data. A failed ASSERT leaves only this lambda, not
                                   // the test that called it.
                                   ASSERT_GT(size, 8u * 4096u);
                                   // The extra 1000 bytes make the cut fall inside a page. For
                                   // example, 20 pages of 4096 are 81920 bytes; 41960 remain,
                                   // which is ten whole pages and 1000 bytes of the next.
                                   fs::resize_file(p, size / 2 + 1000);
                                 },
                                 ""},
                      DamageCase{"OverwrittenPage",
                                 [](const fs::path& p) {
                                   MakeLargeStore(p);
                                   // Both in and out are needed: out alone would empty the file on
                                   // opening.
                                   std::fstream f(p,
                                                  std::ios::binary | std::ios::in | std::ios::out);
                                   // Byte 24776 lies 200 bytes into the seventh 4096-byte page.
                                   // The file header stays intact, so the file still passes for an
                                   // SQLite database and the damage shows up in the integrity
                                   // check.
                                   f.seekp(6 * 4096 + 200);
                                   for (int i = 0; i < 1000; ++i) f.put(static_cast<char>(i * 37));
                                 },
                                 "integrity check failed"},
                      DamageCase{"ForeignSchema",
                                 [](const fs::path& p) {
                                   // A sound SQLite database, but with other tables and
                                   // user_version left at its default of 0. It is set aside for
                                   // not being ours, not for being corrupt.
                                   test::ExecSql(p,
                                                 "CREATE TABLE scores(player TEXT, points INTEGER);"
                                                 "INSERT INTO scores VALUES('ann', 3);");
                                 },
                                 "not a prefs store"},
                      DamageCase{"OurVersionWrongTable",
                                 [](const fs::path& p) {
                                   // The table name and version 1 fit, so only a look at the
                                   // columns can tell this file from a real store.
                                   test::ExecSql(p,
                                                 "CREATE TABLE prefs(k TEXT, v INTEGER);"
                                                 "PRAGMA user_version = 1;");
                                 },
                                 "wrong columns"},
                      DamageCase{"OurVersionNoTable",
                                 [](const fs::path& p) {
                                   // Claims version 1 but has no prefs table, so the version
                                   // number alone must not be enough to accept a file.
                                   test::ExecSql(p,
                                                 "CREATE TABLE other(x); PRAGMA user_version = 1;");
                                 },
                                 "missing"},
                      DamageCase{"NewerVersion",
                                 [](const fs::path& p) {
                                   // Must be refused for its version, and the log has to quote the
                                   // number found, 7.
                                   test::ExecSql(
                                       p,
                                       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind "
                                       "INTEGER NOT NULL, value); PRAGMA user_version = 7;");
                                 },
                                 "unknown format version 7"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(SetAsideTest, CompanionFilesMoveAlong) {
  // 4096 times 'x' has no SQLite header, so Open has to set the file aside.
  test::WriteBytes(path_, std::string(4096, 'x'));
  test::WriteBytes(fs::path(path_.string() + "-wal"), "old wal");
  test::WriteBytes(fs::path(path_.string() + "-journal"), "old journal");

  auto store = SqlitePrefs::Open(path_);
  ASSERT_TRUE(store->Persistent());
  const auto copies = test::DamagedCopies(dir_.Path(), "prefs.db");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(test::ReadBytes(copies[0].string() + "-wal"), "old wal");
  EXPECT_EQ(test::ReadBytes(copies[0].string() + "-journal"), "old journal");
  // SQLite finds companions by name alone, so an old journal left here could be applied to the
  // fresh database. The -wal file is not checked the same way, since the open store may have
  // created a new one of that name.
  EXPECT_FALSE(fs::exists(path_.string() + "-journal"));
}

TEST_F(SetAsideTest, SecondDamageGetsItsOwnName) {
  test::WriteBytes(path_, std::string(4096, 'a'));
  // The returned store is destroyed at once, so the fresh file is closed before junk is written
  // over it.
  SqlitePrefs::Open(path_);
  test::WriteBytes(path_, std::string(4096, 'b'));  // replaces the fresh store with junk again
  // fs::remove just returns false for a missing file, so this works whether or not closing already
  // removed the companions.
  fs::remove(path_.string() + "-wal");
  fs::remove(path_.string() + "-shm");
  SqlitePrefs::Open(path_);

  const auto copies = test::DamagedCopies(dir_.Path(), "prefs.db");
  // Both openings can fall within the same second, when the time stamp alone would give one name
  // for two files.
  ASSERT_EQ(copies.size(), 2u);
  std::string contents =
      test::ReadBytes(copies[0]).substr(0, 1) + test::ReadBytes(copies[1]).substr(0, 1);
  // Directory order is unspecified, so the two first bytes are sorted before the comparison.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, "ab");
}

TEST_F(SetAsideTest, UnreadableFileIsLeftAlone) {
  // Root can read the file whatever its mode, so the refusal this test needs would not happen.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  { SqlitePrefs::Open(path_)->SetInt("totalcoins", 900); }
  fs::permissions(path_, fs::perms::none);
  auto store = SqlitePrefs::Open(path_);
  EXPECT_FALSE(store->Persistent());
  EXPECT_TRUE(Log::Contains("cannot be opened: Permission denied"));
  EXPECT_TRUE(test::DamagedCopies(dir_.Path(), "prefs.db").empty()) << "a permission is not damage";
  // Gives access back so that the last check can prove the 900 was neither replaced nor lost.
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(SqlitePrefs::Open(path_)->GetInt("totalcoins"), 900);
}

TEST(FreeDamagedNameTest, StampsLocalTimeAndCountsWhenTaken) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  // std::tm counts years from 1900 and months from 0, so 2 is March. The value -1 for tm_isdst
  // lets mktime work out daylight saving itself. As mktime reads the fields as local time, the
  // expected stamp is the same in whatever zone the test runs.
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 7;
  when.tm_min = 8;
  when.tm_sec = 9;
  when.tm_isdst = -1;
  const std::time_t t = std::mktime(&when);
  const std::string base = file.string() + ".damaged-20240305-070809";

  EXPECT_EQ(FreeDamagedName(file, t), base);
  // An empty file is enough to take the plain name, so the next answer is "-1". The stray "-1-wal"
  // then blocks "-1" although no main file has that name, which leads to "-2".
  test::WriteBytes(base, "");
  EXPECT_EQ(FreeDamagedName(file, t), base + "-1");
  test::WriteBytes(base + "-1-wal", "");  // a stray companion also takes the name
  EXPECT_EQ(FreeDamagedName(file, t), base + "-2");
}

// Places where no file store can be had; the game still runs on memory.
class UnwritableTest : public test::QuietLog {
 protected:
  // Open must return a working store even here, never null. The log has to name the path and warn
  // that progress is lost, and a write must still read back.
  void ExpectMemoryFallback(const fs::path& path) {
    auto store = SqlitePrefs::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->Persistent());
    EXPECT_TRUE(Log::Contains(path.string()));
    EXPECT_TRUE(Log::Contains("progress will not be kept"));
    store->SetInt("totalcoins", 5);
    EXPECT_EQ(store->GetInt("totalcoins"), 5);
  }
  TempDir dir_;
};

TEST_F(UnwritableTest, FolderIsAFile) {
  // A regular file stands where the folder should be, so the folder can be neither entered nor
  // created.
  test::WriteBytes(dir_ / "blocker", "not a folder");
  ExpectMemoryFallback(dir_ / "blocker" / "prefs.db");
  EXPECT_EQ(test::ReadBytes(dir_ / "blocker"), "not a folder");
}

TEST_F(UnwritableTest, PathIsAFolder) {
  fs::create_directory(dir_ / "prefs.db");
  // Makes the folder non-empty, so the check below notices if its contents were moved or deleted.
  fs::create_directory(dir_ / "prefs.db" / "keep");
  ExpectMemoryFallback(dir_ / "prefs.db");
  EXPECT_TRUE(fs::is_directory(dir_ / "prefs.db" / "keep")) << "a folder is never set aside";
}

TEST_F(UnwritableTest, ReadOnlyFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const fs::path folder = dir_ / "locked";
  fs::create_directory(folder);
  // Read and execute let the folder be listed and entered, but no file can be created in it.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  ExpectMemoryFallback(folder / "prefs.db");
}

TEST_F(UnwritableTest, ReadOnlyFileKeepsItsValuesForThisRun) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const fs::path file = dir_ / "prefs.db";
  { SqlitePrefs::Open(file)->SetInt("totalcoins", 900); }
  fs::permissions(file, fs::perms::owner_read);
  auto store = SqlitePrefs::Open(file);
  EXPECT_FALSE(store->Persistent());
  // The fallback store starts with the values that could still be read, not empty; only later
  // changes are lost.
  EXPECT_EQ(store->GetInt("totalcoins"), 900);
  EXPECT_TRUE(test::DamagedCopies(dir_.Path(), "prefs.db").empty()) << "read-only is not damage";
}

TEST_F(UnwritableTest, HealthyFileInReadOnlyFolderKeepsItsValuesForThisRun) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const fs::path folder = dir_ / "locked";
  fs::create_directory(folder);
  { SqlitePrefs::Open(folder / "prefs.db")->SetInt("totalcoins", 900); }
  // A store in WAL mode needs -wal and -shm files beside it, which cannot be created here. Even a
  // healthy file can therefore fail to open in the usual way, and that must not count as damage.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  auto store = SqlitePrefs::Open(folder / "prefs.db");
  EXPECT_FALSE(store->Persistent());
  EXPECT_EQ(store->GetInt("totalcoins"), 900);
  EXPECT_FALSE(Log::Contains("damaged")) << "a folder we may not write in is not damage";
  EXPECT_TRUE(Log::Contains("progress will not be kept"));
}

TEST_F(UnwritableTest, DamagedFileInReadOnlyFolderIsLeftInPlace) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const fs::path folder = dir_ / "locked";
  fs::create_directory(folder);
  test::WriteBytes(folder / "prefs.db", std::string(4096, 'x'));
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // Renaming needs write permission on the folder, so the bad file cannot be set aside and must
  // keep its bytes.
  ExpectMemoryFallback(folder / "prefs.db");
  EXPECT_TRUE(Log::Contains("cannot rename"));
  EXPECT_EQ(test::ReadBytes(folder / "prefs.db"), std::string(4096, 'x'));
}

TEST_F(UnwritableTest, FileLockedByAnotherProcessIsNotSetAside) {
  const fs::path file = dir_ / "prefs.db";
  { SqlitePrefs::Open(file)->SetInt("totalcoins", 900); }
  // A second connection in this process plays the other one; SQLite's locks hold between
  // connections too.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Leaves WAL mode first, because there readers still get in beside a writer. With a rollback
  // journal, BEGIN EXCLUSIVE shuts out readers as well, so Open cannot even look at the contents.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE; "
                         "BEGIN EXCLUSIVE;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  ExpectMemoryFallback(file);
  // Ends the lock, so the last line can show that the 900 is still in the file.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(test::DamagedCopies(dir_.Path(), "prefs.db").empty());
  EXPECT_EQ(SqlitePrefs::Open(file)->GetInt("totalcoins"), 900);
}

}  // namespace
}  // namespace engine
