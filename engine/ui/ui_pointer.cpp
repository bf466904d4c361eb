// Pointer events from Input's touches: press, drag after the threshold, release with click or
// drop, enter and exit as a finger slides over things, scroll from the mouse wheel.
#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Longest gap, from press to press, that still counts as a repeated click.
constexpr float kMultiClickSeconds = 0.3f;
}  // namespace

// Copies the tracked references into the event's plain pointers and clears used. Run it again
// after handlers or a change to the references, as an object may have gone in the meantime.
void UiSystem::Refresh(PointerState& s) {
  PointerEventData& d = s.data;
  d.pointerPress = s.press.get();
  d.rawPointerPress = s.rawPress.get();
  d.pointerDrag = s.drag.get();
  d.pointerEnter = s.enter.get();
  d.used = false;
}

// Matches each reported touch to a PointerState by finger id and turns its phase into Press, Move
// or Release. A state lives from Began until its release, after which it is erased.
void UiSystem::ProcessTouches() {
  std::vector<int> seen;
  bool fingerZero = false;
  for (const Touch& t : Input::touches()) {
    const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    fingerZero = fingerZero || t.fingerId == 0;
    // Skipped before it is added to seen, so a press already tracked for this finger is cancelled
    // by the loop at the end.
    if (IgnoreScriptedFinger(t.fingerId, ending)) continue;
    seen.push_back(t.fingerId);
    auto it = pointers_.find(t.fingerId);
    if (t.phase == TouchPhase::Began) {
      if (it != pointers_.end()) {  // the old press lost its end: finish it first
        Release(it->second, Raycast(t.position), true);
        pointers_.erase(it);
      }
      PointerState& s = pointers_[t.fingerId];
      s.data.pointerId = t.fingerId;
      Press(s, t.position, Raycast(t.position));
      continue;
    }
    if (it == pointers_.end()) continue;  // pressed before the UI was listening
    // An ending touch moves first, so the last stretch of a drag is delivered. The raycast is then
    // repeated for the release, as handlers may have changed what lies there.
    Move(it->second, t.position, Raycast(t.position));
    if (ending) {
      Release(it->second, Raycast(t.position), t.phase == TouchPhase::Canceled);
      pointers_.erase(t.fingerId);
    }
  }
  // Fingers Input no longer reports (a reset) end as cancelled.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
      ++it;
      continue;
    }
    Release(it->second, nullptr, true);
    it = pointers_.erase(it);
  }
  // The scripted pointer's finger is gone from Input: stop ignoring finger 0.
  if (!fingerZero && !scripted_.active) scriptedPressesPending_ = 0;
}

// True while finger 0 belongs to the scripted pointer. Each scripted press is counted off by one
// reported end, and that end is swallowed too: with one pending, the Ended touch brings the count
// to 0 and still returns true.
bool UiSystem::IgnoreScriptedFinger(int fingerId, bool endedOrGone) {
  if (fingerId != 0 || (scriptedPressesPending_ == 0 && !scripted_.active)) return false;
  if (endedOrGone && scriptedPressesPending_ > 0) --scriptedPressesPending_;
  return true;
}

void UiSystem::ProcessScroll() {
  const Vector2 wheel = Input::mouseScrollDelta();
  if (wheel == Vector2::zero) return;
  // A fresh event, apart from the tracked pointers: scrolling changes no press, drag or hover
  // state.
  PointerEventData d;
  d.position = Vector2(Input::mousePosition());
  d.scrollDelta = wheel;
  GameObject* hit = Raycast(d.position);
  d.pointerCurrentRaycast = hit;
  if (hit) ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, d, &IScrollHandler::OnScroll);
}

void UiSystem::UpdateHover(PointerState& s, GameObject* hit) {
  PointerEventData& d = s.data;
  GameObject* current = s.enter.get();
  // Two nulls do not return here: if the entered object is gone, its ancestors in hovered still
  // need their exits.
  if (current == hit && hit) return;
  auto sendExit = [&](GameObject* g) {
    d.pointerEnter = g;
    ExecuteEvents::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
  };
  if (!hit || !current) {
    // Leaving everything (or entering from nothing): exits for all that were entered.
    for (auto it = s.hovered.rbegin(); it != s.hovered.rend(); ++it)
      if (GameObject* g = it->get()) sendExit(g);
    s.hovered.clear();
    s.enter.Reset();
    d.pointerEnter = nullptr;
    if (!hit) return;
  }
  // Exits up to the common ancestor, then enters from the new object up to it.
  GameObject* common = nullptr;
  // Finds the nearest shared ancestor, which is neither left nor entered again. Sliding from one
  // button to its sibling in a panel sends an exit to the first and an enter to the second, and
  // nothing to the panel.
  for (GameObject* a = current; a && !common; a = a->parent())
    for (GameObject* b = hit; b; b = b->parent())
      if (a == b) {
        common = a;
        break;
      }
  for (GameObject* g = current; g && g != common; g = g->parent()) {
    sendExit(g);
    std::erase_if(s.hovered, [g](const Ref<GameObject>& r) { return r.get() == g || !r; });
  }
  s.enter = Ref<GameObject>(hit);
  d.pointerEnter = hit;
  for (GameObject* g = hit; g && g != common; g = g->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(g, d, &IPointerEnterHandler::OnPointerEnter);
    s.hovered.emplace_back(g);
  }
}

