// The mission's tables as the scene reads them: the game's own file, a damaged one, short or
// unplayable entries, and a campaign that could not be won.
#include "scenes/gameplay/mission_data.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace outpost {
namespace {

// The tables hold one entry per level, with index 0 for level 1. From one level to the next the
// player's health may only fall or stay, while the enemies' health and spawn count may only rise
// or stay. The loop starts at 1 because each entry is compared with the one before it.
TEST(MissionDataTest, TheGamesTablesCoverEveryTabledLevel) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  const MissionTables& t = GameMissionTables();
  EXPECT_FALSE(engine::Log::Contains("mission data:")) << "the shipped file reads clean";
  for (const auto* table :
       {&t.PlayerHealth, &t.EnemyHealth, &t.Enemy_BulletDamage, &t.Enemy_BulletDamageTeamMode})
    EXPECT_EQ(table->size(), 50u);
  EXPECT_EQ(t.Spawn_Enemy.size(), 50u);
  EXPECT_EQ(t.DeathWinCount.size(), 5u);
  for (int level = 1; level < 50; ++level) {
    const size_t k = static_cast<size_t>(level);
    EXPECT_LE(t.PlayerHealth[k], t.PlayerHealth[k - 1]) << "level " << level;
    EXPECT_GE(t.EnemyHealth[k], t.EnemyHealth[k - 1]) << "level " << level;
    EXPECT_GE(t.Spawn_Enemy[k], t.Spawn_Enemy[k - 1]) << "level " << level;
  }
  // The comparison is strict, so in the first 15 entries a spawn count equal to TotalEnemy fails
  // too.
  for (int level = 0; level < 15; ++level)
    EXPECT_GT(t.Spawn_Enemy[static_cast<size_t>(level)], t.TotalEnemy);
}

// Each case pairs a text with a part of the message it must log, then checks that the tables came
// out full and playable all the same. In the fourth case, for example, the first level spawns 3
// against a target of 9, so its entry must come back as at least 9.
TEST(MissionDataTest, DamagedOrShortDataStillPlays) {
  engine::Log::SetEcho(false);
  struct Case {
    const char* text;
    const char* logged;
  } cases[] = {
      {"{not json", "cannot be read"},
      {R"({"PlayerHealth": [900, "x", -4], "TotalEnemy": 9})", "PlayerHealth entry 1"},
      {R"({"PlayerHealth": [900, 800]})", "PlayerHealth has 2 entries, not 50"},
      {R"({"Spawn_Enemy": [3, 30], "TotalEnemy": 9})", "is below the campaigns' kill target"},
      {R"({"DeathWinCount": [0, 12]})", "DeathWinCount entry 0"},
  };
  for (const Case& c : cases) {
    // Clearing here keeps a message from an earlier case from satisfying this one.
    engine::Log::Clear();
    const MissionTables t = ParseMissionTables(c.text, "test.json");
    EXPECT_TRUE(engine::Log::Contains(c.logged)) << c.text;
    EXPECT_EQ(t.PlayerHealth.size(), 50u) << c.text;
    for (float h : t.PlayerHealth) EXPECT_GE(h, 1) << c.text;
    for (int s = 0; s < 15; ++s) EXPECT_GE(t.Spawn_Enemy[static_cast<size_t>(s)], t.TotalEnemy);
    for (int d : t.DeathWinCount) EXPECT_GE(d, 1) << c.text;
  }
  // Only the unusable entry is replaced: 900 stays in place and "x" becomes 500.
  const MissionTables t = ParseMissionTables(R"({"PlayerHealth": [900, "x"]})", "test.json");
  EXPECT_FLOAT_EQ(t.PlayerHealth[0], 900);
  EXPECT_FLOAT_EQ(t.PlayerHealth[1], 500) << "a bad entry plays as level 50 would";
}

}  // namespace
}  // namespace outpost
