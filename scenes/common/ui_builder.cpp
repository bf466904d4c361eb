/*
 * Builds UI objects by layering helpers: Panel creates a child with a RectTransform and applies
 * its Place, Image and Label add a graphic to a panel, and the controls are put together from
 * those. Canvas makes a root for the others to hang from. Where a component is returned, its
 * gameObject() serves as the parent for further children.
 */
#include "scenes/common/ui_builder.h"

namespace outpost::ui {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {
// The cast is unchecked, so it holds only for objects created with a RectTransform, as Canvas and
// Panel do.
RectTransform* Rect(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }
void Apply(GameObject* g, const Place& p) {
  RectTransform* r = Rect(g);
  r->SetAnchors(p.anchorMin, p.anchorMax);
  r->SetPivot(p.pivot);
  r->SetSizeDelta(p.size);
  r->SetAnchoredPosition(p.position);
}
}  // namespace

GameObject* Canvas(const std::string& name, int sortingOrder) {
  GameObject* g = GameObject::CreateWith<RectTransform>(name);
  g->layer = 5;  // UI
  g->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  // The whole 1920x1080 layout fits any window: a 4:3 tablet or window pushes nothing off the
  // sides, a 21:9 phone nothing off the top; the spare room goes to the anchors.
  g->AddComponent<engine::CanvasScaler>()->screenMatchMode =
      engine::CanvasScaler::ScreenMatchMode::Expand;
  return g;
}

GameObject* Panel(GameObject* parent, const std::string& name, const Place& p) {
  GameObject* g = GameObject::CreateWith<RectTransform>(name, parent->transform());
  g->layer = 5;
  Apply(g, p);
  return g;
}

engine::Image* Image(GameObject* parent, const std::string& name, const Place& p, Color color) {
  GameObject* g = Panel(parent, name, p);
  auto* img = g->AddComponent<engine::Image>();
  img->color = color;
  return img;
}

engine::Text* Label(GameObject* parent, const std::string& name, const Place& p,
                    const std::string& text, int fontSize, Color color, engine::TextAnchor align) {
  GameObject* g = Panel(parent, name, p);
  auto* t = g->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = align;
  // Keeps text out of pointer hits, so a caption lying over a button doesn't take them from the
  // image behind.
  t->raycastTarget = false;
  return t;
}

engine::Button* Button(GameObject* parent, const std::string& name, const Place& p,
                       const std::string& caption, Color color, int fontSize) {
  engine::Image* bg = Image(parent, name, p, color);
  auto* b = bg->gameObject()->AddComponent<engine::Button>();
  b->targetGraphic = bg;
  Label(bg->gameObject(), "Text", Place::Stretch(), caption, fontSize);
  return b;
}

engine::Slider* Slider(GameObject* parent, const std::string& name, const Place& p, float min,
                       float max, float value) {
  GameObject* g = Panel(parent, name, p);
  // Zero size between spread anchors ties the track to the middle 30% of the height: 18 units on a
  // slider 60 high.
  Image(g, "Background", {{0, 0.35f}, {1, 0.65f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
        Color{0.15f, 0.17f, 0.2f, 1});
  GameObject* fillArea =
      Panel(g, "Fill Area", {{0, 0.35f}, {1, 0.65f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // Both x anchors and the width are 0, so the fill starts out empty until its rect is driven.
  engine::Image* fill = Image(fillArea, "Fill", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                              Color{0.95f, 0.65f, 0.15f, 1});
  GameObject* handleArea = Panel(g, "Handle Slide Area", Place::Stretch());
  // The handle is as wide as p.size.y, so a Place that stretches vertically with a size of 0 would
  // leave it no width.
  engine::Image* handle = Image(
      handleArea, "Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {p.size.y, 0}}, Color::white);
  auto* s = g->AddComponent<engine::Slider>();
  s->fillRect = Rect(fill->gameObject());
  s->handleRect = Rect(handle->gameObject());
  s->targetGraphic = handle;
  s->minValue = min;
  s->maxValue = max;
  // Set after the range and the rects, so that they are in place when the value arrives.
  s->SetValue(value, false);
  return s;
}

engine::Toggle* Toggle(GameObject* parent, const std::string& name, const Place& p,
                       const std::string& caption, bool on) {
  GameObject* g = Panel(parent, name, p);
  const float box = p.size.y;
  engine::Image* bg = Image(g, "Background", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {box, box}},
                            Color{0.15f, 0.17f, 0.2f, 1});
  engine::Image* mark = Image(bg->gameObject(), "Checkmark",
                              {{0.2f, 0.2f}, {0.8f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                              Color{0.95f, 0.65f, 0.15f, 1});
  // The label starts 20 units past the box, and its negative width takes off the same amount, so
  // its right edge stays on the toggle's. A toggle of 400 by 50 gets a box of 50, a label from 70
  // to 400 and a font size of 30.
  Label(g, "Label", {{0, 0}, {1, 1}, {0, 0.5f}, {box + 20, 0}, {-(box + 20), 0}}, caption,
        static_cast<int>(box * 0.6f), Color::white, engine::TextAnchor::MiddleLeft);
  auto* t = g->AddComponent<engine::Toggle>();
  t->targetGraphic = bg;
  t->graphic = mark;
  t->SetIsOn(on, false);
  return t;
}

}  // namespace outpost::ui
