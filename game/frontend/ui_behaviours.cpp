#include "game/frontend/ui_behaviours.h"

#include "engine/core/color.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace outpost {

OUTPOST_REGISTER(ColourChanger);
OUTPOST_REGISTER(OnOff);
OUTPOST_REGISTER(SetUi);
OUTPOST_REGISTER(RisingText);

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
  CancelInvoke();
  Invoke([this] { off(); }, time);
}

void OnOff::off() {
  if (obj) obj->SetActive(false);
}

void RisingText::Reflect(engine::Reflector<RisingText>& r) {
  r.Field("rise", &RisingText::rise).Field("duration", &RisingText::duration);
}

void RisingText::OnEnable() {
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  if (!rt) return;
  if (!placed_) {
    rest_ = rt->anchoredPosition();
    placed_ = true;
  }
  rt->SetAnchoredPosition(rest_);
  StartCoroutine(Rise());
}

engine::Coroutine RisingText::Rise() {
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  float t = 0;
  while (t < duration) {
    const float k = duration > 0 ? t / duration : 1;
    rt->SetAnchoredPosition({rest_.x, rest_.y + rise * k});
    // Full strength for the first half, then fading out.
    const float alpha = k < 0.5f ? 1 : 1 - (k - 0.5f) * 2;
    for (auto* text : gameObject()->GetComponentsInChildren<engine::Text>(true))
      text->color.a = alpha;
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  gameObject()->SetActive(false);
}

}  // namespace outpost
