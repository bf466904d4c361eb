#include "scenes/gameplay/mission_data.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "game/mission/gameplay.h"
#include "scenes/common/asset_path.h"

namespace outpost {

using nlohmann::json;

namespace {

// What a missing entry becomes: the tuning of the mission lists past their tables.
constexpr float kStandInPlayerHealth = 500, kStandInEnemyHealth = 100;
constexpr float kStandInDamage = 2.0f, kStandInTeamDamage = 3.5f;
constexpr int kStandInSpawn = 16, kStandInTeamSpawn = 26, kStandInDeathTarget = 10;

struct Reader {
  const json* doc;
  const std::string& source;

  void Warn(const std::string& what) const {
    engine::Log::Warning("mission data: " + source + ": " + what);
  }

  // A table of `count` entries; entries below `least` (or not numbers) take `standIn`.
  template <class T>
  std::vector<T> Table(const char* name, size_t count, T least, T standIn) const {
    std::vector<T> out;
    if (doc && doc->contains(name) && (*doc)[name].is_array()) {
      for (const json& e : (*doc)[name]) {
        // The number test comes first because get throws on other types such as strings. The limit
        // is checked after conversion to T: in an int table with least 2, 2.9 passes as 2 while
        // 1.9 becomes 1 and is replaced.
        const bool ok = e.is_number() && std::isfinite(e.get<double>()) && e.get<T>() >= least;
        if (!ok)
          Warn(std::string(name) + " entry " + std::to_string(out.size()) +
               " cannot be played; using " + std::to_string(standIn));
        // A bad entry is replaced, not dropped, so later entries keep their index.
        out.push_back(ok ? e.get<T>() : standIn);
      }
    } else {
      Warn(std::string("no table ") + name);
    }
    if (out.size() < count) {
      if (!out.empty())
        Warn(std::string(name) + " has " + std::to_string(out.size()) + " entries, not " +
             std::to_string(count) + "; the rest use " + std::to_string(standIn));
      out.resize(count, standIn);
    }
    return out;
  }

  template <class T>
  T Value(const char* name, T least, T standIn) const {
    if (doc && doc->contains(name) && (*doc)[name].is_number() && (*doc)[name].get<T>() >= least)
      return (*doc)[name].get<T>();
    Warn(std::string("no playable ") + name + "; using " + std::to_string(standIn));
    return standIn;
  }
};

}  // namespace

MissionTables ParseMissionTables(const std::string& text, const std::string& source) {
  json doc;
  bool read = true;
  try {
    doc = json::parse(text);
    // Valid JSON that is not an object, such as a bare array, throws nothing but has no named
    // tables, so it counts as unread too.
    read = doc.is_object();
  } catch (const std::exception& e) {
    read = false;
    engine::Log::Warning("mission data: " + source + " cannot be read (" + e.what() +
                         "); using the standard tuning");
  }
  const Reader r{read ? &doc : nullptr, source};
  MissionTables t;
  const size_t n = MissionTables::kLevels;
  t.PlayerHealth = r.Table<float>("PlayerHealth", n, 1, kStandInPlayerHealth);
  t.EnemyHealth = r.Table<float>("EnemyHealth", n, 1, kStandInEnemyHealth);
  t.Enemy_BulletDamage = r.Table<float>("Enemy_BulletDamage", n, 0, kStandInDamage);
  t.Enemy_BulletDamageTeamMode =
      r.Table<float>("Enemy_BulletDamageTeamMode", n, 0, kStandInTeamDamage);
  // Two at least: the kill target of the lists is one less than the enemies spawned.
  t.Spawn_Enemy = r.Table<int>("Spawn_Enemy", n, 2, kStandInSpawn);
  t.Spawn_EnemyTeamMode = r.Table<int>("Spawn_EnemyTeamMode", n, 2, kStandInTeamSpawn);
  t.Player_BulletDamage_MP5 = r.Table<int>("Player_BulletDamage_MP5", n, 0, 15);
  t.Player_BulletDamage_M4 = r.Table<int>("Player_BulletDamage_M4", n, 0, 17);
  t.Player_BulletDamage_Sniper = r.Table<int>("Player_BulletDamage_Sniper", n, 0, 500);
  t.Player_BulletDamage_Ak47 = r.Table<int>("Player_BulletDamage_Ak47", n, 0, 20);
  t.DeathWinCount = r.Table<int>("DeathWinCount", 5, 1, kStandInDeathTarget);
  t.Team_BD = r.Value<float>("Team_BD", 0, t.Team_BD);
  t.TeamMate = r.Value<int>("TeamMate", 0, t.TeamMate);
  t.TotalEnemy = r.Value<int>("TotalEnemy", 1, t.TotalEnemy);
  // A campaign whose spawns stay below its kill target could never be won.
  for (int level = 0; level < MissionTables::kCampaignLevels; ++level) {
    // Runs after TotalEnemy is read, and edits the table in place through the reference. With a
    // target of 9, a spawn of 6 becomes 9 and 16 stays. Padding to kLevels keeps the index in
    // range.
    int& spawn = t.Spawn_Enemy[static_cast<size_t>(level)];
    if (spawn >= t.TotalEnemy) continue;
    r.Warn("Spawn_Enemy entry " + std::to_string(level) + " (" + std::to_string(spawn) +
           ") is below the campaigns' kill target; raised to " + std::to_string(t.TotalEnemy));
    spawn = t.TotalEnemy;
  }
  return t;
}

const MissionTables& GameMissionTables() {
  static const MissionTables tables = [] {
    const std::string path = AssetPath("mission/levels.json");
    std::ifstream in(path);
    if (!in) engine::Log::Warning("mission data: cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    // A file that did not open is passed on as empty text, which the parser rejects, so it takes
    // the same fallback as a damaged one.
    return ParseMissionTables(in ? text.str() : std::string(), path);
  }();
  return tables;
}

// Has to run before the HUD is built, since the target counter takes its first text from
// TotalEnemy.
void ApplyMissionTables(const MissionTables& t, Gameplay& g) {
  g.PlayerHealth = t.PlayerHealth;
  g.EnemyHealth = t.EnemyHealth;
  g.Enemy_BulletDamage = t.Enemy_BulletDamage;
  g.Enemy_BulletDamageTeamMode = t.Enemy_BulletDamageTeamMode;
  g.Spawn_Enemy = t.Spawn_Enemy;
  g.Spawn_EnemyTeamMode = t.Spawn_EnemyTeamMode;
  g.Player_BulletDamage_MP5 = t.Player_BulletDamage_MP5;
  g.Player_BulletDamage_M4 = t.Player_BulletDamage_M4;
  g.Player_BulletDamage_Sniper = t.Player_BulletDamage_Sniper;
  g.Player_BulletDamage_Ak47 = t.Player_BulletDamage_Ak47;
  g.DeathWinCount = t.DeathWinCount;
  g.Team_BD = t.Team_BD;
  g.TeamMate = t.TeamMate;
  g.TotalEnemy = t.TotalEnemy;
}

}  // namespace outpost
