// First-run seeding: exact keys, types, values and order; only once; all or nothing.
#include "game/progress/first_run.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/progress_keys.h"
#include "recording_prefs.h"

namespace outpost::progress {
namespace {

using engine::Prefs;
using Write = test::RecordingPrefs::Write;

// Each test seeds the defaults into a RecordingPrefs store and checks two views of the result: the
// writes vector, which logs every set call in order, and Prefs, which gives the values that ended
// up stored. The store holds a pointer to the fixture's vector, so TearDown replaces the store
// while that vector is still alive.
class FirstRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    Prefs::Use(std::make_unique<test::RecordingPrefs>(&writes));
  }
  void TearDown() override { Prefs::Use(nullptr); }
  std::vector<Write> writes;
};

TEST_F(FirstRunTest, FreshInstallWritesTheDefaultsInTheirOrder) {
  ASSERT_TRUE(SeedFirstRunDefaults());
  const std::vector<Write> want = {
      {"start", false, 1},        {"volume", true, 1.0f},     {"gernade", false, 10},
      {"HealCount", false, 4},    {"MP5", false, 15},         {"M4", false, 17},
      {"Ak47", false, 20},        {"Sniper", false, 500},     {"MP5_Clip", false, 20},
      {"M4_Clip", false, 20},     {"Sniper_Clip", false, 2},  {"Ak47_Clip", false, 20},
      {"Sniper_Clip2", false, 4}, {"Sniper_Clip3", false, 7},
  };
  // Has to be an ASSERT: the loop below indexes writes by the size of want and would read past the
  // end of a shorter log.
  ASSERT_EQ(writes.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].key);
    EXPECT_EQ(writes[i].key, want[i].key) << "write #" << i;
    EXPECT_EQ(writes[i].isFloat, want[i].isFloat);
    EXPECT_FLOAT_EQ(writes[i].value, want[i].value);
  }
  EXPECT_EQ(Prefs::GetInt("Sniper"), 500);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 1.0f);
  // Reading a key as the wrong type gives 0, not a converted 1, so the int or float choice in the
  // table matters to readers.
  EXPECT_EQ(Prefs::GetInt("volume"), 0) << "volume is a float key";
}

TEST_F(FirstRunTest, CoinsCountersDifficultyAndWeaponsStayUnseeded) {
  SeedFirstRunDefaults();
  for (const char* key :
       {"totalcoins", "mode", "levelmode1", "levelmode4", "level_complete_mode1",
        "level_complete_mode4", "Difficulty", "weapon", "weapon1", "weapon6", "autofire"}) {
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(Prefs::GetInt(key), 0) << key;
  }
}

TEST_F(FirstRunTest, ASecondStartKeepsWhatThePlayerChanged) {
  SeedFirstRunDefaults();
  Prefs::SetInt(kGernade, 3);
  Prefs::SetFloat(kVolume, 0.25f);
  // Drops the first seeding and the two player changes from the log, so an empty log means the
  // second call wrote nothing.
  writes.clear();
  EXPECT_FALSE(SeedFirstRunDefaults());
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(Prefs::GetInt(kGernade), 3);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(kVolume), 0.25f);
}

TEST_F(FirstRunTest, OnlyStartEqualToOneCountsAsSeeded) {
  // A start value of 2 is present and non-zero yet doesn't count as seeded, so the full seeding
  // runs and the 99 below goes back to 15.
  Prefs::SetInt(kStart, 2);
  Prefs::SetInt(kMp5, 99);
  EXPECT_TRUE(SeedFirstRunDefaults());
  EXPECT_EQ(Prefs::GetInt(kMp5), 15);
  EXPECT_TRUE(FirstRunDone());
}

TEST_F(FirstRunTest, TheVolumeHookRunsRightAfterVolumeIsWritten) {
  size_t writesBeforeHook = 0;
  float volumeSeen = -1;
  SeedFirstRunDefaults([&] {
    writesBeforeHook = writes.size();
    volumeSeen = Prefs::GetFloat(kVolume);
  });
  // The two writes are start and volume; a hook called one step later would already see gernade
  // and count 3.
  EXPECT_EQ(writesBeforeHook, 2u) << "after start and volume, before the consumables";
  EXPECT_FLOAT_EQ(volumeSeen, 1.0f);
}

TEST_F(FirstRunTest, SeedingCutShortLeavesNothingBehind) {
  EXPECT_THROW(SeedFirstRunDefaults([] { throw std::runtime_error("power cut"); }),
               std::runtime_error);
  // These checks go through Prefs because the log can't show a rollback: RecordingPrefs appends to
  // it on every set, and ending a transaction only affects the inner store.
  EXPECT_FALSE(FirstRunDone());
  EXPECT_FALSE(Prefs::HasKey(kStart));
  EXPECT_FALSE(Prefs::HasKey(kVolume));
  // The next start seeds in full.
  EXPECT_TRUE(SeedFirstRunDefaults());
  // Sniper_Clip3 is the last key in the seeding order, so finding it shows the second attempt ran
  // to the end.
  EXPECT_EQ(Prefs::GetInt(kSniperClip3), 7);
}

}  // namespace
}  // namespace outpost::progress
