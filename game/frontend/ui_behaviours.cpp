#include "game/frontend/ui_behaviours.h"

#include "engine/core/color.h"
#include "engine/ui/text.h"

namespace outpost {

OUTPOST_REGISTER(ColourChanger);
OUTPOST_REGISTER(OnOff);
OUTPOST_REGISTER(SetUi);

namespace {
// The label of the control: a text on its own object, else its caption child.
engine::Text* LabelOf(const engine::Component& c) {
  if (auto* t = c.GetComponent<engine::Text>()) return t;
  return c.GetComponentInChildren<engine::Text>(true);
}
}  // namespace

void ColourChanger::Reflect(engine::Reflector<ColourChanger>&) {}

void ColourChanger::OnSelect(engine::BaseEventData&) {
  if (auto* t = LabelOf(*this)) t->color = engine::Color::red;
}

void ColourChanger::OnDeselect(engine::BaseEventData&) {
  if (auto* t = LabelOf(*this)) t->color = engine::Color::black;
}

void OnOff::Reflect(engine::Reflector<OnOff>& r) {
  r.Field("obj", &OnOff::obj).Field("time", &OnOff::time);
  r.Op("off", &OnOff::off);
}

void OnOff::OnEnable() {
  Invoke([this] { off(); }, time);
}

void OnOff::off() {
  if (obj) obj->SetActive(false);
}

}  // namespace outpost
