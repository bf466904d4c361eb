// Small widget behaviours of the menu: ColourChanger recolours a control's label while it holds
// the selection, OnOff hides a notice a fixed time after it was shown, SetUi is an empty marker.
// Leans on engine/ui's selection events and Text.
#pragma once

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/ui/event_data.h"

namespace outpost {

class ColourChanger : public engine::Component,
                      public engine::ISelectHandler,
                      public engine::IDeselectHandler {
  OUTPOST_COMPONENT(ColourChanger, engine::Component)

 public:
  void OnSelect(engine::BaseEventData& e) override;
  void OnDeselect(engine::BaseEventData& e) override;
  static void Reflect(engine::Reflector<ColourChanger>& r);
};

class OnOff : public engine::Component {
  OUTPOST_COMPONENT(OnOff, engine::Component)

 public:
  engine::Ref<engine::GameObject> obj;
  float time = 0;

  // Every show schedules a hide; an earlier schedule still runs.
  void OnEnable() override;
  void off();
  static void Reflect(engine::Reflector<OnOff>& r);
};

class SetUi : public engine::Component {
  OUTPOST_COMPONENT(SetUi, engine::Component)
};

}  // namespace outpost
