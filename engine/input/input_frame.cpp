// One frame of input: clears last frame's edges, applies the queued events except those that
// would undo an edge of this frame (a key released in the frame it went down waits for the
// next frame, so a quick tap is seen as down, then up), then derives touch phases, the mouse
// delta, smoothed axes and named buttons.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/mathf.h"
#include "engine/input/input_state.h"

namespace engine::input_detail {
namespace {

constexpr float kSensitivity = 3.0f;
constexpr float kGravity = 3.0f;
constexpr float kMultiTapSeconds = 0.5f;
constexpr float kMultiTapPixels = 50.0f;

size_t Index(KeyCode k) { return static_cast<size_t>(k); }

bool Conflicts(const State& s, const QueuedEvent& e) {
  switch (e.kind) {
    case QueuedEvent::Kind::Key:
      return e.down ? s.wentUp[Index(e.key)] : s.wentDown[Index(e.key)];
    case QueuedEvent::Kind::Touch: {
      auto it = s.touchRecords.find(e.finger);
      if (it == s.touchRecords.end()) return false;
      const TouchRecord& r = it->second;
      if (r.ended) return true;  // a new finger with this id starts next frame
      return r.began && (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled);
    }
    case QueuedEvent::Kind::SetButton: {
      auto it = s.overrideChanged.find(e.name);
      return it != s.overrideChanged.end() && it->second;
    }
    default:
      return false;
  }
}

// What an event's order matters against; empty for events that never wait.
std::string Channel(const QueuedEvent& e) {
  std::string c;
  switch (e.kind) {
    case QueuedEvent::Kind::Key:
      c.append("k").append(std::to_string(static_cast<int>(e.key)));
      break;
    case QueuedEvent::Kind::Touch:
      c.append("t").append(std::to_string(e.finger));
      break;
    case QueuedEvent::Kind::SetButton:
      c.append("b").append(e.name);
      break;
    default:
      break;
  }
  return c;
}

void ApplyTouch(State& s, const QueuedEvent& e, float now) {
  auto it = s.touchRecords.find(e.finger);
  if (it == s.touchRecords.end()) {
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) return;  // unknown finger
    // A finger that appears moving lost its start somewhere: it begins here.
    TouchRecord r;
    r.touch.fingerId = e.finger;
    r.touch.position = e.v;
    r.framePosition = e.v;
    r.order = s.nextTouchOrder++;
    r.began = true;
    r.lastChange = now;
    FingerHistory& h = s.fingerHistory[e.finger];
    const bool again = now - h.endTime <= kMultiTapSeconds &&
                       Vector2::Distance(h.endPosition, e.v) <= kMultiTapPixels;
    r.touch.tapCount = again ? h.tapCount + 1 : 1;
    s.touchRecords[e.finger] = r;
    return;
  }
  TouchRecord& r = it->second;
  if (r.touch.position != e.v) r.lastChange = now;
  r.touch.position = e.v;
  if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
    r.ended = true;
    r.endPhase = e.phase;
    FingerHistory& h = s.fingerHistory[e.finger];
    h.endTime = now;
    h.endPosition = e.v;
    h.tapCount = r.touch.tapCount;
  }
}

void Apply(State& s, const QueuedEvent& e, float now) {
  switch (e.kind) {
    case QueuedEvent::Kind::Key: {
      const size_t k = Index(e.key);
      if (s.held[k] == e.down) return;
      s.held[k] = e.down;
      (e.down ? s.wentDown : s.wentUp)[k] = true;
      if (e.key == KeyCode::Mouse0 && e.down) s.leftButtonIsFinger = e.asFinger;
      return;
    }
    case QueuedEvent::Kind::MouseMove:
      if (!s.mouseSeen) s.mouseAtFrameStart = e.v;  // from nowhere: no motion
      s.mouseSeen = true;
      s.mouse = e.v;
      return;
    case QueuedEvent::Kind::MouseMotion:
      s.motion += e.v;
      return;
    case QueuedEvent::Kind::PadAxis: {
      const auto i = static_cast<size_t>(e.axis);
      if (i < kPadAxisCount) s.padAxes[i] = e.value;
      return;
    }
    case QueuedEvent::Kind::PadConnected:
      s.padConnected = e.down;
      s.padName = e.down ? e.name : std::string();
      if (!e.down) s.padAxes.fill(0);
      return;
    case QueuedEvent::Kind::Wheel:
      s.wheel += e.v;
      return;
    case QueuedEvent::Kind::Touch:
      ApplyTouch(s, e, now);
      return;
    case QueuedEvent::Kind::Acceleration:
      s.acceleration = e.v3;
      return;
    case QueuedEvent::Kind::SetAxis:
      s.axisOverrides[e.name] = e.value;
      return;
    case QueuedEvent::Kind::ClearAxis: {
      auto it = s.axisOverrides.find(e.name);
      if (it != s.axisOverrides.end()) s.axisOverrides.erase(it);
      return;
    }
    case QueuedEvent::Kind::SetButton: {
      bool& b = s.buttonOverrides[e.name];
      if (b != e.down) s.overrideChanged[e.name] = true;
      b = e.down;
      return;
    }
  }
}

