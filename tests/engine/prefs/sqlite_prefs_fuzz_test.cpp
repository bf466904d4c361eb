// Damaged stores by the thousand: copies of a store that lived two runs (closed, or as a kill
// leaves it with its last changes in the -wal) get bit flips, cut tails, zeroed pages, header
// garbage and -wal or -shm damage, then are opened. None may crash, none may open with a value
// other than the one written unless the log says so, and every store must open sound the next
// time. OUTPOST_PREFS_FUZZ_CASES sets how many (default 3000), run in ten shards that CTest
// runs side by side; each shard prints its figures.
#include <bit>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs.h"
#include "prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
// What a key reads as an int and as a float (NaN as one pattern): tells types apart too.
using Values = std::map<std::string, std::pair<std::int32_t, std::uint32_t>>;

// The suffixes of the files that make up one store, the empty one being the main file. All five
// must exist when the kill template is copied, since copy_file throws on a missing source.
constexpr const char* kSides[] = {"", "-wal", "-shm", ".last-good", ".commits"};

// The game's own keys, a purchase, mission rewards and control positions.
void FirstRun(PrefsStore& s) {
  const char* defaults[] = {"start",  "gernade",  "HealCount", "MP5",       "M4",         "Ak47",
                            "Sniper", "MP5_Clip", "M4_Clip",   "Ak47_Clip", "Sniper_Clip"};
  // Gives 7, 14, 21 and so on up to 77 for Sniper_Clip, so a value that turns up under another of
  // these keys shows as a change.
  int i = 1;
  for (const char* key : defaults) s.SetInt(key, i++ * 7);
  s.SetFloat("volume", 1.0f);
  s.SetInt("totalcoins", 2400);
  // Only the first letter of the axis enters the value, so Control2y and Control2y1 are both 21 +
  // 121 = 142.
  for (int c = 0; c < 5; ++c)
    for (const char* axis : {"x", "y", "z", "x1", "y1", "z1"})
      s.SetFloat("Control" + std::to_string(c) + axis, 10.5f * c + static_cast<float>(*axis));
}

// Must run on a store that FirstRun has filled: totalcoins ends at 2400 + 6 * 200 - 1500 = 2100
// and gernade at 14 + 6 = 20. The lone volume write comes last, so the newest change in the -wal
// is a commit of its own.
void SecondRun(PrefsStore& s) {
  for (int mission = 0; mission < 6; ++mission) {
    Prefs::Transaction won(s);
    s.SetInt("totalcoins", s.GetInt("totalcoins") + 200);
    s.SetInt("level_complete_mode3", mission + 1);
    s.SetInt("gernade", s.GetInt("gernade") + 1);
    won.Commit();
  }
  Prefs::Transaction purchase(s);
  s.SetInt("weapon3", 1);
  s.SetInt("totalcoins", s.GetInt("totalcoins") - 1500);
  s.SetInt("weapon", 2);
  purchase.Commit();
  s.SetFloat("volume", 0.35f);
}

// A missing key is left out of the map instead of being stored as 0, so a lost key counts as a
// change. Keys outside the list go unseen, so a key added to either run belongs in keys_ too.
Values Snapshot(const PrefsStore& s, const std::vector<std::string>& keys) {
  Values v;
  for (const auto& k : keys) {
    if (!s.HasKey(k)) continue;
    const float f = s.GetFloat(k);
    // An int 7 becomes {7, 0} and a float 1.0 becomes {0, 0x3f800000}. Comparing bits lets a NaN
    // equal itself, which it would not do as a float.
    v[k] = {s.GetInt(k), std::isnan(f) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(f)};
  }
  return v;
}

// untouched, noticedNoLoss, noticedLoss and silent split the cases without overlap, so they add up
// to cases. unnamed counts keys, so one case can add several; readOnly and unsound are counted
// apart from that split.
struct Figures {
  int cases = 0, untouched = 0, noticedNoLoss = 0, noticedLoss = 0, silent = 0, unnamed = 0;
  int readOnly = 0, unsound = 0;
};

