// Progress keys: the one place that spells the names under which the game keeps what it
// remembers between runs in Prefs. Everything else goes through these names and helpers.
// Ints unless marked float; a missing key reads 0 / 0.0. Leans on nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace outpost::progress {

// [SECTION] Keys with one fixed name
inline constexpr std::string_view kStart = "start";            // 1 once the defaults are written
inline constexpr std::string_view kVolume = "volume";          // float, master volume 0..1
inline constexpr std::string_view kTotalCoins = "totalcoins";  // coin balance
inline constexpr std::string_view kMode = "mode";              // game mode 0..4 (levels.h)
inline constexpr std::string_view kDifficulty = "Difficulty";  // team-deathmatch rung 0..52
inline constexpr std::string_view kWeapon = "weapon";          // selected weapon index 0..5
inline constexpr std::string_view kGernade = "gernade";        // grenades carried
inline constexpr std::string_view kHealCount = "HealCount";    // health kits carried
inline constexpr std::string_view kAutofire = "autofire";      // 0 switched on, 1 off

// Bullet damage per weapon (indices 3 to 5 share the sniper's).
inline constexpr std::string_view kMp5 = "MP5";
inline constexpr std::string_view kM4 = "M4";
inline constexpr std::string_view kAk47 = "Ak47";
inline constexpr std::string_view kSniper = "Sniper";
// Magazine size per weapon index.
inline constexpr std::string_view kMp5Clip = "MP5_Clip";
inline constexpr std::string_view kM4Clip = "M4_Clip";
inline constexpr std::string_view kAk47Clip = "Ak47_Clip";
inline constexpr std::string_view kSniperClip = "Sniper_Clip";
inline constexpr std::string_view kSniperClip2 = "Sniper_Clip2";
inline constexpr std::string_view kSniperClip3 = "Sniper_Clip3";

// [SECTION] Keys formed per mode, weapon or control
inline constexpr int kWeaponCount = 6;
inline constexpr std::array<std::string_view, 4> kLevelCounterKeys = {"levelmode1", "levelmode2",
                                                                      "levelmode3", "levelmode4"};
inline constexpr std::array<std::string_view, 4> kCompletionCounterKeys = {
    "level_complete_mode1", "level_complete_mode2", "level_complete_mode3", "level_complete_mode4"};
inline constexpr std::array<std::string_view, kWeaponCount> kWeaponOwnedKeys = {
    "weapon1", "weapon2", "weapon3", "weapon4", "weapon5", "weapon6"};

// The level counter (the level about to be played) of game mode 0..3; empty for team
// deathmatch and for any other number, which have none.
std::string_view LevelCounterKey(int mode);
// The completion counter (the highest unlocked level) of game mode 0..3; empty otherwise.
std::string_view CompletionCounterKey(int mode);
// Ownership flag of weapon index 0..5 ("weapon" + index + 1); empty outside that range.
std::string_view WeaponOwnedKey(int weaponIndex);
// Bullet damage key of weapon index 0..5; empty outside that range.
std::string_view WeaponDamageKey(int weaponIndex);
// Magazine size key of weapon index 0..5; empty outside that range.
std::string_view WeaponClipKey(int weaponIndex);

// Float keys of a draggable control: its object name followed by the suffix. X, Y, Z hold
// the current local position, X1, Y1, Z1 the position it had when first seen.
enum class ControlAxis { X, Y, Z, X1, Y1, Z1 };
std::string ControlPositionKey(std::string_view objectName, ControlAxis axis);

}  // namespace outpost::progress
