// Scroll position: drag, coast, spring, snap and eased scrolls, one state at a time.
#include "kits/ui_extensions/scroll_position_controller.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace kits {

using engine::Mathf;

namespace {
// Below this coasting speed (items per second) the list has come to rest.
constexpr float kRestSpeed = 0.01f;
// An elastic spring this close to its end (items) lands on it.
constexpr float kSpringLanding = 0.001f;

// How far a stretch of `over` past an end shows: it approaches one viewport and never reaches it.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // With over 0.5 and viewSize 1 this gives (1 - 1 / 1.275), about 0.216, and Sign keeps the
  // direction of the stretch.
  return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}
}  // namespace

// [SECTION] Operations

void ScrollPositionController::ScrollTo(int index, float duration) {
  ScrollTo(index, duration, scrollEase);
}

// Separates where the list travels from the index it reports. When bounded, both are the index
// clamped to the entries. Otherwise the target may be any repeat of the entry: with 10 entries,
// position 19 and index 1, laps is round(1.8) = 2, so the list moves on to 21 and reports 1
// instead of running back to 1.
void ScrollPositionController::ScrollTo(int index, float duration, Ease ease) {
  float target = static_cast<float>(index);
  int report = index;
  if (Bounded()) {
    report = Mathf::Clamp(index, 0, Mathf::Max(dataCount_ - 1, 0));
    target = static_cast<float>(report);
  } else if (dataCount_ > 0) {
    // The copy of the entry nearest the current position.
    report = WrapIndex(index);
    const double laps = std::round((static_cast<double>(position_) - report) / dataCount_);
    target = static_cast<float>(report + laps * dataCount_);
  }
  StartAutoScroll(target, report, duration, ease);
}

void ScrollPositionController::JumpTo(int index) { ScrollTo(index, 0); }

void ScrollPositionController::SetDataCount(int count) {
  // Set first, because the range checks below must use the new count. A negative count is taken as
  // 0.
  dataCount_ = Mathf::Max(count, 0);
  if (movementType == MovementType::Clamped) {
    SetPosition(Mathf::Clamp(position_, 0.0f, MaxPosition()));
    if (state_ == State::Auto) auto_.to = Mathf::Clamp(auto_.to, 0.0f, MaxPosition());
  } else if (movementType == MovementType::Elastic && state_ == State::Idle &&
             Overshoot(position_) != 0) {
    state_ = State::Coasting;  // springs back to the new end
  }
}

// Leaves the position where it is, even between two entries, with no snap and no OnItemSelected.
void ScrollPositionController::Stop() {
  state_ = State::Idle;
  velocity_ = 0;
}

// [SECTION] Drags

void ScrollPositionController::OnBeginDrag(engine::PointerEventData& e) {
  state_ = State::Dragging;
  velocity_ = 0;
  dragStartPointer_ = AxisPoint(e.position);
  dragStartPosition_ = position_;
  // Starts the speed measurement afresh, so movement from before the drag does not count towards
  // the release velocity.
  previousPosition_ = position_;
}

void ScrollPositionController::OnDrag(engine::PointerEventData& e) {
  if (state_ != State::Dragging) return;  // an automatic scroll took over
  const float travel = AxisPoint(e.position) - dragStartPointer_;
  // Measured from the start of the drag rather than added up per event, so errors do not build up.
  // Starting at 2 with scrollSensitivity 5, a drag over 0.3 of the viewport gives 3.5.
  float p = dragStartPosition_ + travel * scrollSensitivity;
  if (movementType == MovementType::Clamped) {
    p = Mathf::Clamp(p, 0.0f, MaxPosition());
  } else if (movementType == MovementType::Elastic) {
    const float over = Overshoot(p);
    // p - over is the end itself, and the damped stretch is added to it. With scrollSensitivity 1,
    // a p of -0.5 becomes about -0.216.
    if (over != 0) p = p - over + RubberDelta(over, scrollSensitivity);
  }
  SetPosition(p);
}

void ScrollPositionController::OnEndDrag(engine::PointerEventData&) {
  if (state_ != State::Dragging) return;
  // Coasting is entered even without inertia, since that state also runs the elastic spring and
  // the snap.
  state_ = State::Coasting;
  if (!inertia) velocity_ = 0;
}