constexpr int kShards = 10;

// The templates are built once and shared by the shards that run in the same process. Each case
// damages copies in a folder of its own, so the templates and truth_ stay as SetUpTestSuite left
// them.
class DamagedStoreFuzzTest : public test::QuietLog, public ::testing::WithParamInterface<int> {
 protected:
  static void SetUpTestSuite() {
    Log::SetEcho(false);
    templates_ = new test::TempDir("prefs-fuzz");
    for (const char* k : {"start", "gernade", "HealCount", "MP5", "M4", "Ak47", "Sniper",
                          "MP5_Clip", "M4_Clip", "Ak47_Clip", "Sniper_Clip", "volume", "totalcoins",
                          "level_complete_mode3", "weapon3", "weapon"})
      keys_.push_back(k);
    for (int c = 0; c < 5; ++c)
      for (const char* axis : {"x", "y", "z", "x1", "y1", "z1"})
        keys_.push_back("Control" + std::to_string(c) + axis);
    // Both templates end with the same values; their last good copies hold the first run.
    for (bool live : {false, true}) {
      const fs::path p = Template(live);
      { FirstRun(*SqlitePrefs::Open(p)); }
      // The store of the first run was a temporary and is closed by now, so this open starts a
      // second run.
      auto store = SqlitePrefs::Open(p);
      SecondRun(*store);
      truth_ = Snapshot(*store, keys_);
      // The copy is taken while the store is open, because closing the last connection folds the
      // -wal into the main file. live.db is closed when this pass ends; kill.db keeps the state of
      // a kill.
      if (live)
        for (const char* side : kSides) fs::copy_file(p.string() + side, Live(side));
    }
  }
  static void TearDownTestSuite() { delete templates_; }
  static fs::path Template(bool live) { return *templates_ / (live ? "live.db" : "closed.db"); }
  static std::string Live(const char* side) { return (*templates_ / "kill.db").string() + side; }

  static test::TempDir* templates_;
  static std::vector<std::string> keys_;
  static Values truth_;
};
test::TempDir* DamagedStoreFuzzTest::templates_ = nullptr;
std::vector<std::string> DamagedStoreFuzzTest::keys_;
Values DamagedStoreFuzzTest::truth_;

// One way to damage a file: `which` is the side ("" the main file), `how` does it.
struct Damage {
  const char* name;
  bool live;  // a store left by a kill (its -wal holds the last changes)
  const char* which;
  void (*how)(std::string& bytes, std::mt19937& rng);
};

// Returns an index from 0 to n - 1. For n == 0 it returns 0, as n - 1 would wrap to a huge bound;
// that 0 is no valid index, so callers check for empty bytes before they write.
std::size_t Pick(std::mt19937& rng, std::size_t n) {
  return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}
// Flips one to eight bits. The same bit can be drawn twice and flip back, so a case may leave the
// file as it was.
void FlipBits(std::string& b, std::mt19937& rng) {
  for (int n = 1 + static_cast<int>(Pick(rng, 8)); n > 0 && !b.empty(); --n)
    b[Pick(rng, b.size())] ^= static_cast<char>(1 << Pick(rng, 8));
}
// The new length is at most one less than the old, so a file that is not empty loses at least its
// last byte.
void Truncate(std::string& b, std::mt19937& rng) { b.resize(Pick(rng, b.size())); }
void ZeroPage(std::string& b, std::mt19937& rng) {
  // Rounds up so that a short last page can be drawn too: 10000 bytes give three pages, and the
  // third is zeroed from 8192 to 9999.
  const std::size_t page = Pick(rng, (b.size() + 4095) / 4096) * 4096;
  for (std::size_t i = page; i < page + 4096 && i < b.size(); ++i) b[i] = 0;
}
void HeaderGarbage(std::string& b, std::mt19937& rng) {
  // Stays within the first 100 bytes, the SQLite file header; a shorter file is left alone.
  for (int n = 1 + static_cast<int>(Pick(rng, 8)); n > 0 && b.size() >= 100; --n)
    b[Pick(rng, 100)] = static_cast<char>(Pick(rng, 256));
}
void Scribble(std::string& b, std::mt19937& rng) {
  const std::size_t at = Pick(rng, b.size()), n = 1 + Pick(rng, 64);
  for (std::size_t i = at; i < at + n && i < b.size(); ++i)
    b[i] = static_cast<char>(Pick(rng, 256));
}
void ZeroFrame(std::string& b, std::mt19937& rng) {
  constexpr std::size_t kFrame = 24 + 4096, kHeader = 32;
  if (b.size() <= kHeader) return;
  // Frames start after the 32-byte -wal header and take 4120 bytes each, so with three frames the
  // last starts at 32 + 2 * 4120 = 8272. A tail shorter than one frame gives a count of 0 and is
  // zeroed from byte 32.
  const std::size_t at = kHeader + Pick(rng, (b.size() - kHeader) / kFrame) * kFrame;
  for (std::size_t i = at; i < at + kFrame && i < b.size(); ++i) b[i] = 0;
}

