/*
 * Small components driven by engine callbacks: selection events recolour a label, enabling an
 * object schedules a hide or starts a rising fade, and a frame update mirrors a stored number.
 * RisingText keeps its resting place and opacities between shows, so each run starts from the same
 * state.
 */
#include "game/frontend/ui_behaviours.h"

#include "engine/core/color.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace outpost {

OUTPOST_REGISTER(ColourChanger);
OUTPOST_REGISTER(OnOff);
OUTPOST_REGISTER(SetUi);
OUTPOST_REGISTER(RisingText);
OUTPOST_REGISTER(StoredCount);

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
  // Measured on the first show only: a later one may follow a run that left the text raised and
  // faded, and measuring then would take those values as the resting state.
  if (!placed_) {
    // Where it rests and how opaque each part is, as the scene made them.
    rest_ = rt->anchoredPosition();
    for (auto* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true))
      parts_.push_back({g, g->color.a});
    placed_ = true;
  }
  Fade(1);
  rt->SetAnchoredPosition(rest_);
  StartCoroutine(Rise());
}

void RisingText::Fade(float alpha) {
  // Scaling each part's own opacity keeps their proportions: a part made at 0.5 stands at 0.25
  // when alpha is 0.5.
  for (auto& [graphic, full] : parts_)
    if (graphic) graphic->color.a = full * alpha;
}

engine::Coroutine RisingText::Rise() {
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  float t = 0;
  while (t < duration) {
    // With rise 120 and duration 1.2, t = 0.9 gives k = 0.75: the text is 90 above its rest at
    // half strength.
    const float k = duration > 0 ? t / duration : 1;
    rt->SetAnchoredPosition({rest_.x, rest_.y + rise * k});
    // Full strength for the first half, then fading out.
    Fade(k < 0.5f ? 1 : 1 - (k - 0.5f) * 2);
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  // Deactivating the object lets the next activation run OnEnable again. A duration of zero skips
  // the loop and hides it at once.
  gameObject()->SetActive(false);
}

void StoredCount::Reflect(engine::Reflector<StoredCount>& r) {
  r.Field("key", &StoredCount::key)
      .Field("prefix", &StoredCount::prefix)
      .Field("text", &StoredCount::text);
}

void StoredCount::Update() {
  if (!text) return;
  std::string s = prefix;
  s += std::to_string(engine::Prefs::GetInt(key));
  if (text->text != s) text->text = s;
}

}  // namespace outpost
