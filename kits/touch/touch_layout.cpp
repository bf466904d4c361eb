#include "kits/touch/touch_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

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

// Faces carry their own translucency (the sprites' alpha), so a tint back to white after a
// press or a drag in a layout editor leaves them as they were.
constexpr Color kLabel{1, 1, 1, 0.95f};
// Bold capitals run about 0.78 em a letter; a caption keeps within this share of its disc, inside
// the rim.
constexpr float kGlyphWidth = 0.78f;
constexpr float kCaptionShare = 0.7f;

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

engine::Image* Disc(GameObject* g, const std::shared_ptr<engine::Sprite>& sprite) {
  auto* img = g->AddComponent<engine::Image>();
  img->sprite = sprite;
  img->color = Color::white;
  return img;
}

void Caption(GameObject* parent, const std::string& text, int fontSize) {
  GameObject* g = GameObject::CreateWith<RectTransform>("Text", parent->transform());
  g->layer = 5;
  RectTransform* r = Rect(g);
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  auto* t = g->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->fontStyle = engine::FontStyle::Bold;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->color = kLabel;
  t->raycastTarget = false;
  t->wrap = false;
}

// A round sprite of n x n pixels: a face, a rim and a thin outer edge, each with its own
// colour and alpha; the rim and edge start at the given shares of the radius.
struct DiscLook {
  float face[4], rim[4], edge[4];
  float rimFrom, edgeFrom;
};

std::shared_ptr<engine::Sprite> MakeDisc(const char* name, const DiscLook& l) {
  constexpr int n = 128;
  std::vector<unsigned char> px(static_cast<size_t>(n) * n * 4, 0);
  const float aa = 2.0f / n;  // a pixel of soft edge between the rings
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float toRim = engine::Mathf::Clamp01((d - l.rimFrom) / aa + 0.5f);
      const float toEdge = engine::Mathf::Clamp01((d - l.edgeFrom) / aa + 0.5f);
      const float out = engine::Mathf::Clamp01((1 - d) / aa + 0.5f);
      float c[4];
      for (int k = 0; k < 4; ++k) {
        const float inner = l.face[k] + (l.rim[k] - l.face[k]) * toRim;
        c[k] = inner + (l.edge[k] - inner) * toEdge;
      }
      c[3] *= out;
      unsigned char* p = &px[(static_cast<size_t>(y) * n + x) * 4];
      for (int k = 0; k < 4; ++k) p[k] = static_cast<unsigned char>(c[k] * 255 + 0.5f);
    }
  return engine::Sprite::Create(engine::Texture::FromRgba(n, n, std::move(px), name), name);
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

int TouchLayout::CaptionSize(const std::string& text, float diameter) {
  const float wanted = diameter * 0.2f + 6;
  const float letters = static_cast<float>(std::max<size_t>(text.size(), 1));
  const float fits = diameter * kCaptionShare / (letters * kGlyphWidth);
  return static_cast<int>(std::max(15.0f, std::min(wanted, fits)));
}

// Dark faces under a light rim with a dark edge: the control reads on white snow, on bright
// sand and on a dark wall alike, and the view shows through.
std::shared_ptr<engine::Sprite> TouchLayout::DiscSprite() {
  static const auto sprite = MakeDisc(
      "touch disc",
      {{0.05f, 0.06f, 0.07f, 0.42f}, {1, 1, 1, 0.85f}, {0.03f, 0.03f, 0.04f, 0.6f}, 0.8f, 0.92f});
  return sprite;
}

std::shared_ptr<engine::Sprite> TouchLayout::RingSprite() {
  static const auto sprite = MakeDisc(
      "touch ring",
      {{0.05f, 0.06f, 0.07f, 0.2f}, {1, 1, 1, 0.7f}, {0.03f, 0.03f, 0.04f, 0.5f}, 0.9f, 0.96f});
  return sprite;
}

