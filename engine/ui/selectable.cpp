/*
 * Tracks pointer and selection flags for a control and shows the resulting state as a tint on a
 * graphic. The event handlers change a flag and then reapply the tint, which derives the state
 * afresh rather than storing it. Selecting goes through the current UiSystem, and selected_ is
 * raised only in OnSelect. Button adds a click action that runs through one gated Press.
 */
#include "engine/ui/selectable.h"

#include "engine/core/gameobject.h"
#include "engine/ui/ui_system.h"

namespace engine {

OUTPOST_REGISTER(Selectable);
OUTPOST_REGISTER(Button);

void Selectable::Reflect(Reflector<Selectable>& r) {
  r.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Op("SetInteractable", &Selectable::SetInteractable)
      .Op("Select", &Selectable::Select);
}

// An explicit target wins over a Graphic found on the same object; with neither the result is null
// and no tint is applied.
Graphic* Selectable::graphicToTint() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
  interactable = on;
  // Clears the system's selection only while it still points at this object, so another control's
  // selection survives.
  if (!on && selected_) {
    if (UiSystem* ui = UiSystem::Current(); ui && ui->selectedGameObject() == gameObject())
      ui->SetSelectedGameObject(nullptr);
  }
  ApplyTransition();
}

// The order of the tests is the priority. A selected control under the pointer reports Selected,
// not Highlighted, and a press dragged outside stops being Pressed until the pointer returns.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyTransition() {
  if (transition != Transition::ColorTint) return;
  Graphic* g = graphicToTint();
  if (!g) return;
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      c = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  g->SetTint(c * colors.colorMultiplier);
}

void Selectable::Select() {
  if (UiSystem* ui = UiSystem::Current()) ui->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) Select();
  // Recorded even when not interactable; the Disabled test comes first, so the press stays hidden
  // unless the control is enabled during the hold.
  pointerDown_ = true;
  ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
  ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  selected_ = true;
  ApplyTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  selected_ = false;
  ApplyTransition();
}

void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable() {
  // A disabled control must not come back with a stale hover or press.
  pointerInside_ = pointerDown_ = false;
  if (selected_) {
    // Lowered before the system is told, so the flag is down even when there is no UiSystem.
    selected_ = false;
    if (UiSystem* ui = UiSystem::Current(); ui && ui->selectedGameObject() == gameObject())
      ui->SetSelectedGameObject(nullptr);
  }
  ApplyTransition();
}

// Public fields such as interactable and colors can be written without a setter; reapplying every
// frame picks those changes up.
void Selectable::LateUpdate() { ApplyTransition(); }

// [SECTION] Button

void Button::Reflect(Reflector<Button>& r) { r.Op("Press", &Button::PressOp); }

// The checks sit here so that direct callers meet the same conditions as a click; false means
// onClick was not invoked.
bool Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

}  // namespace engine
