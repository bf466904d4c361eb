// Input readers: everything here reads the state InputSystem applied at the start of the frame.
#include "engine/input/input.h"

#include <algorithm>

#include "engine/input/input_state.h"

namespace engine {

using input_detail::S;

namespace input_detail {

const std::vector<KeyCode>& ButtonKeys(std::string_view name) {
  static const std::vector<KeyCode> none;
  static const std::vector<KeyCode> jump{KeyCode::Space};
  static const std::vector<KeyCode> fire1{KeyCode::LeftControl, KeyCode::Mouse0};
  static const std::vector<KeyCode> fire2{KeyCode::LeftAlt, KeyCode::Mouse1};
  static const std::vector<KeyCode> fire3{KeyCode::LeftShift, KeyCode::Mouse2};
  static const std::vector<KeyCode> submit{KeyCode::Return};
  static const std::vector<KeyCode> cancel{KeyCode::Escape};
  if (name == "Jump") return jump;
  if (name == "Fire1") return fire1;
  if (name == "Fire2") return fire2;
  if (name == "Fire3") return fire3;
  if (name == "Submit") return submit;
  if (name == "Cancel") return cancel;
  return none;
}

bool KeyAxisRaw(std::string_view name, float& out) {
  auto held = [](KeyCode k) { return S().held[static_cast<size_t>(k)]; };
  KeyCode pos1, pos2, neg1, neg2;
  if (name == "Horizontal") {
    pos1 = KeyCode::D, pos2 = KeyCode::RightArrow, neg1 = KeyCode::A, neg2 = KeyCode::LeftArrow;
  } else if (name == "Vertical") {
    pos1 = KeyCode::W, pos2 = KeyCode::UpArrow, neg1 = KeyCode::S, neg2 = KeyCode::DownArrow;
  } else {
    return false;
  }
  out = (held(pos1) || held(pos2) ? 1.0f : 0.0f) - (held(neg1) || held(neg2) ? 1.0f : 0.0f);
  return true;
}

}  // namespace input_detail

namespace {
bool KeyIn(const std::array<bool, input_detail::kKeyCount>& a, KeyCode k) {
  const auto i = static_cast<size_t>(k);
  return i < a.size() && a[i];
}
KeyCode MouseKey(int button) {
  if (button < 0 || button > 2) return KeyCode::None;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
// Pointer axes exist without any set-up; anything else is either overridden or reads 0.
bool PointerAxis(std::string_view name, float& out) {
  const auto& s = S();
  if (name == "Mouse X")
    out = s.mouseDelta.x * 0.1f;
  else if (name == "Mouse Y")
    out = s.mouseDelta.y * 0.1f;
  else if (name == "Mouse Scroll Wheel")
    out = s.wheel.y * 0.1f;
  else
    return false;
  return true;
}
}  // namespace

bool Input::GetKey(KeyCode k) { return KeyIn(S().held, k); }
bool Input::GetKeyDown(KeyCode k) { return KeyIn(S().wentDown, k); }
bool Input::GetKeyUp(KeyCode k) { return KeyIn(S().wentUp, k); }
bool Input::anyKey() {
  const auto& h = S().held;
  return std::any_of(h.begin(), h.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
  const auto& d = S().wentDown;
  return std::any_of(d.begin(), d.end(), [](bool b) { return b; });
}

bool Input::GetMouseButton(int button) { return KeyIn(S().held, MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return KeyIn(S().wentDown, MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return KeyIn(S().wentUp, MouseKey(button)); }
Vector3 Input::mousePosition() { return Vector3(S().mouse); }
Vector2 Input::mouseScrollDelta() { return S().wheel; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
  return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }

Vector3 Input::acceleration() { return S().acceleration; }

float Input::GetAxis(std::string_view name) {
  const auto& s = S();
  if (auto it = s.axisOverrides.find(name); it != s.axisOverrides.end()) return it->second;
  if (auto it = s.smoothed.find(name); it != s.smoothed.end()) return it->second.value;
  float v = 0;
  PointerAxis(name, v);
  return v;
}

float Input::GetAxisRaw(std::string_view name) {
  const auto& s = S();
  if (auto it = s.axisOverrides.find(name); it != s.axisOverrides.end()) return it->second;
  float v = 0;
  if (input_detail::KeyAxisRaw(name, v)) return v;
  PointerAxis(name, v);
  return v;
}

bool Input::GetButton(std::string_view name) {
  const auto& b = S().buttons;
  auto it = b.find(name);
  return it != b.end() && it->second.now;
}
bool Input::GetButtonDown(std::string_view name) {
  const auto& b = S().buttons;
  auto it = b.find(name);
  return it != b.end() && it->second.now && !it->second.before;
}
bool Input::GetButtonUp(std::string_view name) {
  const auto& b = S().buttons;
  auto it = b.find(name);
  return it != b.end() && !it->second.now && it->second.before;
}

}  // namespace engine
