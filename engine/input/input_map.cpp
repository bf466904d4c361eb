// InputMap: the bindings live in the input state, so a reset brings the defaults back.
#include "engine/input/input_map.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/input/input_state.h"

namespace engine {

using input_detail::S;

// Leaves scale at its default, which BoundAxis does not read for keys: a held key always counts as
// a full 1.
AxisSource AxisSource::Keys(KeyCode positive, KeyCode negative) {
  AxisSource s;
  s.kind = Kind::Keys;
  s.positive = positive;
  s.negative = negative;
  return s;
}

// BoundAxis switches on kind to pick the pointer value, so it has to be MouseX, MouseY or Wheel
// here.
AxisSource AxisSource::Pointer(Kind kind, float scale) {
  AxisSource s;
  s.kind = kind;
  s.scale = scale;
  return s;
}

AxisSource AxisSource::Pad(GamepadAxis axis, float scale, float deadZone, bool perSecond) {
  AxisSource s;
  s.kind = Kind::Gamepad;
  s.axis = axis;
  s.scale = scale;
  s.deadZone = deadZone;
  s.perSecond = perSecond;
  return s;
}

namespace input_detail {

// Fills the maps it is handed instead of going through S(), because State's constructor calls it
// while the state is still being built.
void DefaultBindings(AxisMap& axes, ButtonMap& buttons) {
  using K = KeyCode;
  using A = AxisSource;
  // RestoreDefaults passes the live maps, so names bound since then have to be dropped before the
  // defaults go in.
  axes.clear();
  buttons.clear();
  axes["Horizontal"] = {A::Keys(K::D, K::A), A::Keys(K::RightArrow, K::LeftArrow),
                        A::Pad(GamepadAxis::LeftX)};
  axes["Vertical"] = {A::Keys(K::W, K::S), A::Keys(K::UpArrow, K::DownArrow),
                      A::Pad(GamepadAxis::LeftY)};
  // Pointer axes read a tenth of the pixels moved, as the usual engines do.
  axes["Mouse X"] = {A::Pointer(A::Kind::MouseX, 0.1f)};
  axes["Mouse Y"] = {A::Pointer(A::Kind::MouseY, 0.1f)};
  axes["Mouse Scroll Wheel"] = {A::Pointer(A::Kind::Wheel, 0.1f)};
  buttons["Jump"] = {K::Space, K::PadA};
  buttons["Fire1"] = {K::LeftControl, K::Mouse0, K::PadRightTrigger};
  buttons["Fire2"] = {K::LeftAlt, K::Mouse1, K::PadLeftTrigger};
  buttons["Fire3"] = {K::LeftShift, K::Mouse2};
  buttons["Submit"] = {K::Return, K::PadA};
  buttons["Cancel"] = {K::Escape, K::PadB};
}

// Returns a reference into the map, or to one shared empty list for an unbound name. Do not hold
// it across a rebind: SetButton replaces or erases the list behind it.
const std::vector<KeyCode>& ButtonKeys(std::string_view name) {
  static const std::vector<KeyCode> none;
  const auto& m = S().buttonMap;
  auto it = m.find(name);
  return it == m.end() ? none : it->second;
}

namespace {

bool Held(KeyCode k) {
  const auto i = static_cast<size_t>(k);
  return i < kKeyCount && S().held[i];
}

float PadValue(const AxisSource& src) {
  const auto i = static_cast<size_t>(src.axis);
  const float r = i < kPadAxisCount ? S().padAxes[i] : 0.0f;
  const float mag = std::fabs(r);
  // Also keeps a deadZone of 1 from reaching the division below as a zero divisor.
  if (mag <= src.deadZone || src.deadZone >= 1) return 0;
  // Rises from 0 at the edge of the dead zone instead of jumping: with deadZone 0.15, a reading of
  // -0.575 gives -(0.575 - 0.15) / 0.85 = -0.5, and a full 1 stays 1.
  const float v = Mathf::Sign(r) * (mag - src.deadZone) / (1 - src.deadZone);
  return v * src.scale * (src.perSecond ? S().frameDt : 1.0f);
}

}  // namespace

// Keys on the same side do not add up: D and RightArrow together still give 1, while D with
// LeftArrow cancels to 0. An unbound name leaves out untouched.
bool KeyAxisRaw(std::string_view name, float& out) {
  const auto& m = S().axisMap;
  auto it = m.find(name);
  if (it == m.end()) return false;
  bool any = false;
  float pos = 0, neg = 0;
  for (const AxisSource& src : it->second) {
    if (src.kind != AxisSource::Kind::Keys) continue;
    any = true;
    if (Held(src.positive)) pos = 1;
    if (Held(src.negative)) neg = 1;
  }
  out = pos - neg;
  return any;
}

bool BoundAxis(std::string_view name, bool raw, float& out) {
  const State& s = S();
  auto it = s.axisMap.find(name);
  if (it == s.axisMap.end()) return false;
  float keys = 0, direct = 0, free = 0;
  if (!raw) {
    // An axis with no smoothed entry reads its keys as 0.
    auto sm = s.smoothed.find(name);
    if (sm != s.smoothed.end()) keys = sm->second.value;
  } else {
    KeyAxisRaw(name, keys);
  }
  for (const AxisSource& src : it->second) {
    switch (src.kind) {
      case AxisSource::Kind::Keys:
        break;
      case AxisSource::Kind::MouseX:
        free += s.mouseDelta.x * src.scale;
        break;
      case AxisSource::Kind::MouseY:
        free += s.mouseDelta.y * src.scale;
        break;
      case AxisSource::Kind::Wheel:
        free += s.wheel.y * src.scale;
        break;
      case AxisSource::Kind::Gamepad:
        (src.perSecond ? free : direct) += PadValue(src);
        break;
    }
  }
  // Only keys and sticks are clamped, since pointer and per-second motion are deltas that may
  // exceed 1: a held key (1) plus a full stick (1) clamps to 1, and 30 pixels at scale 0.1 then
  // add 3, giving 4.
  out = Mathf::Clamp(keys + direct, -1.0f, 1.0f) + free;
  return true;
}

}  // namespace input_detail

void InputMap::SetAxis(const std::string& name, std::vector<AxisSource> sources) {
  auto& m = S().axisMap;
  if (sources.empty()) {
    m.erase(name);
    // Without this, BoundAxis would find the old smoothed value again if the name were bound
    // later.
    S().smoothed.erase(name);
  } else {
    m[name] = std::move(sources);
  }
}

const std::vector<AxisSource>& InputMap::Axis(std::string_view name) {
  static const std::vector<AxisSource> none;
  const auto& m = S().axisMap;
  auto it = m.find(name);
  return it == m.end() ? none : it->second;
}

void InputMap::SetButton(const std::string& name, std::vector<KeyCode> keys) {
  auto& m = S().buttonMap;
  if (keys.empty())
    m.erase(name);
  else
    m[name] = std::move(keys);
}

const std::vector<KeyCode>& InputMap::Button(std::string_view name) {
  return input_detail::ButtonKeys(name);
}

std::vector<std::string> InputMap::AxisNames() {
  std::vector<std::string> out;
  for (const auto& [name, src] : S().axisMap) out.push_back(name);
  return out;
}

std::vector<std::string> InputMap::ButtonNames() {
  std::vector<std::string> out;
  for (const auto& [name, keys] : S().buttonMap) out.push_back(name);
  return out;
}

void InputMap::RestoreDefault(const std::string& name) {
  input_detail::AxisMap axes;
  input_detail::ButtonMap buttons;
  input_detail::DefaultBindings(axes, buttons);
  // A name may be an axis, a button or both, so both maps are handled; where it has no default,
  // the empty list makes the setter unbind it.
  auto a = axes.find(name);
  SetAxis(name, a == axes.end() ? std::vector<AxisSource>{} : a->second);
  auto b = buttons.find(name);
  SetButton(name, b == buttons.end() ? std::vector<KeyCode>{} : b->second);
}

void InputMap::RestoreDefaults() {
  input_detail::State& s = S();
  input_detail::DefaultBindings(s.axisMap, s.buttonMap);
  // Drops key values built up under the old bindings, so that no restored axis starts from one.
  s.smoothed.clear();
}

}  // namespace engine
