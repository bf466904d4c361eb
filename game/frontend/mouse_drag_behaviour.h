// MouseDragBehaviour: makes an on-screen control movable in the mission's layout editor. A
// drag moves the control by the pointer's movement, never off the screen and never above a
// height limit; SetNewPos stores the position under keys formed from the control's object
// name, Reset returns it to the position it had when it was first seen. Every control takes
// its stored position whenever it is enabled, so a control of the editor and the HUD control
// of the same name share one position; a stored position that would leave it past an edge of
// this screen or above the limit (one saved on a screen of another shape) shows it just inside.
// Leans on engine/ui (RectTransform, drag events, Image, Text), Screen and the progress keys.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/ui/event_data.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace outpost {

class MouseDragBehaviour : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
  OUTPOST_COMPONENT(MouseDragBehaviour, engine::Component)

 public:
  engine::Ref<engine::RectTransform> rect;
  float clampNo = 0;  // highest vertical position on a 1080-pixel-high screen
  float clampAns = 0;
  float ans = 0;
  float ans1 = 0;
  float ans2 = 0;
  static engine::Ref<MouseDragBehaviour> ins;
  engine::Ref<engine::Image> img;
  engine::Ref<engine::Text> tex;
  engine::Vector2 lastMousePosition;

  void Start() override;
  void OnEnable() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  void SetNewPos();
  void Reset();
  bool IsRectTransformInsideSreen(const engine::RectTransform* r) const;
  void P_Value_Update() {}

  static void Reflect(engine::Reflector<MouseDragBehaviour>& r);

 private:
  void CaptureAndApply();
  void KeepOnScreen(engine::RectTransform* r);
  void Tint(engine::Color c);
  engine::RectTransform* OwnRect();
};

}  // namespace outpost
