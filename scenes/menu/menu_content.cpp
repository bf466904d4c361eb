#include "scenes/menu/menu_content.h"

#include <nlohmann/json.hpp>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "scenes/common/asset_path.h"

namespace outpost {

namespace {

using nlohmann::json;

// ok is overwritten on every call, and the text is only meant to be used when it is true.
std::string ReadFile(const std::string& path, bool& ok) {
  constexpr std::size_t kMaxBytes = 4u << 20;  // a regular file of text, never a FIFO
  std::string text;
  ok = engine::ReadRegularFile(path, kMaxBytes, text) == engine::FileRead::kRead;
  return text;
}

Briefing StandInBriefing(const std::string& campaign, int level) {
  return {"MISSION " + std::to_string(level + 1),
          "Orders for this " + campaign + " mission are on their way. Clear the area and hold it."};
}

// The index is not checked and must lie in 0 to kWeaponCards - 1. The table is static, so the
// returned reference stays valid.
const WeaponCard& StandInCard(int index) {
  static const WeaponCard cards[kWeaponCards] = {
      {"MP5", "SUBMACHINE GUN", 15, 20, ""},         {"M4", "ASSAULT RIFLE", 17, 20, ""},
      {"AK47", "ASSAULT RIFLE", 20, 20, ""},         {"SNIPER", "SNIPER RIFLE", 500, 2, ""},
      {"SNIPER DESERT", "SNIPER RIFLE", 500, 4, ""}, {"SNIPER ARCTIC", "SNIPER RIFLE", 500, 7, ""}};
  return cards[index];
}

}  // namespace

// One entry without a title or text throws and discards the whole campaign, not just that entry.
std::vector<Briefing> ParseBriefings(const std::string& text, const std::string& campaign,
                                     const std::string& source) {
  std::vector<Briefing> out;
  try {
    const json doc = json::parse(text);
    for (const json& e : doc.at(campaign))
      out.push_back({e.at("title").get<std::string>(), e.at("text").get<std::string>()});
  } catch (const std::exception& e) {
    engine::Log::Warning("menu content: " + source + ": the " + campaign +
                         " briefings cannot be read (" + e.what() + "); using stand-in texts");
    out.clear();
  }
  // An empty list is passed over here, so a failed parse does not log a second warning.
  if (!out.empty() && static_cast<int>(out.size()) != kBriefingsPerCampaign)
    engine::Log::Warning("menu content: " + source + " has " + std::to_string(out.size()) + " " +
                         campaign + " briefings, not " + std::to_string(kBriefingsPerCampaign));
  // Surplus entries are cut off and absent ones added blank. The loop then fills the blanks, and
  // also replaces an entry whose title is empty, together with its text.
  out.resize(kBriefingsPerCampaign);
  for (int k = 0; k < kBriefingsPerCampaign; ++k)
    if (out[static_cast<size_t>(k)].title.empty())
      out[static_cast<size_t>(k)] = StandInBriefing(campaign, k);
  return out;
}

std::vector<WeaponCard> ParseWeaponCards(const std::string& text, const std::string& source) {
  std::vector<WeaponCard> out;
  try {
    const json doc = json::parse(text);
    for (const json& e : doc) {
      WeaponCard c;
      // Only the name is required. The other fields take a default when absent, but a value of the
      // wrong type still throws and costs the whole list.
      c.name = e.at("name").get<std::string>();
      c.role = e.value("role", "");
      c.damage = e.value("damage", 0);
      c.magazine = e.value("magazine", 0);
      c.text = e.value("text", "");
      out.push_back(std::move(c));
    }
  } catch (const std::exception& e) {
    engine::Log::Warning("menu content: " + source + ": the weapon cards cannot be read (" +
                         e.what() + "); using stand-in cards");
    out.clear();
  }
  if (!out.empty() && static_cast<int>(out.size()) != kWeaponCards)
    engine::Log::Warning("menu content: " + source + " has " + std::to_string(out.size()) +
                         " weapon cards, not " + std::to_string(kWeaponCards));
  out.resize(kWeaponCards);
  for (int k = 0; k < kWeaponCards; ++k)
    if (out[static_cast<size_t>(k)].name.empty()) out[static_cast<size_t>(k)] = StandInCard(k);
  return out;
}

MenuContent LoadMenuContent() {
  MenuContent c;
  bool ok = false;
  const std::string briefingsPath = AssetPath("menu/briefings.json");
  const std::string briefings = ReadFile(briefingsPath, ok);
  if (!ok)
    engine::Log::Warning("menu content: cannot open " + briefingsPath +
                         "; using stand-in briefings");
  if (ok) {
    // Each campaign is parsed on its own from the same text, so a fault in the desert entries
    // leaves the snow ones usable.
    c.desert = ParseBriefings(briefings, "desert", briefingsPath);
    c.snow = ParseBriefings(briefings, "snow", briefingsPath);
  } else {
    for (int k = 0; k < kBriefingsPerCampaign; ++k) {
      c.desert.push_back(StandInBriefing("desert", k));
      c.snow.push_back(StandInBriefing("snow", k));
    }
  }
  const std::string weaponsPath = AssetPath("menu/weapons.json");
  const std::string weapons = ReadFile(weaponsPath, ok);
  if (!ok)
    engine::Log::Warning("menu content: cannot open " + weaponsPath + "; using stand-in cards");
  if (ok) {
    c.weapons = ParseWeaponCards(weapons, weaponsPath);
  } else {
    for (int k = 0; k < kWeaponCards; ++k) c.weapons.push_back(StandInCard(k));
  }
  engine::Log::Write("menu content: " + std::to_string(c.desert.size() + c.snow.size()) +
                     " briefings and " + std::to_string(c.weapons.size()) + " weapon cards from " +
                     briefingsPath + " and " + weaponsPath);
  return c;
}

}  // namespace outpost
