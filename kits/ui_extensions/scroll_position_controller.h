// ScrollPositionController: the scroll position of a list, in item units (0 shows the first
// entry, dataCount - 1 the last), driven by drags on the list's viewport. Drags move it by the
// pointer's travel along one axis; a release coasts on with a decaying speed; a snap eases it
// onto the nearest item; the ends clamp (or stretch elastically, or are left open for looping
// lists); ScrollTo eases it onto an index over a duration; a mouse wheel steps one item a notch.
// Listeners hear every change of position and the item a scroll to an index or a snap ended on.
// Runs on unscaled time by default, so a menu list keeps moving whatever the time scale. Leans on
// engine/ui's drag events and RectTransform and on engine/core's Event and clock.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"
#include "kits/ui_extensions/easing.h"

namespace kits {

enum class ScrollDirection { Vertical, Horizontal };
// Unrestricted: no ends (looping lists). Elastic: a drag past an end stretches and springs
// back. Clamped: the position never leaves 0..dataCount-1.
enum class MovementType { Unrestricted, Elastic, Clamped };

struct SnapSettings {
  bool enable = true;
  float velocityThreshold = 0.5f;  // items per second below which coasting turns into a snap
  float duration = 0.3f;           // seconds the snap takes
};

class ScrollPositionController : public engine::Component,
                                 public engine::IBeginDragHandler,
                                 public engine::IDragHandler,
                                 public engine::IEndDragHandler,
                                 public engine::IScrollHandler {
  OUTPOST_COMPONENT(ScrollPositionController, engine::Component)

 public:
  // [SECTION] Scene-set tuning
  engine::Ref<engine::RectTransform> viewport;  // the dragged area; empty: this object's rect
  // Vertical: dragging up shows later items. Horizontal: dragging left does.
  ScrollDirection directionOfRecognize = ScrollDirection::Vertical;
  MovementType movementType = MovementType::Clamped;
  float elasticity = 0.1f;  // seconds the elastic spring takes to pull back to an end
  // Items moved when the pointer travels the viewport's whole length; the number of visible
  // cells makes the content follow the finger.
  float scrollSensitivity = 1;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the coasting speed left after one second
  SnapSettings snap;
  bool useUnscaledTime = true;
  Ease scrollEase = Ease::OutCubic;  // curve of ScrollTo and of snaps

  // [SECTION] Events
  engine::Event<float> OnUpdatePosition;  // every change of the position
  engine::Event<int> OnItemSelected;      // the index a scroll to an index or a snap ended on

  // [SECTION] Operations
  // Eases the position onto index over duration seconds (0: at once), then reports the item.
  // Clamped to the entries unless the movement is unrestricted; there the shortest way to an
  // index of the same entry is taken and the reported index is wrapped into the entries.
  void ScrollTo(int index, float duration);
  void ScrollTo(int index, float duration, Ease ease);
  // ScrollTo(index, 0).
  void JumpTo(int index);
  // Number of entries; a clamped position past the new end moves back at once.
  void SetDataCount(int count);
  int dataCount() const { return dataCount_; }

  // Stops coasting, snapping and automatic scrolls where the position is.
  void Stop();
  float currentPosition() const { return position_; }
  float velocity() const { return velocity_; }  // items per second
  bool dragging() const { return state_ == State::Dragging; }
  bool coasting() const { return state_ == State::Coasting; }
  bool autoScrolling() const { return state_ == State::Auto; }
  // The index an automatic scroll or snap is heading for (-1 when none runs).
  int autoScrollTarget() const { return state_ == State::Auto ? auto_.reportIndex : -1; }

  // [SECTION] Engine hooks
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnScroll(engine::PointerEventData& e) override;
  void Update() override;

  static void Reflect(engine::Reflector<ScrollPositionController>& r);

 private:
  enum class State { Idle, Dragging, Coasting, Auto };
  struct AutoScroll {
    double startTime = 0;
    float duration = 0;
    float from = 0;
    float to = 0;
    int reportIndex = 0;
    Ease ease = Ease::OutCubic;
  };

  engine::RectTransform* Viewport() const;
  // The pointer's place along the scroll axis, in viewport lengths (later items positive).
  float AxisPoint(engine::Vector2 screenPoint) const;
  float MaxPosition() const { return dataCount_ > 0 ? static_cast<float>(dataCount_ - 1) : 0.0f; }
  bool Bounded() const { return movementType != MovementType::Unrestricted; }
  // How far past the nearest end p lies (0 inside the ends or when unbounded).
  float Overshoot(float p) const;
  double Now() const;
  float DeltaTime() const;
  void SetPosition(float p);
  void StartAutoScroll(float target, int reportIndex, float duration, Ease ease);
  void StepAutoScroll();
  void Coast(float dt);
  void StartSnap();
  int WrapIndex(int index) const;

  float position_ = 0;
  float velocity_ = 0;
  float previousPosition_ = 0;
  int dataCount_ = 0;
  State state_ = State::Idle;
  float dragStartPointer_ = 0;
  float dragStartPosition_ = 0;
  AutoScroll auto_;
};

}  // namespace kits
