// The scripted pointer: presses, drags and clicks delivered straight to a given object, for the
// scenario runner and tests. Input hears of it as the mouse (finger 0); the UI ignores that
// finger until Input has reported its end, so nothing is delivered twice.
#include "engine/core/gameobject.h"
#include "engine/input/input_feed.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
enum Phase { kDown, kMove, kUp };
}  // namespace

void UiSystem::ReportPointer(int phase, Vector2 pos) {
  InputFeed::MouseMove(pos);
  if (phase != kMove) InputFeed::MouseButton(0, phase == kDown);
  if (!InputFeed::mouseActsAsTouch())
    InputFeed::TouchEvent(0,
                          phase == kDown ? TouchPhase::Began
                          : phase == kUp ? TouchPhase::Ended
                                         : TouchPhase::Moved,
                          pos);
}

bool UiSystem::BeginDragOn(GameObject* target, Vector2 screenPos) {
  if (scripted_.active) EndDrag();
  if (!target) return false;
  scripted_ = PointerState{};
  scripted_.data.pointerId = 0;
  Press(scripted_, screenPos, target);
  BeginDragging(scripted_);
  ++scriptedPressesPending_;
  ReportPointer(kDown, screenPos);
  return scripted_.drag.get() != nullptr;
}

void UiSystem::DragBy(Vector2 delta) {
  if (!scripted_.active) return;
  PointerEventData& d = scripted_.data;
  const Vector2 pos = d.position + delta;
  d.delta = delta;
  d.position = pos;
  d.pointerCurrentRaycast = Raycast(pos);
  ReportPointer(kMove, pos);
  if (GameObject* drag = scripted_.drag.get(); drag && d.dragging) {
    Refresh(scripted_);
    ExecuteEvents::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
  }
}

void UiSystem::EndDrag() {
  if (!scripted_.active) return;
  const Vector2 pos = scripted_.data.position;
  scripted_.data.delta = Vector2::zero;
  // A drag ends with a drop on what lies under it; a press that never dragged clicks nothing.
  Release(scripted_, scripted_.data.dragging ? Raycast(pos) : nullptr, false);
  ReportPointer(kUp, pos);
}

bool UiSystem::ClickOn(GameObject* target) {
  if (!target) return false;
  if (scripted_.active) EndDrag();
  const Vector2 pos = ScreenCenterOf(target);
  PointerState s;
  s.data.pointerId = 0;
  Press(s, pos, target);
  const bool clickable =
      s.press.get() &&
      s.press.get() == ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  Release(s, target, false);
  ++scriptedPressesPending_;
  ReportPointer(kDown, pos);
  ReportPointer(kUp, pos);
  return clickable;
}

}  // namespace engine
