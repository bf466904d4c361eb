// Key names per mode and weapon, the unlock rule, the frontier and the difficulty ladder.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "game/progress/difficulty.h"
#include "game/progress/levels.h"
#include "game/progress/progress_keys.h"

namespace outpost::progress {
namespace {

using engine::Prefs;

// The rules are tested at two levels. Plain TESTs feed tables of inputs to functions that depend
// only on their arguments, such as IsUnlocked, AdvanceFrontier and NextDifficultyRung. Tests on
// this fixture go through the functions that keep their counters in Prefs, so the store is reset
// before and after each one; otherwise a win recorded in one test would open levels in the next.
class StoredProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::Use(nullptr); }
  void TearDown() override { Prefs::Use(nullptr); }
};

// Key numbers run one ahead of the mode, so mode 3 uses levelmode4. A mode outside 0 to 3 gives an
// empty key rather than a neighbour's.
TEST(ProgressKeysTest, CountersBelongToModesZeroToThree) {
  struct Case {
    int mode;
    std::string_view level, completion;
  } cases[] = {
      {0, "levelmode1", "level_complete_mode1"},
      {1, "levelmode2", "level_complete_mode2"},
      {2, "levelmode3", "level_complete_mode3"},
      {3, "levelmode4", "level_complete_mode4"},
      {4, "", ""},
      {-1, "", ""},
      {5, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelCounterKey(c.mode), c.level) << "mode " << c.mode;
    EXPECT_EQ(CompletionCounterKey(c.mode), c.completion) << "mode " << c.mode;
  }
}

