// The menu's written content: the fifteen briefings of each campaign and the six weapon
// cards, read from assets/menu/*.json. A missing or malformed file is reported in the log and
// replaced by plain stand-in texts, so the menu always has something to show.
// Leans on nlohmann/json and asset_path.h.
#pragma once

#include <string>
#include <vector>

namespace outpost {

struct Briefing {
  std::string title;
  std::string text;
};

struct WeaponCard {
  std::string name;
  std::string role;
  int damage = 0;
  int magazine = 0;
  std::string text;
};

struct MenuContent {
  std::vector<Briefing> desert;     // 15, by level index
  std::vector<Briefing> snow;       // 15, by level index
  std::vector<WeaponCard> weapons;  // 6, by weapon index
};

inline constexpr int kBriefingsPerCampaign = 15;
inline constexpr int kWeaponCards = 6;

// Reads both files from the assets folder (fallbacks filled in where needed).
MenuContent LoadMenuContent();
// The same from given texts (tests); a name is only used in log lines.
std::vector<Briefing> ParseBriefings(const std::string& json, const std::string& campaign,
                                     const std::string& source);
std::vector<WeaponCard> ParseWeaponCards(const std::string& json, const std::string& source);

}  // namespace outpost
