#include "game/frontend/mouse_drag_behaviour.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/prefs/prefs.h"
#include "game/progress/progress_keys.h"

namespace outpost {

OUTPOST_REGISTER(MouseDragBehaviour);

engine::Ref<MouseDragBehaviour> MouseDragBehaviour::ins;

namespace {

using progress::ControlAxis;
using progress::ControlPositionKey;

engine::Vector3 Stored(const std::string& n, ControlAxis x, ControlAxis y, ControlAxis z) {
  return {engine::Prefs::GetFloat(ControlPositionKey(n, x)),
          engine::Prefs::GetFloat(ControlPositionKey(n, y)),
          engine::Prefs::GetFloat(ControlPositionKey(n, z))};
}

void Store(const std::string& n, const engine::Vector3& p, ControlAxis x, ControlAxis y,
           ControlAxis z) {
  engine::Prefs::SetFloat(ControlPositionKey(n, x), p.x);
  engine::Prefs::SetFloat(ControlPositionKey(n, y), p.y);
  engine::Prefs::SetFloat(ControlPositionKey(n, z), p.z);
}

}  // namespace

void MouseDragBehaviour::Reflect(engine::Reflector<MouseDragBehaviour>& r) {
  using M = MouseDragBehaviour;
  r.Field("rect", &M::rect).Field("clampNo", &M::clampNo).Field("clampAns", &M::clampAns);
  r.Field("ans", &M::ans).Field("ans1", &M::ans1).Field("ans2", &M::ans2);
  r.Static("ins", &M::ins).Field("img", &M::img).Field("tex", &M::tex);
  // For checks: where the control stands now, in its parent.
  r.Computed("localX",
             [](const M& m) { return engine::Value::Float(m.transform()->localPosition().x); });
  r.Computed("localY",
             [](const M& m) { return engine::Value::Float(m.transform()->localPosition().y); });
  r.Op("SetNewPos", &M::SetNewPos).Op("Reset", &M::Reset).Op("P_Value_Update", &M::P_Value_Update);
}

engine::RectTransform* MouseDragBehaviour::OwnRect() {
  rect = dynamic_cast<engine::RectTransform*>(transform());
  return rect.get();
}

void MouseDragBehaviour::Start() {
  // In this order, in 32-bit floats: the limit is fixed for the control's life.
  ans = clampNo / 1080 * 100;
  ans1 = static_cast<float>(engine::Screen::height());
  ans2 = static_cast<float>(engine::Screen::height()) / 100;
  clampAns = ans2 * ans;
  ins = this;
  CaptureAndApply();
}

void MouseDragBehaviour::OnEnable() { CaptureAndApply(); }

void MouseDragBehaviour::CaptureAndApply() {
  engine::RectTransform* r = OwnRect();
  if (!r) return;
  const std::string& n = gameObject()->name;
  const engine::Vector3 current = Stored(n, ControlAxis::X, ControlAxis::Y, ControlAxis::Z);
  if (current.x == 0 && current.y == 0 && current.z == 0) {
    engine::Log::Write("in check");
    Store(n, r->localPosition(), ControlAxis::X, ControlAxis::Y, ControlAxis::Z);
    Store(n, r->localPosition(), ControlAxis::X1, ControlAxis::Y1, ControlAxis::Z1);
  }
  r->SetLocalPosition(Stored(n, ControlAxis::X, ControlAxis::Y, ControlAxis::Z));
  KeepOnScreen(r);
}

// A place stored on a screen of another shape (the keys hold positions from the screen's middle)
// may leave the control past an edge of this one, or above the height limit: it is shown just
// inside, and the stored keys stay as they are.
void MouseDragBehaviour::KeepOnScreen(engine::RectTransform* r) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const auto c = r->GetWorldCorners();
  const float lowX = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
  const float highX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  const float lowY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
  const float highY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  // A corner on the far edge does not count as on the screen: half a pixel in.
  auto shift = [](float low, float high, float size) {
    if (high - low >= size) return 0.0f;  // too large to fit: left as it is
    if (low < 0) return -low;
    if (high >= size) return size - 0.5f - high;
    return 0.0f;
  };
  engine::Vector3 p = r->position();
  p.x += shift(lowX, highX, w);
  p.y += shift(lowY, highY, h);
  // The limit is known once the control has started.
  if (ans1 > 0 && clampAns > 0 && p.y > clampAns) p.y = clampAns;
  if (p != r->position()) r->SetPosition(p);
}

void MouseDragBehaviour::Tint(engine::Color c) {
  if (img) img->color = c;
  if (tex) tex->color = c;
}

void MouseDragBehaviour::OnBeginDrag(engine::PointerEventData& e) {
  lastMousePosition = e.position;
}

void MouseDragBehaviour::OnDrag(engine::PointerEventData& e) {
  engine::RectTransform* r = OwnRect();
  if (!r) return;
  const engine::Vector2 d = e.position - lastMousePosition;
  Tint(engine::Color::yellow);
  const engine::Vector3 old = r->position();
  const engine::Vector3 p = old + engine::Vector3{d.x, d.y, transform()->position().z};
  // Above the limit the movement waits: the pointer must come back below it.
  if (p.y > clampAns) return;
  r->SetPosition(p);
  if (!IsRectTransformInsideSreen(r)) r->SetPosition(old);
  lastMousePosition = e.position;
}

void MouseDragBehaviour::OnEndDrag(engine::PointerEventData&) { Tint(engine::Color::white); }

bool MouseDragBehaviour::IsRectTransformInsideSreen(const engine::RectTransform* r) const {
  if (!r) return false;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  int inside = 0;
  for (const engine::Vector3& c : r->GetWorldCorners())
    if (c.x >= 0 && c.x < w && c.y >= 0 && c.y < h) ++inside;
  return inside == 4;
}

void MouseDragBehaviour::SetNewPos() {
  engine::RectTransform* r = OwnRect();
  if (r)
    Store(gameObject()->name, r->localPosition(), ControlAxis::X, ControlAxis::Y, ControlAxis::Z);
}

void MouseDragBehaviour::Reset() {
  engine::RectTransform* r = OwnRect();
  if (!r) return;
  const std::string& n = gameObject()->name;
  const engine::Vector3 home = Stored(n, ControlAxis::X1, ControlAxis::Y1, ControlAxis::Z1);
  r->SetLocalPosition(home);
  Store(n, home, ControlAxis::X, ControlAxis::Y, ControlAxis::Z);
}

}  // namespace outpost
