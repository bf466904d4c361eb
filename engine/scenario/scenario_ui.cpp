/*
 * Carries out widget actions on a game object and reads back its text and colour. Press and
 * SetValue look only at the object itself, while TextOf and ColorOf fall back to its children.
 * Refusals come back as false with a reason in why, or as an empty optional. The drag functions
 * keep nothing here: each asks for the current UiSystem again, so the gesture lives there between
 * BeginDrag, DragBy and EndDrag.
 */
#include "engine/scenario/scenario_ui.h"

#include "engine/core/gameobject.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace engine::scenario_ui {

namespace {
template <class T>
T* OnOrBelow(GameObject* g) {
  if (T* t = g->GetComponent<T>()) return t;
  return g->GetComponentInChildren<T>(true);
}
}  // namespace

bool Press(GameObject* g, std::string& why) {
  if (!g->activeInHierarchy()) {
    why = g->Path() + " is not active in the hierarchy";
    return false;
  }
  // A button takes precedence over a toggle on the same object, and one that refuses ends the call
  // instead of falling through to the toggle.
  if (auto* b = g->GetComponent<Button>()) {
    if (!b->IsInteractable()) {
      why = "the button on " + g->Path() + " is not interactable";
      return false;
    }
    if (!b->enabled()) {
      why = "the button on " + g->Path() + " is disabled";
      return false;
    }
    b->Press();
    return true;
  }
  if (auto* t = g->GetComponent<Toggle>()) {
    if (!t->IsInteractable() || !t->enabled()) {
      why = "the toggle on " + g->Path() + " is not interactable";
      return false;
    }
    t->SetIsOn(!t->isOn());
    return true;
  }
  why = "no button on " + g->Path();
  return false;
}

bool SetValue(GameObject* g, double number, bool isBool, bool flag, std::string& why) {
  if (auto* s = g->GetComponent<Slider>()) {
    if (isBool) {
      why = "a slider takes a number";
      return false;
    }
    // Compared below with the value read back, not with the number asked for, so a set that leaves
    // the slider where it stood counts as unchanged.
    const float before = s->value();
    s->SetValue(static_cast<float>(number));
    // The scenario asked for value-changed: fire it even when the value stood already.
    if (s->value() == before) s->onValueChanged.Invoke(s->value());
    return true;
  }
  if (auto* t = g->GetComponent<Toggle>()) {
    if (!isBool) {
      why = "a toggle takes true or false";
      return false;
    }
    if (t->isOn() == flag)
      t->onValueChanged.Invoke(flag);
    else
      t->SetIsOn(flag);
    return true;
  }
  why = "no slider or toggle on " + g->Path();
  return false;
}

std::optional<std::string> TextOf(GameObject* g) {
  if (Text* t = OnOrBelow<Text>(g)) return t->text;
  return std::nullopt;
}

std::optional<Color> ColorOf(GameObject* g) {
  // Text is asked first, so its colour wins when the object carries other graphics too.
  if (Graphic* gr = g->GetComponent<Text>()) return gr->color;
  if (Graphic* gr = g->GetComponent<Graphic>()) return gr->color;
  if (Graphic* gr = OnOrBelow<Graphic>(g)) return gr->color;
  return std::nullopt;
}

bool BeginDrag(GameObject* g, std::string& why) {
  UiSystem* ui = UiSystem::Current();
  if (!ui) {
    why = "no UI in this run";
    return false;
  }
  if (!ui->BeginDragOn(g, UiSystem::ScreenCenterOf(g))) {
    why = "nothing on " + g->Path() + " takes a drag";
    return false;
  }
  return true;
}

void DragBy(Vector2 delta) {
  if (UiSystem* ui = UiSystem::Current()) ui->DragBy(delta);
}

void EndDrag() {
  if (UiSystem* ui = UiSystem::Current()) ui->EndDrag();
}

}  // namespace engine::scenario_ui
