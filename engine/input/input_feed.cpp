// InputFeed: queues what devices and scripts report; InputSystem applies the queue once per
// frame. The mouse's left button is turned into finger 0 here, at feed time, so the order of
// mouse and touch events is kept.
#include "engine/input/input_feed.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_journal.h"
#include "engine/input/input_state.h"

namespace engine {

using input_detail::QueuedEvent;
using input_detail::S;
using Call = FeedCall::Kind;

namespace {
FeedCall Of(Call kind) {
  FeedCall c;
  c.kind = kind;
  return c;
}

void Push(QueuedEvent e) { S().queue.push_back(std::move(e)); }

void PushTouch(int finger, TouchPhase phase, Vector2 pos) {
  QueuedEvent e;
  e.kind = QueuedEvent::Kind::Touch;
  e.finger = finger;
  e.phase = phase;
  e.v = pos;
  Push(std::move(e));
}
}  // namespace

// Repeats of the same state are queued as they come; Apply ignores a key that is already in that
// state, so they make no second edge.
void InputFeed::Key(KeyCode k, bool down) {
  if (k == KeyCode::None || k == KeyCode::Count) return;
  FeedCall c = Of(Call::Key);
  c.key = k;
  c.on = down;
  InputJournal::Entry journal(c);
  QueuedEvent e;
  e.kind = QueuedEvent::Kind::Key;
  e.key = k;
  e.down = down;
  Push(std::move(e));
}

void InputFeed::MouseMove(Vector2 screenPos) {
  auto& s = S();
  // Compared with the last position fed, not the last one applied, because several moves can queue
  // up within one frame.
  if (screenPos == s.fedMouse) return;
  FeedCall c = Of(Call::MouseMove);
  c.v = screenPos;
  InputJournal::Entry journal(c);
  s.fedMouse = screenPos;
  QueuedEvent e;
  e.kind = QueuedEvent::Kind::MouseMove;
  e.v = screenPos;
  Push(std::move(e));
  if (s.mouseActsAsTouch && s.fedMouseDown) PushTouch(0, TouchPhase::Moved, screenPos);
}

void InputFeed::MouseButton(int button, bool down) {
  if (button < 0 || button > 2) return;
  FeedCall c = Of(Call::MouseButton);
  c.index = button;
  c.on = down;
  InputJournal::Entry journal(c);
  auto& s = S();
  QueuedEvent key;
  key.kind = QueuedEvent::Kind::Key;
  key.key = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
  key.down = down;
  // The role is fixed at the press, so StepButtons can later tell a finger press from a mouse
  // press and keep the former from firing buttons bound to Mouse0.
  key.asFinger = button == 0 && s.mouseActsAsTouch;
  Push(std::move(key));
  // A repeated press must not begin finger 0 twice. The state is kept even while the mouse is no
  // finger, so SetMouseActsAsTouch can hand over a held button.
  if (button != 0 || s.fedMouseDown == down) return;
  s.fedMouseDown = down;
  // A button report carries no position: the finger lands where the last MouseMove put the
  // pointer, so feed the move before the press.
  if (s.mouseActsAsTouch) PushTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, s.fedMouse);
}

// Deltas applied in one frame add up: two of (0, 1) read as (0, 2).
void InputFeed::MouseWheel(Vector2 delta) {
  FeedCall c = Of(Call::MouseWheel);
  c.v = delta;
  InputJournal::Entry journal(c);
  QueuedEvent e;
  e.kind = QueuedEvent::Kind::Wheel;
  e.v = delta;
  Push(std::move(e));
}

void InputFeed::MouseMotion(Vector2 delta) {
  if (delta == Vector2::zero) return;
  FeedCall c = Of(Call::MouseMotion);
  c.v = delta;
  InputJournal::Entry journal(c);
  QueuedEvent e;
  e.kind = QueuedEvent::Kind::MouseMotion;
  e.v = delta;
  Push(std::move(e));
}

void InputFeed::TouchEvent(int fingerId, TouchPhase phase, Vector2 screenPos) {
  if (phase == TouchPhase::Stationary) return;  // stillness is what no event means
  FeedCall c = Of(Call::Touch);
  c.index = fingerId;
  c.phase = phase;
  c.v = screenPos;
  InputJournal::Entry journal(c);
  PushTouch(fingerId, phase, screenPos);
}

void InputFeed::Acceleration(Vector3 g) {
  FeedCall c = Of(Call::Acceleration);
  c.v3 = g;
  InputJournal::Entry journal(c);
  QueuedEvent e;
  e.kind = QueuedEvent::Kind::Acceleration;
  e.v3 = g;
  Push(std::move(e));
}

void InputFeed::GamepadConnected(bool connected, const std::string& name) {
  FeedCall c = Of(Call::GamepadConnected);
  c.on = connected;
  c.name = name;
  InputJournal::Entry journal(c);
  QueuedEvent e;
  e.kind = QueuedEvent::Kind::PadConnected;
  e.down = connected;
  e.name = name;
  Push(std::move(e));
  // Applying the disconnect zeroes the axes, but only GamepadAxis resets fedTriggers and releases
  // the trigger keys, so a trigger held at that moment has to pass through it.
  if (!connected)
    for (auto a : {engine::GamepadAxis::LeftTrigger, engine::GamepadAxis::RightTrigger})
      GamepadAxis(a, 0);
}

