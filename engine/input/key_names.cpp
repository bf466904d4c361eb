// Key names as scripts and settings spell them ("space", "left shift", "mouse 0"...).
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/input/input.h"

namespace engine {
namespace {

// One spelling and its key. The view points at a string literal, so KeyName can hand it out
// without a lifetime concern.
struct NamedKey {
  std::string_view name;
  KeyCode key;
};

// Searched in both directions, so each key appears once with the spelling KeyName reports. Names
// must be in lower case: the lookup lowers its input but compares the table as written. The array
// size is deduced, so a new entry needs no count changed.
constexpr std::array kNames = {
    NamedKey{"a", KeyCode::A},
    NamedKey{"b", KeyCode::B},
    NamedKey{"c", KeyCode::C},
    NamedKey{"d", KeyCode::D},
    NamedKey{"e", KeyCode::E},
    NamedKey{"f", KeyCode::F},
    NamedKey{"g", KeyCode::G},
    NamedKey{"h", KeyCode::H},
    NamedKey{"i", KeyCode::I},
    NamedKey{"j", KeyCode::J},
    NamedKey{"k", KeyCode::K},
    NamedKey{"l", KeyCode::L},
    NamedKey{"m", KeyCode::M},
    NamedKey{"n", KeyCode::N},
    NamedKey{"o", KeyCode::O},
    NamedKey{"p", KeyCode::P},
    NamedKey{"q", KeyCode::Q},
    NamedKey{"r", KeyCode::R},
    NamedKey{"s", KeyCode::S},
    NamedKey{"t", KeyCode::T},
    NamedKey{"u", KeyCode::U},
    NamedKey{"v", KeyCode::V},
    NamedKey{"w", KeyCode::W},
    NamedKey{"x", KeyCode::X},
    NamedKey{"y", KeyCode::Y},
    NamedKey{"z", KeyCode::Z},
    NamedKey{"0", KeyCode::Alpha0},
    NamedKey{"1", KeyCode::Alpha1},
    NamedKey{"2", KeyCode::Alpha2},
    NamedKey{"3", KeyCode::Alpha3},
    NamedKey{"4", KeyCode::Alpha4},
    NamedKey{"5", KeyCode::Alpha5},
    NamedKey{"6", KeyCode::Alpha6},
    NamedKey{"7", KeyCode::Alpha7},
    NamedKey{"8", KeyCode::Alpha8},
    NamedKey{"9", KeyCode::Alpha9},
    NamedKey{"space", KeyCode::Space},
    NamedKey{"return", KeyCode::Return},
    NamedKey{"escape", KeyCode::Escape},
    NamedKey{"backspace", KeyCode::Backspace},
    NamedKey{"tab", KeyCode::Tab},
    NamedKey{"left shift", KeyCode::LeftShift},
    NamedKey{"right shift", KeyCode::RightShift},
    NamedKey{"left ctrl", KeyCode::LeftControl},
    NamedKey{"right ctrl", KeyCode::RightControl},
    NamedKey{"left alt", KeyCode::LeftAlt},
    NamedKey{"right alt", KeyCode::RightAlt},
    NamedKey{"up", KeyCode::UpArrow},
    NamedKey{"down", KeyCode::DownArrow},
    NamedKey{"left", KeyCode::LeftArrow},
    NamedKey{"right", KeyCode::RightArrow},
    NamedKey{"f1", KeyCode::F1},
    NamedKey{"f2", KeyCode::F2},
    NamedKey{"f3", KeyCode::F3},
    NamedKey{"f4", KeyCode::F4},
    NamedKey{"f5", KeyCode::F5},
    NamedKey{"f6", KeyCode::F6},
    NamedKey{"f7", KeyCode::F7},
    NamedKey{"f8", KeyCode::F8},
    NamedKey{"f9", KeyCode::F9},
    NamedKey{"f10", KeyCode::F10},
    NamedKey{"f11", KeyCode::F11},
    NamedKey{"f12", KeyCode::F12},
    NamedKey{"mouse 0", KeyCode::Mouse0},
    NamedKey{"mouse 1", KeyCode::Mouse1},
    NamedKey{"mouse 2", KeyCode::Mouse2},
    NamedKey{"pad a", KeyCode::PadA},
    NamedKey{"pad b", KeyCode::PadB},
    NamedKey{"pad x", KeyCode::PadX},
    NamedKey{"pad y", KeyCode::PadY},
    NamedKey{"pad back", KeyCode::PadBack},
    NamedKey{"pad guide", KeyCode::PadGuide},
    NamedKey{"pad start", KeyCode::PadStart},
    NamedKey{"pad left stick", KeyCode::PadLeftStick},
    NamedKey{"pad right stick", KeyCode::PadRightStick},
    NamedKey{"pad left shoulder", KeyCode::PadLeftShoulder},
    NamedKey{"pad right shoulder", KeyCode::PadRightShoulder},
    NamedKey{"pad up", KeyCode::PadUp},
    NamedKey{"pad down", KeyCode::PadDown},
    NamedKey{"pad left", KeyCode::PadLeft},
    NamedKey{"pad right", KeyCode::PadRight},
    NamedKey{"pad left trigger", KeyCode::PadLeftTrigger},
    NamedKey{"pad right trigger", KeyCode::PadRightTrigger},
};

// The same pairing for analog axes. It is kept apart from the keys because a trigger is both:
// "left trigger" names its axis here, "pad left trigger" its key above.
struct NamedAxis {
  std::string_view name;
  GamepadAxis axis;
};

// As with the keys, names must be in lower case and each axis is listed once, so a name survives
// the trip to an axis and back.
constexpr std::array kAxisNames = {
    NamedAxis{"left x", GamepadAxis::LeftX},
    NamedAxis{"left y", GamepadAxis::LeftY},
    NamedAxis{"right x", GamepadAxis::RightX},
    NamedAxis{"right y", GamepadAxis::RightY},
    NamedAxis{"left trigger", GamepadAxis::LeftTrigger},
    NamedAxis{"right trigger", GamepadAxis::RightTrigger},
};

// Works byte by byte on a copy, leaving the caller's text as it was; spaces are kept, so " space"
// would not match "space".
std::string Lower(std::string_view name) {
  std::string lower(name);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes outside ASCII.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Other spellings people write in scripts.
constexpr std::array kAliases = {
    NamedKey{"enter", KeyCode::Return},
    NamedKey{"esc", KeyCode::Escape},
    NamedKey{"left control", KeyCode::LeftControl},
    NamedKey{"right control", KeyCode::RightControl},
    NamedKey{"up arrow", KeyCode::UpArrow},
    NamedKey{"down arrow", KeyCode::DownArrow},
    NamedKey{"left arrow", KeyCode::LeftArrow},
    NamedKey{"right arrow", KeyCode::RightArrow},
};

}  // namespace

// Ignores case: "Left Shift" becomes "left shift" and matches the main table.
KeyCode KeyFromName(std::string_view name) {
  const std::string lower = Lower(name);
  for (const auto& n : kNames)
    if (n.name == lower) return n.key;
  // Aliases sit in their own table so that KeyName never returns one: "ESC" is found here as
  // Escape, which KeyName then spells "escape".
  for (const auto& n : kAliases)
    if (n.name == lower) return n.key;
  // None stands for an unknown name, so callers can tell a misspelling from a real key.
  return KeyCode::None;
}

// Scans the main table only, so the result is the one spelling that KeyFromName maps back to the
// same key.
std::string_view KeyName(KeyCode k) {
  for (const auto& n : kNames)
    if (n.key == k) return n.name;
  // Keys without an entry, None among them, give an empty view.
  return {};
}

// Matches like KeyFromName, but there are no aliases to fall back on.
GamepadAxis GamepadAxisFromName(std::string_view name) {
  const std::string lower = Lower(name);
  for (const auto& n : kAxisNames)
    if (n.name == lower) return n.axis;
  // Count marks an unknown name, as no listed axis uses it. It is one past the last valid index,
  // so check for it before indexing an axis array; PadValue reads such an axis as 0.
  return GamepadAxis::Count;
}

std::string_view GamepadAxisName(GamepadAxis a) {
  for (const auto& n : kAxisNames)
    if (n.axis == a) return n.name;
  // Reached for Count as well, so the result for an unknown name turns into an empty view here.
  return {};
}

}  // namespace engine