const Damage kDamages[] = {
    {"main bit flips", false, "", FlipBits},
    {"main scribble", false, "", Scribble},
    {"main cut short", false, "", Truncate},
    {"main zeroed page", false, "", ZeroPage},
    {"main header garbage", false, "", HeaderGarbage},
    {"main bit flips after a kill", true, "", FlipBits},
    {"wal bit flips", true, "-wal", FlipBits},
    {"wal cut short", true, "-wal", Truncate},
    {"wal zeroed frame", true, "-wal", ZeroFrame},
    {"wal scribble", true, "-wal", Scribble},
    {"shm scribble", true, "-shm", Scribble},
    {"shm bit flips", true, "-shm", FlipBits},
    {"last good copy and main", false, ".last-good", FlipBits},
    {"counter file", true, ".commits", FlipBits},
};

// Appends to changed and judges by it, so the caller must pass it in empty. The second loop adds
// keys that only b has, so no key is listed twice.
bool Same(const Values& a, const Values& b, std::vector<std::string>& changed) {
  for (const auto& [key, value] : a) {
    auto it = b.find(key);
    if (it == b.end() || it->second != value) changed.push_back(key);
  }
  for (const auto& [key, value] : b)
    if (!a.count(key)) changed.push_back(key);
  return changed.empty();
}

// A changed key is accounted for when the log names it, or says the whole store went back.
bool Named(const std::string& key) {
  for (const char* whole : {"went back in time", "put back its last good copy",
                            "started a fresh store", "cannot keep progress"})
    if (Log::Contains(whole)) return true;
  // The quotes keep a line about MP5_Clip from accounting for MP5.
  return Log::Contains("\"" + key + "\"");
}

bool Reported() {
  for (const auto& line : Log::Lines())
    if (line.rfind("error: prefs:", 0) == 0 || line.rfind("warning: prefs:", 0) == 0) return true;
  return false;
}