// Indexes 3 to 5 share the one Sniper damage key but keep separate clips, so changing that damage
// value affects three weapons. The first of their clip keys carries no number.
TEST(ProgressKeysTest, WeaponKeysByIndex) {
  struct Case {
    int index;
    std::string_view owned, damage, clip;
  } cases[] = {
      {0, "weapon1", "MP5", "MP5_Clip"},
      {1, "weapon2", "M4", "M4_Clip"},
      {2, "weapon3", "Ak47", "Ak47_Clip"},
      {3, "weapon4", "Sniper", "Sniper_Clip"},
      {4, "weapon5", "Sniper", "Sniper_Clip2"},
      {5, "weapon6", "Sniper", "Sniper_Clip3"},
      {6, "", "", ""},
      {-1, "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeaponOwnedKey(c.index), c.owned) << c.index;
    EXPECT_EQ(WeaponDamageKey(c.index), c.damage) << c.index;
    EXPECT_EQ(WeaponClipKey(c.index), c.clip) << c.index;
  }
}

TEST(ProgressKeysTest, ControlPositionKeysAppendTheSuffixToTheObjectName) {
  EXPECT_EQ(ControlPositionKey("FireButton", ControlAxis::X), "FireButtonx");
  EXPECT_EQ(ControlPositionKey("FireButton", ControlAxis::Z), "FireButtonz");
  EXPECT_EQ(ControlPositionKey("Joystick", ControlAxis::Y1), "Joysticky1");
  EXPECT_EQ(ControlPositionKey("Joystick", ControlAxis::Z1), "Joystickz1");
}

// Levels count from 0 and the counter itself is included: counter 7 opens levels 0 to 7, eight in
// all.
TEST(UnlockRuleTest, LevelsUpToTheCounterAreOpen) {
  struct Case {
    int level, counter;
    bool open;
  } cases[] = {
      {0, 0, true},  {1, 0, false},  {6, 7, true},      {7, 7, true},
      {8, 7, false}, {14, 15, true}, {99998, 3, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsUnlocked(c.level, c.counter), c.open) << c.level << " with counter " << c.counter;
}

// The counter moves only when the level won equals it. Winning 7 at 7 gives 8, while a replay of 3
// or a win at 9, beyond the frontier, leaves it at 7.
TEST(UnlockRuleTest, OnlyWinningTheFrontierMovesTheCounter) {
  struct Case {
    int won, counter, after;
  } cases[] = {
      {0, 0, 1}, {7, 7, 8}, {3, 7, 7}, {0, 7, 7}, {14, 14, 15}, {9, 7, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AdvanceFrontier(c.won, c.counter), c.after) << "won " << c.won << " at " << c.counter;
}

TEST(UnlockRuleTest, LabelsShowIndexPlusOne) {
  EXPECT_EQ(LevelLabel(0), "1");
  EXPECT_EQ(LevelLabel(99998), "99999");
}

// A counter never written reads as 0, which opens level 0 and nothing else, so no list needs
// seeding.
TEST_F(StoredProgressTest, AFreshInstallOpensOnlyTheFirstLevelOfEachList) {
  for (int mode : {kDesertCampaign, kSnowCampaign, kSoloList, kSquadList}) {
    EXPECT_TRUE(IsLevelUnlocked(mode, 0)) << mode;
    EXPECT_FALSE(IsLevelUnlocked(mode, 1)) << mode;
  }
  EXPECT_FALSE(IsLevelUnlocked(kTeamDeathmatch, 0)) << "no level list";
}

TEST_F(StoredProgressTest, WinsMoveTheirOwnModesCounterOnly) {
  // The return value is the counter after the win: level 0 meets counter 0 and gives 1, then the
  // same level no longer matches and 1 stays.
  EXPECT_EQ(RecordLevelWon(kSquadList, 0), 1);
  EXPECT_EQ(RecordLevelWon(kSquadList, 0), 1) << "replaying unlocks nothing";
  EXPECT_EQ(RecordLevelWon(kSquadList, 1), 2);
  EXPECT_EQ(Prefs::GetInt("level_complete_mode4"), 2);
  EXPECT_EQ(Prefs::GetInt("level_complete_mode3"), 0);
  EXPECT_TRUE(IsLevelUnlocked(kSquadList, 2));
  EXPECT_FALSE(IsLevelUnlocked(kSoloList, 1));
  // A mode without a level list reports 0 and takes no win, so callers need no special case for
  // it.
  EXPECT_EQ(RecordLevelWon(kTeamDeathmatch, 0), 0);
  EXPECT_EQ(CompletionCounter(kTeamDeathmatch), 0);
}

TEST_F(StoredProgressTest, WinningTheLastCampaignLevelLeavesTheCounterAtFifteen) {
  // Winning in order keeps each level equal to the counter, so all of them advance it; the last,
  // 14, leaves 15, one past the final index.
  for (int level = 0; level < kCampaignLevelCount; ++level) RecordLevelWon(kSnowCampaign, level);
  EXPECT_EQ(CompletionCounter(kSnowCampaign), 15);
  RecordLevelWon(kSnowCampaign, 14);
  EXPECT_EQ(CompletionCounter(kSnowCampaign), 15);
}

// Each step starts at its lower bound: 4 still gives 4.0 and 5 gives 4.5, then the damage rises at
// 10, 20, 30, 40 and 50. Rungs below 0 get the lowest damage and rungs past 52 the highest.
TEST(DifficultyLadderTest, RungsSetEnemyBulletDamage) {
  struct Case {
    int rung;
    float damage;
  } cases[] = {
      {-3, 4.0f}, {0, 4.0f},  {4, 4.0f},  {5, 4.5f},   {9, 4.5f},  {10, 4.8f},
      {19, 4.8f}, {20, 4.9f}, {29, 4.9f}, {30, 5.0f},  {39, 5.0f}, {40, 5.1f},
      {49, 5.1f}, {50, 5.2f}, {52, 5.2f}, {500, 5.2f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(EnemyBulletDamageForRung(c.rung), c.damage) << c.rung;
}

TEST(DifficultyLadderTest, RisesUntilFiftyTwo) {
  EXPECT_EQ(NextDifficultyRung(0), 1);
  EXPECT_EQ(NextDifficultyRung(51), 52);
  EXPECT_EQ(NextDifficultyRung(52), 52);
  EXPECT_EQ(NextDifficultyRung(60), 60) << "nothing lowers it";
}

TEST_F(StoredProgressTest, FiftyTwoWinsReachTheTopAndMoreStayThere) {
  // From an empty store each win climbs one rung, so 51 wins stop just short of the top and the
  // next one returns 52.
  for (int i = 0; i < 51; ++i) RecordDeathmatchWon();
  EXPECT_EQ(DifficultyRung(), 51);
  EXPECT_EQ(RecordDeathmatchWon(), 52);
  for (int i = 0; i < 5; ++i) RecordDeathmatchWon();
  EXPECT_EQ(Prefs::GetInt("Difficulty"), 52);
}

}  // namespace
}  // namespace outpost::progress
