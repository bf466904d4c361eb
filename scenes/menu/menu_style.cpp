/*
 * Builds the menu's widgets by taking plain ones from the ui builder and then setting sprites,
 * colours and click behaviour on them. Button, Picture and Caption are the base that the larger
 * pieces, such as the back button, the coin badge and the notice, are put together from. Bind ties
 * a click to an operation given by name on a component, and AddClicks runs over a finished tree to
 * add the sound. Faces come from the caller or from the shared menu art, and nothing is kept here
 * between calls.
 */
#include "scenes/menu/menu_style.h"

#include "game/frontend/menu_labels.h"
#include "game/frontend/ui_behaviours.h"
#include "scenes/menu/menu_sounds.h"

namespace outpost::style {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The image is both the face and the graphic that gets tinted. The caption child must keep the
// name "Text", because PlayButton looks it up by that name.
engine::Button* Button(GameObject* parent, const std::string& name, const Place& p,
                       const std::string& caption, const SpritePtr& face, int fontSize,
                       Color textColor) {
  engine::Image* bg = ui::Image(parent, name, p, Color::white);
  bg->sprite = face;
  auto* b = bg->gameObject()->AddComponent<engine::Button>();
  b->targetGraphic = bg;
  // White leaves the face's own colours as they are, so highlighting shows no change; only the
  // pressed and disabled states darken it.
  b->colors.highlightedColor = Color{1, 1, 1, 1};
  b->colors.pressedColor = Color{0.75f, 0.75f, 0.72f, 1};
  b->colors.disabledColor = Color{0.55f, 0.55f, 0.55f, 0.75f};
  engine::Text* t =
      ui::Label(bg->gameObject(), "Text", Place::Stretch(), caption, fontSize, textColor);
  t->fontStyle = engine::FontStyle::Bold;
  return b;
}

// Each call adds one more action to the click, so binding a button twice makes both calls run. The
// button is returned so that a builder can bind and return in one step.
engine::Button* Bind(engine::Button* b, engine::Component* target, const std::string& op) {
  b->onClick.AddCall(target, op);
  return b;
}

// The argument is fixed when the button is bound, which is how one operation serves a whole row of
// tabs or cards.
engine::Button* Bind(engine::Button* b, engine::Component* target, const std::string& op, int arg) {
  b->onClick.AddCall(target, op, arg);
  return b;
}

engine::Image* Picture(GameObject* parent, const std::string& name, const Place& p,
                       const SpritePtr& sprite, Color tint) {
  engine::Image* img = ui::Image(parent, name, p, tint);
  img->sprite = sprite;
  // The size in `p` is a box to fit into: a sprite of other proportions keeps its shape and leaves
  // part of the box empty.
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

engine::Text* Caption(GameObject* parent, const std::string& name, const Place& p,
                      const std::string& text, int fontSize, Color color, engine::TextAnchor align,
                      bool bold) {
  engine::Text* t = ui::Label(parent, name, p, text, fontSize, color, align);
  if (bold) t->fontStyle = engine::FontStyle::Bold;
  return t;
}

engine::Text* Header(GameObject* page, const std::string& title) {
  engine::Image* band =
      ui::Image(page, "HeaderBand", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -130}, {1100, 110}},
                Color{0.05f, 0.06f, 0.05f, 0.55f});
  band->raycastTarget = false;
  ui::Image(band->gameObject(), "Rule", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 6}}, art::kOrange)
      ->raycastTarget = false;
  return Caption(page, "Title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -130}, {1100, 110}}, title,
                 70, art::kSand);
}

// The inner sizes follow the badge's height. For 82, the icon is 66 square, the label starts at 88
// and is 102 narrower than the box, and the font size is 45.1 cut to 45.
engine::Text* CoinBadge(GameObject* parent, const std::string& name, const Place& p) {
  engine::Image* box = ui::Image(parent, name, p, Color::white);
  box->sprite = art::GetMenuArt().steel;
  box->raycastTarget = false;
  const float h = p.size.y;
  Picture(box->gameObject(), "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {h - 16, h - 16}},
          art::GetMenuArt().coin);
  engine::Text* t =
      Caption(box->gameObject(), "Balance", {{0, 0}, {1, 1}, {0, 0.5f}, {h + 6, 0}, {-(h + 20), 0}},
              "0", static_cast<int>(h * 0.55f), art::kGold, engine::TextAnchor::MiddleLeft);
  return t;
}

