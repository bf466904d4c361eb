/*
 * Gives UI graphics their default drawing: one quad over the rect. Populate takes the local rect
 * and LocalQuad carries its corners through the transform, then adds the colour from drawColor and
 * the clip. World units are used as screen pixels, which holds once the root canvas has been laid
 * out.
 */
#include "engine/ui/graphic.h"

#include "engine/core/gameobject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

OUTPOST_REGISTER(Graphic);

void Graphic::Reflect(Reflector<Graphic>& r) {
  r.Computed("color", [](const Graphic& g) {
     return Value::List({Value::Float(g.color.r), Value::Float(g.color.g), Value::Float(g.color.b),
                         Value::Float(g.color.a)});
   }).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return AsRect(transform()); }

Canvas* Graphic::canvas() const {
  Canvas* found = nullptr;
  // Walks to the top without stopping, so the outermost canvas overwrites any nested one found
  // earlier.
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>()) found = c;
  return found;
}

Color Graphic::drawColor() const {
  Color c = color * tint_;
  // The fade scales alpha alone, on top of whatever the tint did to it.
  c.a *= alpha_;
  return c;
}

void ApplyClip(UiDrawCommand& c, const UiClip& clip) {
  c.clip = clip.on;
  c.clipMin = clip.min;
  c.clipMax = clip.max;
}

UiDrawCommand Graphic::LocalQuad(Vector2 lo, Vector2 hi, const UiClip& clip) const {
  UiDrawCommand c;
  c.kind = UiDrawCommand::Kind::Quad;
  const Transform* t = transform();
  // Each corner is transformed on its own, so a rotated graphic gives a rotated quad. The order
  // must stay as UiDrawCommand::corners defines it.
  c.corners = {Vector2(t->TransformPoint(Vector3(lo.x, lo.y))),
               Vector2(t->TransformPoint(Vector3(lo.x, hi.y))),
               Vector2(t->TransformPoint(Vector3(hi.x, hi.y))),
               Vector2(t->TransformPoint(Vector3(hi.x, lo.y)))};
  c.color = drawColor();
  ApplyClip(c, clip);
  return c;
}

void Graphic::Populate(UiDrawList& out, const UiClip& clip) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  out.Add(LocalQuad(r.min(), r.max(), clip));
}

}  // namespace engine