TEST_P(DamagedStoreFuzzTest, NoCrashAndNoSilentChange) {
  const char* env = std::getenv("OUTPOST_PREFS_FUZZ_CASES");
  const int cases = env ? std::atoi(env) : 3000;
  // Neighbouring shards share a bound, so no case is skipped or run twice: with 25 cases shard 2
  // runs 5 and 6, and shard 3 runs 7 to 9.
  const int first = cases * GetParam() / kShards, last = cases * (GetParam() + 1) / kShards;
  constexpr int kKinds = static_cast<int>(std::size(kDamages));
  std::map<std::string, Figures> byDamage;
  Figures all;
  for (int i = first; i < last; ++i) {
    // The case number alone picks the damage and the seed, whatever the shard: case 907 is 907 %
    // 14 = 11, the -shm bit flips. A failure can be replayed from the number it prints, given the
    // same standard library.
    const Damage& d = kDamages[i % kKinds];
    std::mt19937 rng(static_cast<unsigned>(i));
    test::TempDir dir("prefs-case");
    const fs::path path = dir / "prefs.db";
    for (const char* side : kSides) {
      const std::string from = d.live ? Live(side) : Template(false).string() + side;
      // A store that was closed has no -wal or -shm to copy.
      if (fs::exists(from)) fs::copy_file(from, path.string() + side);
    }
    const std::string file = path.string() + d.which;
    std::string bytes = test::ReadBytes(file);
    d.how(bytes, rng);
    test::WriteBytes(file, bytes);
    if (std::string(d.which) == ".last-good") {  // both copies at once
      std::string main = test::ReadBytes(path);
      FlipBits(main, rng);
      test::WriteBytes(path, main);
    }

    Log::Clear();
    Figures& f = byDamage[d.name];
    ++f.cases;
    auto store = SqlitePrefs::Open(path);
    const Values got = Snapshot(*store, keys_);
    std::vector<std::string> changed;
    const bool same = Same(truth_, got, changed);
    const bool reported = Reported();
    if (!store->Persistent()) ++f.readOnly;
    if (same && !reported) ++f.untouched;
    if (same && reported) ++f.noticedNoLoss;
    if (!same && reported) ++f.noticedLoss;
    for (const std::string& key : changed) {
      // A case without any report is counted once as silent further down, not key by key here.
      if (!reported || Named(key)) continue;
      ++f.unnamed;
      std::string log;
      for (const auto& line : Log::Lines()) log += "\n  " + line;
      ADD_FAILURE() << "case " << i << " (" << d.name << "): " << key << " changed, unnamed" << log;
    }
    if (!same && !reported) {
      ++f.silent;
      ADD_FAILURE() << "case " << i << " (" << d.name << "): " << changed.front()
                    << " changed without a word";
    }
    // The first store has to be closed and the log emptied, so that what follows is judged on the
    // second open alone.
    store.reset();
    Log::Clear();
    auto again = SqlitePrefs::Open(path);
    std::vector<std::string> drift;
    // Compares with got, not truth_: a reported loss is allowed, but the values must then hold
    // still. A first open that is not persistent is merely counted, while a second one fails the
    // case.
    if (!again->Persistent() || Reported() || !Same(got, Snapshot(*again, keys_), drift)) {
      ++f.unsound;
      ADD_FAILURE() << "case " << i << " (" << d.name << ") is not sound on the next open"
                    << (Log::Lines().empty() ? std::string() : ": " + Log::Lines().front());
    }
  }
  std::printf("damaged stores: cases %d to %d of %d\n", first, last - 1, cases);
  auto row = [](const std::string& name, const Figures& f) {
    std::printf("%-28s %6d %9d %13d %13d %6d %7d %9d %7d\n", name.c_str(), f.cases, f.untouched,
                f.noticedNoLoss, f.noticedLoss, f.silent, f.unnamed, f.readOnly, f.unsound);
  };
  std::printf("%-28s %6s %9s %13s %13s %6s %7s %9s %7s\n", "damage", "cases", "untouched",
              "noticed,same", "noticed,lost", "silent", "unnamed", "read-only", "unsound");
  // Rows come out sorted by name, not in the order of kDamages.
  for (const auto& [name, f] : byDamage) {
    row(name, f);
    all.cases += f.cases, all.untouched += f.untouched, all.noticedNoLoss += f.noticedNoLoss;
    all.noticedLoss += f.noticedLoss, all.silent += f.silent, all.unnamed += f.unnamed;
    all.readOnly += f.readOnly, all.unsound += f.unsound;
  }
  row("all", all);
  EXPECT_EQ(all.silent, 0);
  EXPECT_EQ(all.unnamed, 0);
  EXPECT_EQ(all.unsound, 0);
}

// The range must run to kShards, the divisor in the test, or part of the cases would never run.
INSTANTIATE_TEST_SUITE_P(Shards, DamagedStoreFuzzTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace engine