void StepTouches(State& s, float dt) {
  s.touches.clear();
  std::vector<const TouchRecord*> live;
  for (auto& [id, r] : s.touchRecords) {
    Touch& t = r.touch;
    t.deltaPosition = r.began ? Vector2::zero : t.position - r.framePosition;
    t.deltaTime = dt;
    if (r.began)
      t.phase = TouchPhase::Began;
    else if (r.ended)
      t.phase = r.endPhase;
    else
      t.phase = t.deltaPosition == Vector2::zero ? TouchPhase::Stationary : TouchPhase::Moved;
    live.push_back(&r);
  }
  std::sort(live.begin(), live.end(), [](auto* a, auto* b) { return a->order < b->order; });
  for (const TouchRecord* r : live) s.touches.push_back(r->touch);
}

void StepAxis(State& s, const std::string& name, float dt) {
  float raw = 0;
  if (!KeyAxisRaw(name, raw)) return;
  float& v = s.smoothed[name].value;
  if (raw != 0) {
    if (v != 0 && (raw > 0) != (v > 0)) v = 0;  // reversing snaps through zero
    v = Mathf::MoveTowards(v, raw, kSensitivity * dt);
  } else {
    v = Mathf::MoveTowards(v, 0, kGravity * dt);
  }
}

void StepButtons(State& s) {
  for (auto& [name, keys] : s.buttonMap) s.buttons[name];
  for (auto& [name, on] : s.buttonOverrides) s.buttons[name];
  // A pointer press that stands for finger 0 is that finger and no key: a tap on a touch
  // control or a drag on the look pad must not also pull the trigger bound to the left button.
  // Judged by the press this frame applied (a quick click's release waits a frame), and by the
  // pointer's role now (a cursor locked while it is held makes it the mouse's again).
  const bool fingerPress = s.leftButtonIsFinger && s.mouseActsAsTouch;
  for (auto& [name, edge] : s.buttons) {
    bool now = false;
    for (KeyCode k : ButtonKeys(name))
      now = now || (s.held[Index(k)] && !(fingerPress && k == KeyCode::Mouse0));
    auto o = s.buttonOverrides.find(name);
    if (o != s.buttonOverrides.end()) now = now || o->second;
    edge.before = edge.now;
    edge.now = now;
  }
}

}  // namespace

State& S() {
  static State state;
  return state;
}

void ApplyFrame(float dt, float now) {
  State& s = S();
  s.wentDown.fill(false);
  s.wentUp.fill(false);
  s.overrideChanged.clear();
  s.wheel = Vector2::zero;
  s.motion = Vector2::zero;
  s.frameDt = dt;
  s.mouseAtFrameStart = s.mouse;
  std::erase_if(s.touchRecords, [](const auto& kv) { return kv.second.ended; });
  for (auto& [id, r] : s.touchRecords) {
    r.framePosition = r.touch.position;
    r.began = false;
  }

  // An event that would undo an edge of this frame waits for the next one, and so does
  // everything after it on the same key, finger or button; other devices go on.
  std::vector<QueuedEvent> later;
  std::set<std::string> blocked;
  for (QueuedEvent& e : s.queue) {
    const std::string channel = Channel(e);
    if ((!channel.empty() && blocked.count(channel)) || Conflicts(s, e)) {
      if (!channel.empty()) blocked.insert(channel);
      later.push_back(std::move(e));
      continue;
    }
    Apply(s, e, now);
  }
  s.queue = std::move(later);

  s.mouseDelta = s.mouse - s.mouseAtFrameStart + s.motion;
  StepTouches(s, dt);
  for (const auto& [name, sources] : s.axisMap) StepAxis(s, name, dt);
  std::erase_if(s.smoothed, [&](const auto& kv) { return !s.axisMap.count(kv.first); });
  StepButtons(s);
}

}  // namespace engine::input_detail
