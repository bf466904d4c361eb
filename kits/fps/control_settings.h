// ControlSettings: how the player likes to play, kept in Prefs under keys of its own: the
// scheme (touch controls on screen with the mouse as a finger, or keyboard and mouse with the
// cursor captured), look sensitivity, invert-Y, controller sensitivity, camera shake, and the
// key of every action. Apply() binds the actions' names in the engine's InputMap to those keys
// and to fixed game controller buttons, and the look axes to the mouse and the right stick.
// A missing or impossible stored value reads as its default. Leans on engine/input and
// engine/prefs.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input.h"

namespace kits::fps {

struct ControlAction {
  const char* name;     // the input name ("Sprint", "Lean Left", ...)
  const char* caption;  // as the settings page shows it
  engine::KeyCode key;  // default key
  engine::KeyCode pad;  // game controller button (fixed)
  engine::KeyCode alt;  // a second fixed key (None: none)
};

// Prefs keys (ints unless said).
namespace settings_keys {
inline constexpr const char* kSaved = "controls_saved";   // 1 once saved
inline constexpr const char* kScheme = "control_scheme";  // 0 touch, 1 keyboard and mouse
inline constexpr const char* kLook = "look_sensitivity";  // float
inline constexpr const char* kInvertY = "look_invert_y";
inline constexpr const char* kPad = "pad_sensitivity";  // float
inline constexpr const char* kShake = "camera_shake";   // float, 0..1
inline constexpr const char* kKeyPrefix = "key_";       // + the action's name, a key code
}  // namespace settings_keys

struct ControlSettings {
  enum class Scheme { Touch = 0, KeyboardMouse = 1 };

  Scheme scheme = Scheme::Touch;
  float lookSensitivity = 1;  // 0.2 .. 3, a factor on the look speed (mouse and touch)
  bool invertY = false;
  float padSensitivity = 1;           // 0.2 .. 3
  float cameraShake = 1;              // 0 off .. 1 full
  std::vector<engine::KeyCode> keys;  // by action, as Actions() lists them

  static const std::vector<ControlAction>& Actions();
  static ControlSettings Defaults();
  static ControlSettings Load();
  void Save() const;
  // Binds every action and look axis in the engine's InputMap.
  void Apply() const;
  // The key bound to an action by name (None when unknown).
  engine::KeyCode KeyOf(const std::string& action) const;
  // Rebinds; a key another action had moves here and that action takes this one's old key.
  void SetKey(const std::string& action, engine::KeyCode key);

  // A key as the game writes it for the player ("SHIFT", "LEFT CLICK", "RT", "L3").
  static std::string KeyLabel(engine::KeyCode k);

  static constexpr float kMinSensitivity = 0.2f, kMaxSensitivity = 3.0f;
};

// The settings in force, applied once per run unless changed (scenes call this at start).
void ApplyControlSettings();

}  // namespace kits::fps
