// Small widget behaviours of the menu: ColourChanger recolours a control's label while it holds
// the selection, OnOff hides a notice a fixed time after it was shown, SetUi is an empty marker,
// RisingText floats a short text (a "+300") up while it fades, then hides it, StoredCount shows
// a stored count ("YOU HAVE 4") as it changes.
// Leans on engine/ui's selection events, RectTransform and Text, and Prefs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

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

  RisingText() = default;
  // A copy finds its own resting place and parts when first shown.
  RisingText(const RisingText& other)
      : engine::Component(other), rise(other.rise), duration(other.duration) {}

  // Each show starts over from the resting place, fully opaque.
  void OnEnable() override;
  static void Reflect(engine::Reflector<RisingText>& r);

 private:
  engine::Coroutine Rise();
  void Fade(float alpha);
  bool placed_ = false;
  engine::Vector2 rest_;
  std::vector<std::pair<engine::Ref<engine::Graphic>, float>> parts_;  // and their full alpha
};

class StoredCount : public engine::Component {
  OUTPOST_COMPONENT(StoredCount, engine::Component)

 public:
  std::string key;     // an integer progress key
  std::string prefix;  // put before the number
  engine::Ref<engine::Text> text;

  void Update() override;
  static void Reflect(engine::Reflector<StoredCount>& r);
};

}  // namespace outpost