void InputFeed::GamepadAxis(engine::GamepadAxis axis, float value) {
  const bool trigger =
      axis == engine::GamepadAxis::LeftTrigger || axis == engine::GamepadAxis::RightTrigger;
  // Clamped before it is journaled and queued, so the record, the axis and the press thresholds
  // work from the same value.
  value = trigger ? Mathf::Clamp01(value) : Mathf::Clamp(value, -1.0f, 1.0f);
  FeedCall c = Of(Call::GamepadAxis);
  c.axis = axis;
  c.value = value;
  InputJournal::Entry journal(c);
  QueuedEvent e;
  e.kind = QueuedEvent::Kind::PadAxis;
  e.axis = axis;
  e.value = value;
  Push(std::move(e));
  if (!trigger) return;
  const bool left = axis == engine::GamepadAxis::LeftTrigger;
  float& before = S().fedTriggers[left ? 0 : 1];
  const KeyCode key = left ? KeyCode::PadLeftTrigger : KeyCode::PadRightTrigger;
  // The gap between the thresholds stops a trigger resting near half way from flickering: 0.3 to
  // 0.6 presses, 0.6 to 0.45 changes nothing, 0.45 to 0.35 releases. Going from 0.45 back to 0.55
  // queues another press, which Apply ignores because the key is still held.
  if (before <= 0.5f && value > 0.5f) Key(key, true);
  if (before >= 0.4f && value < 0.4f) Key(key, false);
  before = value;
}

void InputFeed::ReleaseAll() {
  InputJournal::Entry journal(Of(Call::ReleaseAll));
  // Starts at 1 to skip None. Keys that are already up are queued too and have no effect when
  // applied.
  for (size_t k = 1; k < input_detail::kKeyCount; ++k) Key(static_cast<KeyCode>(k), false);
  // The loop released the Mouse0 key only; this also ends finger 0 and clears fedMouseDown,
  // without which the next press would not begin a finger.
  if (S().fedMouseDown) MouseButton(0, false);
  for (size_t a = 0; a < input_detail::kPadAxisCount; ++a)
    GamepadAxis(static_cast<engine::GamepadAxis>(a), 0);
}

void InputFeed::SetAxis(const std::string& name, float value) {
  FeedCall c = Of(Call::SetAxis);
  c.name = name;
  c.value = value;
  InputJournal::Entry journal(c);
  QueuedEvent e;
  e.kind = QueuedEvent::Kind::SetAxis;
  e.name = name;
  e.value = value;
  Push(std::move(e));
}

void InputFeed::ClearAxis(const std::string& name) {
  FeedCall c = Of(Call::ClearAxis);
  c.name = name;
  InputJournal::Entry journal(c);
  QueuedEvent e;
  e.kind = QueuedEvent::Kind::ClearAxis;
  e.name = name;
  Push(std::move(e));
}

// The override is combined with the bound keys by "or", so setting it to false does not silence a
// key that is held.
void InputFeed::SetButton(const std::string& name, bool down) {
  FeedCall c = Of(Call::SetButton);
  c.name = name;
  c.on = down;
  InputJournal::Entry journal(c);
  QueuedEvent e;
  e.kind = QueuedEvent::Kind::SetButton;
  e.name = name;
  e.down = down;
  Push(std::move(e));
}

void InputFeed::SetMouseActsAsTouch(bool on) {
  auto& s = S();
  if (s.mouseActsAsTouch == on) return;
  // A held button changes role: end the finger it was, or start one where the mouse is.
  if (s.fedMouseDown) PushTouch(0, on ? TouchPhase::Began : TouchPhase::Canceled, s.fedMouse);
  // Takes effect at once rather than through the queue: later feed calls and the next StepButtons
  // see the new role.
  s.mouseActsAsTouch = on;
}

bool InputFeed::mouseActsAsTouch() { return S().mouseActsAsTouch; }

void InputFeed::ApplicationFocus(bool hasFocus) {
  FeedCall c = Of(Call::Focus);
  c.on = hasFocus;
  InputJournal::Entry journal(c);
  if (!hasFocus) {
    // With the left button held under a locked cursor, unlocking queues a Began for finger 0, and
    // ReleaseAll then queues its Ended.
    Cursor::SetLocked(false);
    ReleaseAll();
  }
  // Components hear this now, while the releases above are still queued, so a handler that asks
  // Input still sees the old keys held.
  if (World* w = World::Current()) w->SendApplicationFocus(hasFocus);
}

// Only tells the components; held keys and the cursor lock stay as they are.
void InputFeed::ApplicationPause(bool paused) {
  FeedCall c = Of(Call::Pause);
  c.on = paused;
  InputJournal::Entry journal(c);
  if (World* w = World::Current()) w->SendApplicationPause(paused);
}

// Drops queued events, held keys and overrides along with the axis and button maps, which live in
// the same State and return to its defaults.
void InputFeed::Reset() { S() = input_detail::State{}; }

// Unscaled time keeps axis smoothing and the multi-tap window at real speed when game time is
// slowed or stopped.
void InputSystem::BeginFrame() {
  input_detail::ApplyFrame(Time::unscaledDeltaTime(), Time::unscaledTime());
}

}  // namespace engine