void ScrollPositionController::OnScroll(engine::PointerEventData& e) {
  const float notches = e.scrollDelta.y;
  if (notches == 0 || state_ == State::Dragging) return;
  // Wheel up shows earlier items; notches add up while a step is still under way.
  const float from = state_ == State::Auto ? auto_.to : Mathf::Round(position_);
  // At position 3.2 one notch up aims at 2, and another during that scroll aims at 1. A fraction
  // of a notch still moves one whole item.
  ScrollTo(static_cast<int>(from - Mathf::Sign(notches) *
                                       Mathf::Max(1.0f, Mathf::Round(std::fabs(notches)))),
           snap.duration);
}

// [SECTION] Frames

void ScrollPositionController::Update() {
  // Only dragging and coasting use dt; an automatic scroll reads the clock itself, so its length
  // does not depend on summed frame times.
  const float dt = DeltaTime();
  switch (state_) {
    case State::Idle:
      return;
    case State::Auto:
      StepAutoScroll();
      return;
    case State::Dragging:
      if (dt > 0) {
        const float measured = (position_ - previousPosition_) / dt;
        // Blends the measured speed in over several frames: at dt 0.02 each frame counts for a
        // fifth. Frames keep running while the finger rests, so a pause before release lets the
        // velocity fade.
        velocity_ = Mathf::Lerp(velocity_, measured, dt * 10.0f);
        previousPosition_ = position_;
      }
      return;
    case State::Coasting:
      if (dt > 0) Coast(dt);
      return;
  }
}

// The order of the checks matters: an elastic overshoot is sprung back first, then the velocity
// decays, then a snap may take over, and only then does the list rest or move.
void ScrollPositionController::Coast(float dt) {
  const float over = Overshoot(position_);
  if (movementType == MovementType::Elastic && over != 0) {
    const float end = position_ - over;
    float p = Mathf::SmoothDamp(position_, end, velocity_, elasticity, Mathf::Infinity, dt);
    // Landing exactly on the end makes Overshoot return 0, so the next frame gets past this
    // branch.
    if (std::fabs(p - end) < kSpringLanding) {
      p = end;
      velocity_ = 0;
    }
    SetPosition(p);
    if (velocity_ == 0 && !snap.enable) state_ = State::Idle;
    return;  // a snap, if any, starts from the end next frame
  }
  if (inertia) {
    // decelerationRate is the share of speed left after one second. Raising it to dt makes the
    // decay independent of the frame rate: a rate of 0.25 leaves half the speed after 0.5 s.
    velocity_ *= Mathf::Pow(decelerationRate, dt);
    if (std::fabs(velocity_) < kRestSpeed) velocity_ = 0;
  } else {
    velocity_ = 0;
  }
  // Tested before the rest check below, so a list that has already stopped can still snap to an
  // entry.
  if (snap.enable && std::fabs(velocity_) < snap.velocityThreshold) {
    StartSnap();
    return;
  }
  if (velocity_ == 0) {
    state_ = State::Idle;
    return;
  }
  float p = position_ + velocity_ * dt;
  if (movementType == MovementType::Clamped && Overshoot(p) != 0) {
    p = Mathf::Clamp(p, 0.0f, MaxPosition());
    velocity_ = 0;  // stopped by the end; the snap or rest follows next frame
  }
  // An elastic list may be carried past its end here; the spring branch takes over on the next
  // frame.
  SetPosition(p);
}

void ScrollPositionController::StartSnap() {
  float target = Mathf::Round(position_);
  if (Bounded()) target = Mathf::Clamp(target, 0.0f, MaxPosition());
  const int index = static_cast<int>(target);
  // The target stays unwrapped so the list does not jump back a lap: unbounded with 10 entries,
  // position 12.4 snaps to 12 and reports 2.
  StartAutoScroll(target, Bounded() ? index : WrapIndex(index), snap.duration, scrollEase);
}

void ScrollPositionController::StartAutoScroll(float target, int reportIndex, float duration,
                                               Ease ease) {
  velocity_ = 0;
  auto_ = AutoScroll{Now(), duration, position_, target, reportIndex, ease};
  state_ = State::Auto;
  // A scroll without duration finishes inside this call, so JumpTo sends its events before it
  // returns.
  if (duration <= 0) StepAutoScroll();
}

void ScrollPositionController::StepAutoScroll() {
  const double elapsed = Now() - auto_.startTime;
  // A hair of slack so a duration that is a whole number of frames ends on its last frame.
  if (auto_.duration <= 0 || elapsed >= auto_.duration - 1e-6) {
    // Set before the events go out, so a new scroll started by an OnItemSelected listener is not
    // overwritten with Idle.
    state_ = State::Idle;
    SetPosition(auto_.to);
    if (dataCount_ > 0) OnItemSelected.Invoke(auto_.reportIndex);
    return;
  }
  const float t = static_cast<float>(elapsed / auto_.duration);
  // Eased between fixed ends, not from the last position. From 0 to 4 with OutCubic, half the time
  // gives 0.875 and position 3.5.
  SetPosition(Mathf::LerpUnclamped(auto_.from, auto_.to, Evaluate(auto_.ease, t)));
}

