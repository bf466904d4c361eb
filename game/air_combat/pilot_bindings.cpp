/*
 * Puts stick sources on four shared input axes and later gives back what was there. Apply and
 * Restore work as a pair around one saved copy, and an empty copy means that nothing is applied.
 */
#include "game/air_combat/pilot_bindings.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input_map.h"

namespace outpost::SkyraidKit {

using engine::AxisSource;
using engine::GamepadAxis;
using engine::InputMap;

namespace {
const char* const kAxes[] = {"Mouse X", "Mouse Y", "Horizontal", "Vertical"};

std::map<std::string, std::vector<AxisSource>>& Saved() {
  static std::map<std::string, std::vector<AxisSource>> saved;
  return saved;
}

// The sources of an axis without its game controller ones, then the given stick.
std::vector<AxisSource> WithStick(const std::string& name, GamepadAxis stick, float scale) {
  // Dropping the old controller sources first keeps a repeated Apply from stacking up sticks on
  // one axis.
  std::vector<AxisSource> out;
  for (const AxisSource& s : InputMap::Axis(name))
    if (s.kind != AxisSource::Kind::Gamepad) out.push_back(s);
  out.push_back(AxisSource::Pad(stick, scale));
  return out;
}
}  // namespace

void PilotBindings::Apply() {
  // Saved only once: a second Apply before Restore would otherwise store the stick bindings as the
  // originals.
  if (Saved().empty())
    for (const char* name : kAxes) Saved()[name] = InputMap::Axis(name);
  // Full deflection is the full roll (2) and pitch (1) input.
  InputMap::SetAxis("Mouse X", WithStick("Mouse X", GamepadAxis::LeftX, 2));
  InputMap::SetAxis("Mouse Y", WithStick("Mouse Y", GamepadAxis::LeftY, 1));
  InputMap::SetAxis("Horizontal", WithStick("Horizontal", GamepadAxis::RightX, 1));
  InputMap::SetAxis("Vertical", WithStick("Vertical", GamepadAxis::RightY, 1));
}

void PilotBindings::Restore() {
  for (auto& [name, sources] : Saved()) InputMap::SetAxis(name, sources);
  // Emptied so that the next Apply saves the axes anew.
  Saved().clear();
}

// Either direction counts: -0.6 is a move, exactly 0.5 is not.
bool PilotBindings::StickMoved() {
  for (GamepadAxis a :
       {GamepadAxis::LeftX, GamepadAxis::LeftY, GamepadAxis::RightX, GamepadAxis::RightY})
    if (std::fabs(engine::Input::GetGamepadAxis(a)) > 0.5f) return true;
  return false;
}

}  // namespace outpost::SkyraidKit
