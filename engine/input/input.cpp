// Input readers: everything here reads the state InputSystem applied at the start of the frame.
#include "engine/input/input.h"

#include <algorithm>

#include "engine/input/input_feed.h"
#include "engine/input/input_state.h"

namespace engine {

using input_detail::S;

namespace {
// The cast turns a negative code into a huge index, so one bound check covers both ends; a code
// outside the array reads as not pressed.
bool KeyIn(const std::array<bool, input_detail::kKeyCount>& a, KeyCode k) {
  const auto i = static_cast<size_t>(k);
  return i < a.size() && a[i];
}
// Relies on Mouse0, Mouse1 and Mouse2 being adjacent in KeyCode: button 1 becomes Mouse1. Other
// numbers become None, which InputFeed::Key never queues, so they read as up.
KeyCode MouseKey(int button) {
  if (button < 0 || button > 2) return KeyCode::None;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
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

// Button 0 reads as held even while it stands for finger 0; only named buttons leave that press
// out.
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
// Refers to the live list, which the next ApplyFrame clears and refills: copy it to keep touches
// across frames.
const std::vector<Touch>& Input::touches() { return S().touches; }

Vector3 Input::acceleration() { return S().acceleration; }

float Input::GetAxis(std::string_view name) {
  const auto& s = S();
  // An override wins even when its value is 0, and stays until ClearAxis removes it.
  if (auto it = s.axisOverrides.find(name); it != s.axisOverrides.end()) return it->second;
  float v = 0;
  input_detail::BoundAxis(name, false, v);
  return v;
}

float Input::GetAxisRaw(std::string_view name) {
  const auto& s = S();
  if (auto it = s.axisOverrides.find(name); it != s.axisOverrides.end()) return it->second;
  float v = 0;
  input_detail::BoundAxis(name, true, v);
  return v;
}

bool Input::gamepadConnected() { return S().padConnected; }
const std::string& Input::gamepadName() { return S().padName; }
float Input::GetGamepadAxis(GamepadAxis a) {
  const auto i = static_cast<size_t>(a);
  return i < input_detail::kPadAxisCount ? S().padAxes[i] : 0.0f;
}

bool Cursor::locked() { return S().cursorLocked; }
// The flag changes at once, but a held left button's finger 0 is cancelled or begun through the
// queue, so touches() shows that only after a later ApplyFrame.
void Cursor::SetLocked(bool on) {
  auto& s = S();
  if (s.cursorLocked == on) return;
  s.cursorLocked = on;
  // A hidden pointer cannot press anything on the screen.
  InputFeed::SetMouseActsAsTouch(!on);
}

bool Input::GetButton(std::string_view name) {
  const auto& b = S().buttons;
  auto it = b.find(name);
  return it != b.end() && it->second.now;
}
// The edge belongs to the name, not to a key: with two keys bound, pressing the second while the
// first is held gives no new down.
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
