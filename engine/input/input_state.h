// Input state shared by Input (the readers), InputFeed (the queue) and InputSystem (the frame
// step). Internal to engine/input: game code reads Input and writes through InputFeed.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_map.h"

namespace engine::input_detail {

struct QueuedEvent {
  enum class Kind {
    Key,
    MouseMove,
    MouseMotion,
    Wheel,
    Touch,
    Acceleration,
    SetAxis,
    ClearAxis,
    SetButton,
    PadAxis,
    PadConnected
  };
  Kind kind = Kind::Key;
  KeyCode key = KeyCode::None;
  bool down = false;
  Vector2 v;
  Vector3 v3;
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  std::string name;
  float value = 0;
  GamepadAxis axis = GamepadAxis::LeftX;
  bool asFinger = false;  // Key: the left button pressed while it stood for finger 0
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
constexpr size_t kPadAxisCount = static_cast<size_t>(GamepadAxis::Count);

using AxisMap = std::map<std::string, std::vector<AxisSource>, std::less<>>;
using ButtonMap = std::map<std::string, std::vector<KeyCode>, std::less<>>;
void DefaultBindings(AxisMap& axes, ButtonMap& buttons);

struct State {
  State() { DefaultBindings(axisMap, buttonMap); }

  // What the feed has said so far (positions and the mouse button that acts as finger 0).
  Vector2 fedMouse;
  bool fedMouseDown = false;
  bool mouseActsAsTouch = true;
  bool cursorLocked = false;
  std::array<float, 2> fedTriggers{};  // for the trigger buttons' hysteresis
  std::vector<QueuedEvent> queue;

  // Applied at the start of the frame.
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> wentDown{};
  std::array<bool, kKeyCount> wentUp{};
  bool leftButtonIsFinger = false;  // the held left button went down as finger 0
  Vector2 mouse;
  bool mouseSeen = false;  // a first position is where the pointer is, not a move
  Vector2 mouseAtFrameStart;
  Vector2 mouseDelta;
  Vector2 motion;  // relative motion reported this frame (a locked cursor)
  Vector2 wheel;
  Vector3 acceleration{0, 0, -1};
  std::map<int, TouchRecord> touchRecords;
  std::map<int, FingerHistory> fingerHistory;
  std::vector<Touch> touches;  // this frame's view, in the order the fingers came down
  long long nextTouchOrder = 0;
  std::array<float, kPadAxisCount> padAxes{};
  bool padConnected = false;
  std::string padName;
  float frameDt = 0;  // unscaled length of this frame

  std::map<std::string, float, std::less<>> axisOverrides;
  std::map<std::string, bool, std::less<>> buttonOverrides;
  std::map<std::string, bool, std::less<>> overrideChanged;  // this frame
  std::map<std::string, SmoothedAxis, std::less<>> smoothed;
  std::map<std::string, ButtonEdge, std::less<>> buttons;

  AxisMap axisMap;
  ButtonMap buttonMap;
};

State& S();
void ApplyFrame(float unscaledDt, float now);
// The keys behind a named button; empty when the name is not bound.
const std::vector<KeyCode>& ButtonKeys(std::string_view name);
// The keys part of a bound axis: -1, 0 or 1 from the keys held; false when it has no keys.
bool KeyAxisRaw(std::string_view name, float& out);
// A bound axis as read this frame: keys (smoothed unless raw) and sticks, clamped to -1..1,
// plus pointer motion and per-second stick motion; false when the name is not bound.
bool BoundAxis(std::string_view name, bool raw, float& out);

}  // namespace engine::input_detail