// [SECTION] Helpers

void ScrollPositionController::SetPosition(float p) {
  // Listeners hear only of real changes. position_ is stored before the event, so
  // currentPosition() already agrees with the value they receive.
  if (p == position_) return;
  position_ = p;
  OnUpdatePosition.Invoke(p);
}

engine::RectTransform* ScrollPositionController::Viewport() const {
  // Falls back to this object's own rect. The result is null if its transform is not a
  // RectTransform, and AxisPoint then measures against the screen.
  if (engine::RectTransform* v = viewport.get()) return v;
  return dynamic_cast<engine::RectTransform*>(transform());
}

float ScrollPositionController::AxisPoint(engine::Vector2 screenPoint) const {
  const bool vertical = directionOfRecognize == ScrollDirection::Vertical;
  if (engine::RectTransform* v = Viewport()) {
    const engine::Vector2 local = v->ScreenToLocal(screenPoint);
    const engine::Rect r = v->rect();
    // Gives a fraction of the viewport, meaningful only as a difference between two points. x is
    // negated so that dragging left raises the position: on a width of 400, going from x 100 to
    // -100 is a travel of +0.5. The minimum of 1 prevents division by zero.
    return vertical ? local.y / Mathf::Max(r.height, 1.0f) : -local.x / Mathf::Max(r.width, 1.0f);
  }
  // No rect to measure against: the screen is the viewport.
  return vertical ? screenPoint.y / Mathf::Max(static_cast<float>(engine::Screen::height()), 1.0f)
                  : -screenPoint.x / Mathf::Max(static_cast<float>(engine::Screen::width()), 1.0f);
}

// Signed distance outside the range, so p - Overshoot(p) is the nearest end. With MaxPosition() at
// 4, 4.3 gives 0.3 and -0.2 gives -0.2.
float ScrollPositionController::Overshoot(float p) const {
  if (!Bounded()) return 0;
  if (p < 0) return p;
  const float max = MaxPosition();
  return p > max ? p - max : 0.0f;
}

int ScrollPositionController::WrapIndex(int index) const {
  // Without entries there is nothing to wrap to, and % by zero must not be reached. With 10
  // entries, -1 becomes 9.
  if (dataCount_ <= 0) return index;
  const int m = index % dataCount_;
  return m < 0 ? m + dataCount_ : m;
}

double ScrollPositionController::Now() const {
  const engine::World* w = engine::World::Current();
  if (!w) return 0;
  return useUnscaledTime ? w->time().unscaledTime : w->time().time;
}

float ScrollPositionController::DeltaTime() const {
  // Must choose the same clock as Now(), or coasting and automatic scrolls would respond
  // differently to a changed time scale.
  return useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

void ScrollPositionController::Reflect(engine::Reflector<ScrollPositionController>& r) {
  r.Field("viewport", &ScrollPositionController::viewport)
      .Field("directionOfRecognize", &ScrollPositionController::directionOfRecognize)
      .Field("movementType", &ScrollPositionController::movementType)
      .Field("elasticity", &ScrollPositionController::elasticity)
      .Field("scrollSensitivity", &ScrollPositionController::scrollSensitivity)
      .Field("inertia", &ScrollPositionController::inertia)
      .Field("decelerationRate", &ScrollPositionController::decelerationRate)
      .Field("useUnscaledTime", &ScrollPositionController::useUnscaledTime)
      .Computed("dataCount",
                [](const ScrollPositionController& c) { return engine::Value::Int(c.dataCount()); })
      .Computed("currentPosition",
                [](const ScrollPositionController& c) {
                  return engine::Value::Float(c.currentPosition());
                })
      .Computed(
          "velocity",
          [](const ScrollPositionController& c) { return engine::Value::Float(c.velocity()); })
      .Computed(
          "autoScrolling",
          [](const ScrollPositionController& c) { return engine::Value::Bool(c.autoScrolling()); })
      .Op("JumpTo", &ScrollPositionController::JumpTo)
      .Op("SetDataCount", &ScrollPositionController::SetDataCount)
      .Op("Stop", &ScrollPositionController::Stop);
}

OUTPOST_REGISTER(ScrollPositionController);

}  // namespace kits