std::shared_ptr<engine::Sprite> TouchLayout::KnobSprite() {
  static const auto sprite = MakeDisc("touch knob", {{0.92f, 0.93f, 0.95f, 0.62f},
                                                     {0.92f, 0.93f, 0.95f, 0.8f},
                                                     {0.03f, 0.03f, 0.04f, 0.65f},
                                                     0.82f,
                                                     0.9f});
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
  Disc(base, RingSprite())->raycastTarget = false;
  GameObject* knob = Panel(base, "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 140});
  Disc(knob, KnobSprite())->raycastTarget = false;
  out.joystick = area->AddComponent<TouchJoystick>();
  out.joystick->background = Rect(base);
  out.joystick->knob = Rect(knob);

  // Under the right thumb, round FIRE: jump, crouch and grenade in a column along the edge,
  // prone under it, aim and swap to its left, reload and melee above. Top right, below the
  // strip kept for the game's overlays: pause, the camera with its zoom pair. Top left: use,
  // heal, order. The leans over the stick.
  const ButtonSpec specs[] = {
      {"Fire", "Fire1", "FIRE", kRight, {-300, 290}, 240, false},
      {"Aim", "Fire2", "AIM", kRight, {-530, 212}, 150, true},
      {"Reload", "Reload", "RELOAD", kRight, {-500, 405}, 125, false},
      {"Jump", "Jump", "JUMP", kRight, {-85, 265}, 135, false},
      {"Crouch", "Crouch", "CROUCH", kRight, {-85, 95}, 130, false},
      {"Prone", "Prone", "PRONE", kRight, {-300, 85}, 115, false},
      {"Grenade", "Grenade", "GRENADE", kRight, {-85, 440}, 130, false},
      {"Melee", "Melee", "MELEE", kRight, {-300, 505}, 115, false},
      {"SwitchWeapon", "Switch Weapon", "SWAP", kRight, {-440, 70}, 115, false},
      {"Pause", "Pause", "II", kTopRight, {-75, -185}, 100, false},
      {"Camera", "Camera", "VIEW", kTopRight, {-75, -330}, 110, false},
      {"Use", "Use", "USE", kTopLeft, {90, -305}, 115, false},
      {"Heal", "Heal", "HEAL", kTopLeft, {235, -305}, 115, false},
      {"Order", "Order", "ORDER", kTopLeft, {380, -305}, 110, false},
      {"LeanLeft", "Lean Left", "< LEAN", kLeft, {105, 640}, 115, false},
      {"LeanRight", "Lean Right", "LEAN >", kLeft, {250, 640}, 115, false},
  };
  for (const ButtonSpec& s : specs) {
    GameObject* g = Panel(root, s.object, s.anchor, {0.5f, 0.5f}, s.pos, {s.size, s.size});
    engine::Image* face = Disc(g, DiscSprite());
    auto* b = g->AddComponent<TouchButton>();
    b->buttonName = s.button;
    b->toggleMode = s.toggle;
    b->graphic = face;
    // The pause sign is two thin bars: as large as a word's letters would be, not two letters.
    const bool sign = std::string_view(s.caption) == "II";
    Caption(g, s.caption, sign ? static_cast<int>(s.size * 0.4f) : CaptionSize(s.caption, s.size));
    out.buttons[s.button] = b;
  }
  // Zoom for the third-person camera, beside the camera toggle: nudges of the scroll axis.
  const struct {
    const char* object;
    const char* caption;
    float pos, perSecond;
  } zoom[] = {{"ZoomIn", "+", -200, 1.2f}, {"ZoomOut", "-", -310, -1.2f}};
  for (const auto& z : zoom) {
    GameObject* g = Panel(root, z.object, kTopRight, {0.5f, 0.5f}, {z.pos, -330}, {90, 90});
    auto* b = g->AddComponent<TouchButton>();
    b->axisName = "Mouse Scroll Wheel";
    b->axisPerSecond = z.perSecond;
    b->graphic = Disc(g, DiscSprite());
    Caption(g, z.caption, 44);
    out.buttons[z.object] = b;
  }
  return out;
}

}  // namespace kits
