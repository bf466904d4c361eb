/*
 * Turns stored preferences into checked settings, and settings into input bindings. Load starts
 * from Defaults and takes over the stored values that pass their checks; Save writes them back,
 * and Apply hands keys and look axes to InputMap. The keys vector is matched to Actions() by
 * index, and Save, KeyOf, SetKey and Apply stop at the shorter of the two. SetKey changes only
 * this struct, so a new key needs Apply to take effect and Save to last.
 */
#include "kits/fps/control_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/input/input_map.h"
#include "engine/prefs/prefs.h"
#include "kits/fps/fps_input.h"

namespace kits::fps {

using engine::AxisSource;
using engine::InputMap;
using engine::KeyCode;
using engine::Prefs;
namespace k = settings_keys;

namespace {

constexpr float kMouseScale = 0.1f;     // look units per pixel
constexpr float kStickPerSecond = 110;  // look units per second at full deflection

// Reads a sensitivity and gives fallback for a value outside the limits. The isfinite test is
// needed because NaN compares false with both limits and would otherwise get through.
float Sensitivity(const char* key, float fallback) {
  const float v = Prefs::GetFloat(key);
  if (!std::isfinite(v) || v < ControlSettings::kMinSensitivity ||
      v > ControlSettings::kMaxSensitivity)
    return fallback;
  return v;
}

// Leans on the order of the KeyCode enum: None, PadA and whatever is numbered after PadA are
// refused, so controller buttons cannot be stored as an action's key.
bool Bindable(KeyCode k) {
  const int v = static_cast<int>(k);
  return v > static_cast<int>(KeyCode::None) && v < static_cast<int>(KeyCode::PadA);
}

}  // namespace

const std::vector<ControlAction>& ControlSettings::Actions() {
  using K = KeyCode;
  // The order here is the order of keys. Stored keys are found by action name instead, so moving a
  // row keeps the player's binding, while renaming an action loses it.
  static const std::vector<ControlAction> actions = {
      {names::kFire, "FIRE", K::Mouse0, K::PadRightTrigger, K::LeftControl},
      {names::kAim, "AIM", K::Mouse1, K::PadLeftTrigger, K::None},
      {names::kJump, "JUMP", K::Space, K::PadA, K::None},
      {names::kSprint, "SPRINT", K::LeftShift, K::PadLeftStick, K::None},
      {names::kCrouch, "CROUCH", K::C, K::PadB, K::None},
      {names::kProne, "PRONE", K::Z, K::PadDown, K::None},
      {names::kLeanLeft, "LEAN LEFT", K::Q, K::PadLeft, K::None},
      {names::kLeanRight, "LEAN RIGHT", K::E, K::PadRight, K::None},
      {names::kReload, "RELOAD", K::R, K::PadX, K::None},
      {names::kGrenade, "GRENADE", K::G, K::PadRightShoulder, K::None},
      {names::kMelee, "MELEE", K::V, K::PadRightStick, K::None},
      {names::kUse, "USE", K::F, K::PadUp, K::None},
      {names::kCamera, "CAMERA", K::T, K::PadBack, K::None},
      {names::kSwitchWeapon, "SWITCH WEAPON", K::X, K::PadY, K::None},
      {names::kHeal, "HEAL", K::H, K::PadLeftShoulder, K::None},
      {names::kOrder, "ORDER", K::B, K::None, K::None},
      {names::kPause, "PAUSE", K::P, K::PadStart, K::Escape},
  };
  return actions;
}

ControlSettings ControlSettings::Defaults() {
  ControlSettings s;
  for (const ControlAction& a : Actions()) s.keys.push_back(a.key);
  return s;
}

ControlSettings ControlSettings::Load() {
  ControlSettings s = Defaults();
  // Without this mark the stored values are not looked at, and the plain defaults are returned.
  if (Prefs::GetInt(k::kSaved) != 1) return s;
  s.scheme = Prefs::GetInt(k::kScheme) == 1 ? Scheme::KeyboardMouse : Scheme::Touch;
  s.lookSensitivity = Sensitivity(k::kLook, 1);
  s.invertY = Prefs::GetInt(k::kInvertY) == 1;
  s.padSensitivity = Sensitivity(k::kPad, 1);
  const float shake = Prefs::GetFloat(k::kShake);
  // A value out of range is replaced, not clamped: -0.2 gives full shake, the default, and not 0.
  s.cameraShake = std::isfinite(shake) && shake >= 0 && shake <= 1 ? shake : 1.0f;
  const auto& actions = Actions();
  // Stored keys go into a copy, so that s.keys still holds the defaults if the whole set turns out
  // to clash.
  std::vector<KeyCode> stored = s.keys;
  for (size_t i = 0; i < actions.size(); ++i) {
    const auto key =
        static_cast<KeyCode>(Prefs::GetInt(std::string(k::kKeyPrefix) + actions[i].name));
    if (Bindable(key)) stored[i] = key;  // a number from nowhere keeps the default
  }
  // Two actions on one key cannot both be played: such a store keeps the default keys.
  for (size_t i = 0; i < stored.size(); ++i)
    if (std::count(stored.begin(), stored.end(), stored[i]) > 1) {
      // The test runs on the merged set, so a stored key can also clash with a default: JUMP
      // stored as R, with nothing usable stored for RELOAD, gives R twice. Only the keys fall
      // back; the scheme, sensitivities and shake read above stay.
      engine::Log::Warning("controls: two actions share a key; the default keys apply");
      return s;
    }
  s.keys = stored;
  return s;
}

void ControlSettings::Save() const {
  Prefs::Transaction t;
  Prefs::SetInt(k::kScheme, scheme == Scheme::KeyboardMouse ? 1 : 0);
  Prefs::SetFloat(k::kLook, lookSensitivity);
  Prefs::SetInt(k::kInvertY, invertY ? 1 : 0);
  Prefs::SetFloat(k::kPad, padSensitivity);
  Prefs::SetFloat(k::kShake, cameraShake);
  const auto& actions = Actions();
  for (size_t i = 0; i < actions.size() && i < keys.size(); ++i)
    Prefs::SetInt(std::string(k::kKeyPrefix) + actions[i].name, static_cast<int>(keys[i]));
  // Written in the same transaction as the values, since Load ignores them all unless this is 1.
  Prefs::SetInt(k::kSaved, 1);
  t.Commit();
}

KeyCode ControlSettings::KeyOf(const std::string& action) const {
  const auto& actions = Actions();
  for (size_t i = 0; i < actions.size() && i < keys.size(); ++i)
    if (action == actions[i].name) return keys[i];
  return KeyCode::None;
}

void ControlSettings::SetKey(const std::string& action, KeyCode key) {
  // A key that may not be bound leaves the old binding as it is.
  if (!Bindable(key)) return;
  const auto& actions = Actions();
  for (size_t i = 0; i < actions.size() && i < keys.size(); ++i) {
    if (action != actions[i].name) continue;
    // Must run before keys[i] is overwritten, while it still holds the old key. With JUMP on Space
    // and RELOAD on R, giving R to JUMP puts RELOAD on Space. Choosing the key the action already
    // has changes nothing.
    for (KeyCode& other : keys)
      if (other == key) other = keys[i];  // a swap keeps every action reachable
    keys[i] = key;
  }
}

// Covers buttons and look axes only; invertY and cameraShake are not passed on here, so whoever
// needs them has to read them from the struct.
void ControlSettings::Apply() const {
  const auto& actions = Actions();
  for (size_t i = 0; i < actions.size() && i < keys.size(); ++i) {
    // The player's key comes first, then the fixed second key unless it is the same one, then the
    // controller button. By default FIRE gets Mouse0, LeftControl and PadRightTrigger.
    std::vector<KeyCode> bound{keys[i]};
    if (actions[i].alt != KeyCode::None && actions[i].alt != keys[i])
      bound.push_back(actions[i].alt);
    if (actions[i].pad != KeyCode::None) bound.push_back(actions[i].pad);
    InputMap::SetButton(actions[i].name, bound);
  }
  // The mouse looks only when it does not stand for a finger.
  const bool mouseLooks = scheme == Scheme::KeyboardMouse;
  const float mouse = kMouseScale * lookSensitivity;
  const float stick = kStickPerSecond * padSensitivity;
  std::vector<AxisSource> x{AxisSource::Pad(engine::GamepadAxis::RightX, stick, 0.12f, true)};
  // Vertical stick look runs at 0.7 of the horizontal speed: 77 units per second against 110 at
  // sensitivity 1.
  std::vector<AxisSource> y{
      AxisSource::Pad(engine::GamepadAxis::RightY, stick * 0.7f, 0.12f, true)};
  if (mouseLooks) {
    x.push_back(AxisSource::Pointer(AxisSource::Kind::MouseX, mouse));
    y.push_back(AxisSource::Pointer(AxisSource::Kind::MouseY, mouse));
  }
  InputMap::SetAxis(names::kMouseX, x);
  InputMap::SetAxis(names::kMouseY, y);
}

std::string ControlSettings::KeyLabel(KeyCode k) {
  switch (k) {
    case KeyCode::Mouse0:
      return "LEFT CLICK";
    case KeyCode::Mouse1:
      return "RIGHT CLICK";
    case KeyCode::Mouse2:
      return "MIDDLE CLICK";
    case KeyCode::PadA:
      return "A";
    case KeyCode::PadB:
      return "B";
    case KeyCode::PadX:
      return "X";
    case KeyCode::PadY:
      return "Y";
    case KeyCode::PadBack:
      return "BACK";
    case KeyCode::PadStart:
      return "START";
    case KeyCode::PadLeftStick:
      return "L3";
    case KeyCode::PadRightStick:
      return "R3";
    case KeyCode::PadLeftShoulder:
      return "LB";
    case KeyCode::PadRightShoulder:
      return "RB";
    case KeyCode::PadUp:
      return "D-PAD UP";
    case KeyCode::PadDown:
      return "D-PAD DOWN";
    case KeyCode::PadLeft:
      return "D-PAD LEFT";
    case KeyCode::PadRight:
      return "D-PAD RIGHT";
    case KeyCode::PadLeftTrigger:
      return "LT";
    case KeyCode::PadRightTrigger:
      return "RT";
    default: {
      std::string s(engine::KeyName(k));
      // The lambda takes unsigned char because std::toupper is undefined for negative values,
      // which a plain char can hold.
      std::transform(s.begin(), s.end(), s.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      return s.empty() ? "-" : s;
    }
  }
}

// Reads Prefs again on each call, so changes in some other ControlSettings count only once they
// are saved.
void ApplyControlSettings() { ControlSettings::Load().Apply(); }

}  // namespace kits::fps