// Starts a press in a fixed order: hover, selection, pointer down, click count, drag target. Hover
// comes first so that the pressed object has already been entered.
void UiSystem::Press(PointerState& s, Vector2 pos, GameObject* hit) {
  PointerEventData& d = s.data;
  d.position = pos;
  d.pressPosition = pos;
  d.delta = Vector2::zero;
  d.eligibleForClick = true;
  d.useDragThreshold = true;
  d.dragging = false;
  d.pointerCurrentRaycast = hit;
  s.active = true;
  UpdateHover(s, hit);
  Refresh(s);

  // Pressing elsewhere than the selection clears it; a selectable pressed selects itself.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.get())
    SetSelectedGameObject(nullptr);

  GameObject* press = hit ? ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
                                hit, d, &IPointerDownHandler::OnPointerDown)
                          : nullptr;
  // When nothing handles the pointer down, the object that would take the click stands in as the
  // press, so it can still be clicked.
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

  ClickMemory& memory = clicks_[d.pointerId];
  const float now = Time::unscaledTime();
  // Only a completed click is remembered, with the time of its press. Clicks on one object pressed
  // at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3; a next press at 1.9 starts again at 1.
  if (press && memory.object.get() == press && now - memory.time < kMultiClickSeconds)
    ++memory.count;
  else
    memory.count = 1;
  d.clickCount = memory.count;
  d.clickTime = now;

  s.press = Ref<GameObject>(press);
  s.rawPress = Ref<GameObject>(hit);
  s.drag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
  Refresh(s);
  // Runs before any movement is judged, so the drag target can switch off useDragThreshold, as
  // Slider does.
  if (GameObject* drag = s.drag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void UiSystem::BeginDragging(PointerState& s) {
  PointerEventData& d = s.data;
  GameObject* drag = s.drag.get();
  if (!drag) return;
  Refresh(s);
  ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
  d.dragging = true;
  // Once a drag has begun, the release can't click, even over the pressed object.
  d.eligibleForClick = false;
  // A press taken by another object than the drag ends here.
  if (GameObject* press = s.press.get(); press && press != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    s.press.Reset();
  }
  Refresh(s);
}

void UiSystem::Move(PointerState& s, Vector2 pos, GameObject* hit) {
  PointerEventData& d = s.data;
  // Taken before position is overwritten, so delta covers just this step.
  d.delta = pos - d.position;
  d.position = pos;
  d.pointerCurrentRaycast = hit;
  UpdateHover(s, hit);
  if (!s.drag.get()) return;
  if (!d.dragging) {
    // Compared as squares and measured from the press point, so slow movement adds up. With a
    // threshold of 10, a finger 6 across and 8 up gives 100 and starts the drag. Without the
    // threshold, any movement does.
    const bool moved = d.useDragThreshold
                           ? (pos - d.pressPosition).sqrMagnitude() >= dragThreshold * dragThreshold
                           : d.delta != Vector2::zero;
    if (moved) BeginDragging(s);
  }
  // Not an else: the move that starts a drag also delivers its first OnDrag.
  if (d.dragging && d.delta != Vector2::zero) {
    Refresh(s);
    if (GameObject* drag = s.drag.get())
      ExecuteEvents::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
  }
}

// Ends a press in the order pointer up, click or drop, end of drag, exits. A cancelled one skips
// the click and the drop but still sends the rest, so widgets don't stay pressed or dragged.
void UiSystem::Release(PointerState& s, GameObject* hit, bool canceled) {
  PointerEventData& d = s.data;
  d.pointerCurrentRaycast = hit;
  Refresh(s);
  GameObject* press = s.press.get();
  if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
  GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // The click target is looked up under the finger now, so sliding off a button before lifting
  // gives no click.
  if (!canceled && press && press == clickTarget && d.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
    ClickMemory& memory = clicks_[d.pointerId];
    memory.object = Ref<GameObject>(press);
    memory.time = d.clickTime;
  } else if (!canceled && d.dragging && hit) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, d, &IDropHandler::OnDrop);
  }
  if (d.dragging)
    if (GameObject* drag = s.drag.get())
      ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
  // Cleared after the handlers, so OnDrop and OnEndDrag still see dragging set.
  d.dragging = false;
  d.eligibleForClick = false;
  s.press.Reset();
  s.drag.Reset();
  s.rawPress.Reset();
  s.active = false;
  UpdateHover(s, nullptr);  // a lifted finger is over nothing
}

}  // namespace engine
