// Selectable: the base of pressable widgets. Tracks whether a pointer is over it, pressing it,
// or it holds the selection, and tints its target graphic accordingly (colour tint transition,
// applied at once). Button: fires onClick. Leans on Graphic and the event handlers.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white;
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // kept for scenes; tints apply at once
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  OUTPOST_COMPONENT(Selectable, Component)

 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // empty: the graphic on this object

  Graphic* graphicToTint() const;
  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool on);
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool hasSelection() const { return selected_; }
  // Makes this the UI's selected object.
  void Select();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  // Follows changes made straight to the fields (interactable, colors).
  void LateUpdate() override;

  static void Reflect(Reflector<Selectable>& r);

 protected:
  void ApplyTransition();

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
  OUTPOST_COMPONENT(Button, Selectable)

 public:
  Event<> onClick;

  // Fires onClick when the button is active, enabled and interactable; says whether it fired.
  bool Press();
  void OnPointerClick(PointerEventData& e) override;
  void RemapReferences(const RefRemap& map) override { onClick.Remap(map); }
  static void Reflect(Reflector<Button>& r);

 private:
  void PressOp() { Press(); }
};

}  // namespace engine
