#include "kits/touch/touch_layout.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace kits {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr Color kFace{1, 1, 1, 0.32f};
constexpr Color kLabel{1, 1, 1, 0.9f};

RectTransform* Rect(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }

GameObject* Panel(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                  Vector2 pos, Vector2 size) {
  GameObject* g = GameObject::CreateWith<RectTransform>(name, parent->transform());
  g->layer = 5;  // UI
  RectTransform* r = Rect(g);
  r->SetAnchors(anchor, anchor);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return g;
}

engine::Image* Disc(GameObject* g, Color c) {
  auto* img = g->AddComponent<engine::Image>();
  img->sprite = TouchLayout::DiscSprite();
  img->color = c;
  return img;
}

void Caption(GameObject* parent, const std::string& text, int size) {
  GameObject* g = GameObject::CreateWith<RectTransform>("Text", parent->transform());
  g->layer = 5;
  RectTransform* r = Rect(g);
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  auto* t = g->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->fontStyle = engine::FontStyle::Bold;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->color = kLabel;
  t->raycastTarget = false;
  t->wrap = false;
}

struct ButtonSpec {
  const char* object;
  const char* button;
  const char* caption;
  Vector2 anchor;
  Vector2 pos;  // centre, from the anchor
  float size;
  bool toggle;
};

constexpr Vector2 kRight{1, 0};
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kLeft{0, 0};

}  // namespace

TouchButton* TouchLayout::Button(const std::string& name) const {
  auto it = buttons.find(name);
  return it == buttons.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> TouchLayout::DiscSprite() {
  static std::shared_ptr<engine::Sprite> sprite = [] {
    constexpr int n = 128;
    std::vector<unsigned char> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        // A faint face, a brighter rim, a soft outer edge.
        float a = d < 0.86f ? 0.55f : (d < 0.97f ? 1.0f : 0.0f);
        a *= engine::Mathf::Clamp01((1.0f - d) * n * 0.5f);
        px[(y * n + x) * 4 + 3] = static_cast<unsigned char>(a * 255);
      }
    return engine::Sprite::Create(engine::Texture::FromRgba(n, n, std::move(px), "touch disc"),
                                  "touch disc");
  }();
  return sprite;
}

TouchLayout TouchLayout::Build(GameObject* canvas) {
  TouchLayout out;
  GameObject* root = Panel(canvas, "TouchControls", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Rect(root)->SetAnchors({0, 0}, {1, 1});
  Rect(root)->SetSizeDelta({0, 0});
  out.hub = root->AddComponent<TouchControls>();

  // The look pad first, so everything else lies over it.
  GameObject* pad = Panel(root, "LookPad", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Rect(pad)->SetAnchors({0, 0}, {1, 1});
  Rect(pad)->SetSizeDelta({0, 0});
  pad->AddComponent<engine::Image>()->color = Color{0, 0, 0, 0};
  out.lookPad = pad->AddComponent<TouchLookPad>();

  GameObject* area = Panel(root, "Joystick", kLeft, {0, 0}, {0, 0}, {700, 580});
  area->AddComponent<engine::Image>()->color = Color{0, 0, 0, 0};
  GameObject* base = Panel(area, "Base", kLeft, {0.5f, 0.5f}, {270, 260}, {300, 300});
  Disc(base, Color{1, 1, 1, 0.22f})->raycastTarget = false;
  GameObject* knob = Panel(base, "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 140});
  Disc(knob, Color{1, 1, 1, 0.5f})->raycastTarget = false;
  out.joystick = area->AddComponent<TouchJoystick>();
  out.joystick->background = Rect(base);
  out.joystick->knob = Rect(knob);

  // Bottom right, in three rows around the fire button; top right the camera with its zoom
  // pair and pause; top left use, heal and order; the leans over the stick.
  const ButtonSpec specs[] = {
      {"Fire", "Fire1", "FIRE", kRight, {-250, 250}, 240, false},
      {"Aim", "Fire2", "AIM", kRight, {-520, 130}, 150, true},
      {"Reload", "Reload", "RELOAD", kRight, {-560, 320}, 120, false},
      {"Jump", "Jump", "JUMP", kRight, {-120, 500}, 140, false},
      {"Crouch", "Crouch", "CROUCH", kRight, {-300, 520}, 130, false},
      {"Prone", "Prone", "PRONE", kRight, {-470, 520}, 115, false},
      {"Grenade", "Grenade", "GRENADE", kRight, {-130, 680}, 120, false},
      {"Melee", "Melee", "MELEE", kRight, {-300, 690}, 110, false},
      {"SwitchWeapon", "Switch Weapon", "SWAP", kRight, {-470, 690}, 110, false},
      {"Pause", "Pause", "II", kTopRight, {-80, -80}, 100, false},
      {"Camera", "Camera", "VIEW", kTopRight, {-80, -230}, 115, false},
      {"Use", "Use", "USE", kTopLeft, {90, -260}, 115, false},
      {"Heal", "Heal", "HEAL", kTopLeft, {240, -260}, 110, false},
      {"Order", "Order", "ORDER", kTopLeft, {390, -260}, 100, false},
      {"LeanLeft", "Lean Left", "< LEAN", kLeft, {110, 650}, 115, false},
      {"LeanRight", "Lean Right", "LEAN >", kLeft, {270, 650}, 115, false},
  };
  for (const ButtonSpec& s : specs) {
    GameObject* g = Panel(root, s.object, s.anchor, {0.5f, 0.5f}, s.pos, {s.size, s.size});
    engine::Image* face = Disc(g, kFace);
    auto* b = g->AddComponent<TouchButton>();
    b->buttonName = s.button;
    b->toggleMode = s.toggle;
    b->graphic = face;
    Caption(g, s.caption, static_cast<int>(s.size * 0.2f) + 6);
    out.buttons[s.button] = b;
  }
  // Zoom for the third-person camera, beside the camera toggle: nudges of the scroll axis.
  const struct {
    const char* object;
    const char* caption;
    float pos, perSecond;
  } zoom[] = {{"ZoomIn", "+", -215, 1.2f}, {"ZoomOut", "-", -335, -1.2f}};
  for (const auto& z : zoom) {
    GameObject* g = Panel(root, z.object, kTopRight, {0.5f, 0.5f}, {z.pos, -230}, {95, 95});
    auto* b = g->AddComponent<TouchButton>();
    b->axisName = "Mouse Scroll Wheel";
    b->axisPerSecond = z.perSecond;
    b->graphic = Disc(g, kFace);
    Caption(g, z.caption, 48);
    out.buttons[z.object] = b;
  }
  return out;
}

}  // namespace kits
