// Pointer events of the UI and the handler interfaces a component derives from (next to
// Component) to receive them. The UI system finds a handler by walking from the object under
// the pointer up through its ancestors; the first object with an enabled component of the
// interface gets the event on all such components.
#pragma once

#include "engine/core/vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
  enum class InputButton { Left, Right, Middle };

  int pointerId = 0;      // the finger (the mouse is finger 0)
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 delta;          // movement since the last event of this pointer
  Vector2 pressPosition;  // where the press began
  Vector2 scrollDelta;
  GameObject* pointerEnter = nullptr;           // under the pointer
  GameObject* pointerPress = nullptr;           // the object that took the press
  GameObject* rawPointerPress = nullptr;        // what was hit at the press, handler or not
  GameObject* pointerDrag = nullptr;            // the object being dragged
  GameObject* pointerCurrentRaycast = nullptr;  // the topmost graphic's object right now
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  // a handler may clear it in OnInitializePotentialDrag
  int clickCount = 0;
  float clickTime = 0;
  InputButton button = InputButton::Left;
  bool used = false;
  void Use() { used = true; }
};

// Selection events carry no pointer.
struct BaseEventData {
  GameObject* selectedObject = nullptr;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& e) = 0;
};

}  // namespace engine