GameObject* Page(GameObject* parent, const std::string& name, bool active) {
  GameObject* g = ui::Panel(parent, name, Place::Stretch());
  g->SetActive(active);
  return g;
}

GameObject* Dialog(GameObject* overlay, Vector2 size) {
  // Made before the box so that it lies behind it. It keeps its raycast target on, unlike the
  // pictures here, and that is what stops clicks from reaching the page below.
  ui::Image(overlay, "Dim", Place::Stretch(), Color{0, 0, 0, 0.62f});
  engine::Image* box =
      ui::Image(overlay, "Box", Place::At({0.5f, 0.5f}, {0, 0}, size), Color::white);
  box->sprite = art::GetMenuArt().dialog;
  return box->gameObject();
}

engine::Button* BackButton(GameObject* page, engine::Component* target, const std::string& op) {
  // The leading spaces push the centred caption to the right, clear of the arrow, which covers x
  // 26 to 82.
  engine::Button* b = Button(page, "Back", Place::At({0, 0}, {190, 85}, {300, 110}), "      BACK",
                             art::GetMenuArt().steel, 44);
  Picture(b->gameObject(), "Arrow", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {26, 0}, {56, 56}},
          art::GetMenuArt().back, art::kSand);
  return Bind(b, target, op);
}

engine::Button* PlayButton(GameObject* page, const Place& p, engine::Component* target,
                           const std::string& op, int mode) {
  const art::MenuArt& a = art::GetMenuArt();
  engine::Button* b = Button(page, "Play", p, "PLAY", a.primary, 64);
  // Lifts PLAY by 16 to make room for the level line along the bottom edge. The result of Find is
  // used unchecked, so the child has to exist under this name.
  static_cast<engine::RectTransform*>(b->transform()->Find("Text"))->SetAnchoredPosition({0, 16});
  auto* level = b->gameObject()->AddComponent<PlayLevelLabel>();
  level->mode = mode;
  level->text = Caption(b->gameObject(), "Level", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 44}},
                        "LEVEL 1", 32, art::kSandLight);
  return Bind(b, target, op);
}

GameObject* Notice(GameObject* page, const std::string& name, const std::string& text, int fontSize,
                   float seconds) {
  engine::Image* box =
      ui::Image(page, name, Place::At({0.5f, 0.5f}, {0, 0}, {820, 200}), Color::white);
  box->sprite = art::GetMenuArt().dialog;
  Caption(box->gameObject(), "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, -40}}, text,
          fontSize, art::kSteel);
  // The timer sits on the very object it switches off, so showing the notice takes no more than
  // activating the box.
  auto* off = box->gameObject()->AddComponent<OnOff>();
  off->obj = box->gameObject();
  off->time = seconds;
  box->gameObject()->SetActive(false);
  return box->gameObject();
}

// The range is fixed at 0 to 1, so `value` is a fraction. Each part is styled only if it is found,
// and a slider lacking one keeps its plain look there.
engine::Slider* Slider(GameObject* parent, const std::string& name, const Place& p, float value) {
  engine::Slider* s = ui::Slider(parent, name, p, 0, 1, value);
  const art::MenuArt& a = art::GetMenuArt();
  engine::Transform* t = s->transform();
  if (engine::Transform* bg = t->Find("Background"))
    if (auto* img = bg->gameObject()->GetComponent<engine::Image>()) {
      img->sprite = a.track;
      img->color = Color::white;
    }
  if (s->fillRect)
    if (auto* img = s->fillRect->gameObject()->GetComponent<engine::Image>())
      img->color = art::kOrange;
  if (s->handleRect)
    if (auto* img = s->handleRect->gameObject()->GetComponent<engine::Image>())
      img->sprite = a.knob;
  return s;
}

// Call this once, after the whole tree is built: buttons added later stay silent, and a second
// call would play the sound twice. Passing true takes in inactive objects too, which matters
// because most pages are built hidden.
void AddClicks(GameObject* root, engine::AudioSource* source) {
  engine::Ref<engine::AudioSource> src(source);
  for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true))
    b->onClick.AddListener([src] {
      // The reference is tested at each click, so a button that outlives its audio source just
      // makes no sound.
      if (src) src->PlayOneShot(ClickClip());
    });
}

}  // namespace outpost::style
