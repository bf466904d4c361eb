// Small widget behaviours of the menu: ColourChanger recolours a control's label while it holds
// the selection, OnOff hides a notice a fixed time after it was shown, SetUi is an empty marker,
// RisingText floats a short text (a "+300") up while it fades, then hides it.
// Leans on engine/ui's selection events, RectTransform and Text.
#pragma once

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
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

  // Every show schedules a hide, counted from this show: an earlier schedule is dropped.
  void OnEnable() override;
  void off();
  static void Reflect(engine::Reflector<OnOff>& r);
};

class SetUi : public engine::Component {
  OUTPOST_COMPONENT(SetUi, engine::Component)
};

class RisingText : public engine::Component {
  OUTPOST_COMPONENT(RisingText, engine::Component)

 public:
  float rise = 120;       // pixels of the reference canvas
  float duration = 1.2f;  // seconds, scaled time

  // Each show starts over from the resting place, fully opaque.
  void OnEnable() override;
  static void Reflect(engine::Reflector<RisingText>& r);

 private:
  engine::Coroutine Rise();
  bool placed_ = false;
  engine::Vector2 rest_;
};

}  // namespace outpost
