/*
 * Maps mode, weapon and control numbers to Prefs key names, answering an out-of-range number with
 * an empty view that callers can test instead of reading past a table.
 */
#include "game/progress/progress_keys.h"

namespace outpost::progress {

namespace {
// Modes 0..3 own one counter each; indices double as the mode number.
bool HasCounters(int mode) {
  // The size of kLevelCounterKeys also guards kCompletionCounterKeys, so the two tables must keep
  // the same length.
  return mode >= 0 && mode < static_cast<int>(kLevelCounterKeys.size());
}
bool IsWeapon(int index) { return index >= 0 && index < kWeaponCount; }
}  // namespace

std::string_view LevelCounterKey(int mode) {
  return HasCounters(mode) ? kLevelCounterKeys[static_cast<size_t>(mode)] : std::string_view{};
}

std::string_view CompletionCounterKey(int mode) {
  return HasCounters(mode) ? kCompletionCounterKeys[static_cast<size_t>(mode)] : std::string_view{};
}

std::string_view WeaponOwnedKey(int weaponIndex) {
  return IsWeapon(weaponIndex) ? kWeaponOwnedKeys[static_cast<size_t>(weaponIndex)]
                               : std::string_view{};
}

// Several weapons can share a damage key but not a clip key: index 4 gives "Sniper" here and
// "Sniper_Clip2" from WeaponClipKey.
std::string_view WeaponDamageKey(int weaponIndex) {
  static constexpr std::array<std::string_view, kWeaponCount> kKeys = {kMp5,    kM4,     kAk47,
                                                                       kSniper, kSniper, kSniper};
  return IsWeapon(weaponIndex) ? kKeys[static_cast<size_t>(weaponIndex)] : std::string_view{};
}

std::string_view WeaponClipKey(int weaponIndex) {
  static constexpr std::array<std::string_view, kWeaponCount> kKeys = {
      kMp5Clip, kM4Clip, kAk47Clip, kSniperClip, kSniperClip2, kSniperClip3};
  return IsWeapon(weaponIndex) ? kKeys[static_cast<size_t>(weaponIndex)] : std::string_view{};
}

std::string ControlPositionKey(std::string_view objectName, ControlAxis axis) {
  // Must follow the order of ControlAxis, whose value is the index. An object named "Fire" with X1
  // (3) gives "Firex1".
  static constexpr std::array<std::string_view, 6> kSuffix = {"x", "y", "z", "x1", "y1", "z1"};
  std::string key(objectName);
  key += kSuffix[static_cast<size_t>(axis)];
  return key;
}

}  // namespace outpost::progress
