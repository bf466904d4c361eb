// The mission scene's tuning data, read from assets/mission/levels.json: the per-level tables,
// the team-deathmatch death targets, the allies' bullet damage, the squad size and the
// campaigns' kill target. A missing or damaged file, a short table or an entry no mission can
// be played with is reported in one line each and replaced by the tuning the mission lists
// use from level 50 on, so the mission always plays. Leans on nlohmann/json and Gameplay.
#pragma once

#include <string>
#include <vector>

namespace outpost {

class Gameplay;

struct MissionTables {
  static constexpr int kLevels = 50;
  static constexpr int kCampaignLevels = 15;
  std::vector<float> PlayerHealth, EnemyHealth, Enemy_BulletDamage, Enemy_BulletDamageTeamMode;
  std::vector<int> Spawn_Enemy, Spawn_EnemyTeamMode;
  std::vector<int> Player_BulletDamage_MP5, Player_BulletDamage_M4, Player_BulletDamage_Sniper,
      Player_BulletDamage_Ak47;
  std::vector<int> DeathWinCount;
  float Team_BD = 7;
  int TeamMate = 4;
  int TotalEnemy = 9;
};

// source names the file in log lines.
MissionTables ParseMissionTables(const std::string& text, const std::string& source);
// The tables of the game's data file (read once per run).
const MissionTables& GameMissionTables();
// Copies the tables into the controller's scene fields.
void ApplyMissionTables(const MissionTables& t, Gameplay& g);

}  // namespace outpost
