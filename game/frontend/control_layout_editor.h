// ControlLayoutEditor: the mission's layout editor panel. It shows a copy of every movable
// touch control under the same object name (so both share one stored position), to be
// dragged by the player; Save stores each copy's position, ResetLayout returns each to the
// layout it had when first seen. While the panel is open the HUD's own controls are hidden;
// shown again by Close, they take the stored positions. The close button also calls the
// mission's ControlSettingOff, bound by the scene. Leans on MouseDragBehaviour.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "game/frontend/mouse_drag_behaviour.h"

namespace outpost {

// Put on the face of a HUD control: drags that start on it stop here, so the control does not
// move in play (its MouseDragBehaviour still gives it the stored position when shown).
class DragStop : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
  OUTPOST_COMPONENT(DragStop, engine::Component)

 public:
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData&) override {}
};

class ControlLayoutEditor : public engine::Component {
  OUTPOST_COMPONENT(ControlLayoutEditor, engine::Component)

 public:
  std::vector<engine::Ref<MouseDragBehaviour>> controls;  // the copies on the panel
  engine::Ref<engine::GameObject> hudControls;            // hidden while editing
  engine::Ref<engine::GameObject> savedNotice;            // "LAYOUT SAVED"

  void OnEnable() override;
  void Save();
  void ResetLayout();
  void Close();
  static void Reflect(engine::Reflector<ControlLayoutEditor>& r);
};

}  // namespace outpost
