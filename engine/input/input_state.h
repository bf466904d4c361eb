// Input state shared by Input (the readers), InputFeed (the queue) and InputSystem (the frame
// step). Internal to engine/input: game code reads Input and writes through InputFeed.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine::input_detail {

struct QueuedEvent {
  enum class Kind { Key, MouseMove, Wheel, Touch, Acceleration, SetAxis, ClearAxis, SetButton };
  Kind kind = Kind::Key;
  KeyCode key = KeyCode::None;
  bool down = false;
  Vector2 v;
  Vector3 v3;
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  std::string name;
  float value = 0;
};

struct TouchRecord {
  Touch touch;
  Vector2 framePosition;  // where the finger was when the frame began
  long long order = 0;    // the order fingers came down in
  bool began = false;     // came down this frame
  bool ended = false;     // lifted (or cancelled) this frame; dropped next frame
  TouchPhase endPhase = TouchPhase::Ended;
  float lastChange = 0;  // unscaled time of its last movement
};

struct FingerHistory {
  float endTime = -1000;
  Vector2 endPosition;
  int tapCount = 0;
};

struct SmoothedAxis {
  float value = 0;
};

struct ButtonEdge {
  bool now = false;
  bool before = false;
};

constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);

struct State {
  // What the feed has said so far (positions and the mouse button that acts as finger 0).
  Vector2 fedMouse;
  bool fedMouseDown = false;
  bool mouseActsAsTouch = true;
  std::vector<QueuedEvent> queue;

  // Applied at the start of the frame.
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> wentDown{};
  std::array<bool, kKeyCount> wentUp{};
  Vector2 mouse;
  Vector2 mouseAtFrameStart;
  Vector2 mouseDelta;
  Vector2 wheel;
  Vector3 acceleration{0, 0, -1};
  std::map<int, TouchRecord> touchRecords;
  std::map<int, FingerHistory> fingerHistory;
  std::vector<Touch> touches;  // this frame's view, in the order the fingers came down
  long long nextTouchOrder = 0;

  std::map<std::string, float, std::less<>> axisOverrides;
  std::map<std::string, bool, std::less<>> buttonOverrides;
  std::map<std::string, bool, std::less<>> overrideChanged;  // this frame
  std::map<std::string, SmoothedAxis, std::less<>> smoothed;
  std::map<std::string, ButtonEdge, std::less<>> buttons;
};

State& S();
void ApplyFrame(float unscaledDt, float now);
// The keys behind a named button; empty when the name is not one of the built-in buttons.
const std::vector<KeyCode>& ButtonKeys(std::string_view name);
// Built-in key axes: -1, 0 or 1 from the keys held; false for other names.
bool KeyAxisRaw(std::string_view name, float& out);

}  // namespace engine::input_detail
