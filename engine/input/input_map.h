// InputMap: which keys, pointer motions and game controller axes stand behind each named axis
// and button. Input reads through it every frame, so game code and settings pages rebind an
// action by name and everything that reads the name follows. A feed's override of a name
// (InputFeed::SetAxis / SetButton: scripts, touch controls) still wins over the bound sources.
// InputFeed::Reset goes back to the defaults. Leans on input.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine {

// One contribution to a named axis; an axis reads the sum of its sources.
struct AxisSource {
  enum class Kind { Keys, MouseX, MouseY, Wheel, Gamepad };
  Kind kind = Kind::Keys;
  KeyCode positive = KeyCode::None;  // Keys: +1 while held
  KeyCode negative = KeyCode::None;  // Keys: -1 while held
  GamepadAxis axis = GamepadAxis::LeftX;
  // Pointer: per pixel moved this frame. Gamepad: at full deflection, per second when
  // perSecond (a stick feeding an axis read as a per-frame delta, like "Mouse X"), else as is.
  float scale = 1;
  float deadZone = 0;  // gamepad readings within it count as 0; the rest is rescaled to 0..1
  bool perSecond = false;

  static AxisSource Keys(KeyCode positive, KeyCode negative);
  static AxisSource Pointer(Kind kind, float scale);
  static AxisSource Pad(GamepadAxis axis, float scale = 1, float deadZone = 0.15f,
                        bool perSecond = false);
};

class InputMap {
 public:
  // Replaces the sources of an axis; an empty list unbinds it.
  static void SetAxis(const std::string& name, std::vector<AxisSource> sources);
  // The sources of an axis; empty when it is not bound.
  static const std::vector<AxisSource>& Axis(std::string_view name);
  // Replaces the keys of a button (controller buttons are keys too); empty unbinds it.
  static void SetButton(const std::string& name, std::vector<KeyCode> keys);
  static const std::vector<KeyCode>& Button(std::string_view name);
  static std::vector<std::string> AxisNames();
  static std::vector<std::string> ButtonNames();
  // The engine's own bindings (what InputFeed::Reset restores).
  static void RestoreDefaults();
  // The engine's own binding of one axis or button (unbound when it has none).
  static void RestoreDefault(const std::string& name);
};

}  // namespace engine
