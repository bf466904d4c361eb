#include "kits/fps/player_hud.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_weapon.h"
#include "kits/fps/weapon_switcher.h"

namespace kits::fps {

using engine::Color;
using engine::GameObject;
using engine::Mathf;
using engine::RectTransform;
using engine::Vector2;

namespace {

RectTransform* Rect(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }

GameObject* Node(GameObject* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* g = GameObject::CreateWith<RectTransform>(name, parent->transform());
  g->layer = 5;
  RectTransform* r = Rect(g);
  r->SetAnchors(anchor, anchor);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return g;
}

void Stretch(GameObject* g) {
  Rect(g)->SetAnchors({0, 0}, {1, 1});
  Rect(g)->SetSizeDelta({0, 0});
}

engine::Image* Fill(GameObject* g, Color c) {
  auto* img = g->AddComponent<engine::Image>();
  img->color = c;
  img->raycastTarget = false;
  return img;
}

engine::Text* Label(GameObject* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                    int fontSize, engine::TextAnchor align) {
  GameObject* g = Node(parent, name, anchor, pos, size);
  auto* t = g->AddComponent<engine::Text>();
  t->fontSize = fontSize;
  t->fontStyle = engine::FontStyle::Bold;
  t->alignment = align;
  t->color = Color{1, 1, 1, 0.92f};
  t->raycastTarget = false;
  t->wrap = false;
  return t;
}

constexpr Color kOutline{0.02f, 0.02f, 0.03f, 0.55f};
constexpr Color kPlate{0.05f, 0.06f, 0.05f, 0.55f};
constexpr Color kSand{0.98f, 0.92f, 0.75f, 0.95f};

// A dark plate at the centre anchor, hidden until its text has something to say.
GameObject* Plate(GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
  GameObject* g = Node(parent, name, {0.5f, 0.5f}, pos, size);
  Fill(g, kPlate);
  g->SetActive(false);
  return g;
}

// Shows a label's plate exactly while it has text.
void ShowWithText(engine::Text* t) {
  GameObject* plate = t->transform()->parent()->gameObject();
  if (plate->activeSelf() != !t->text.empty()) plate->SetActive(!t->text.empty());
}

// A texture of n x n pixels whose alpha is f(d), d the distance from the centre in 0..~1.4.
template <class F>
std::shared_ptr<engine::Sprite> Radial(const char* name, int n, Color rgb, F f) {
  std::vector<unsigned char> px(static_cast<size_t>(n * n * 4));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float a = Mathf::Clamp01(f(std::sqrt(dx * dx + dy * dy), dx, dy));
      unsigned char* p = &px[static_cast<size_t>((y * n + x) * 4)];
      p[0] = static_cast<unsigned char>(rgb.r * 255);
      p[1] = static_cast<unsigned char>(rgb.g * 255);
      p[2] = static_cast<unsigned char>(rgb.b * 255);
      p[3] = static_cast<unsigned char>(a * 255);
    }
  return engine::Sprite::Create(engine::Texture::FromRgba(n, n, std::move(px), name), name);
}

}  // namespace

PlayerHud* PlayerHud::Build(GameObject* canvas, FPSPlayer* player) {
  GameObject* root = Node(canvas, "PlayerHud", {0.5f, 0.5f}, {0, 0}, {0, 0});
  Stretch(root);
  auto* hud = root->AddComponent<PlayerHud>();
  hud->player = player;

  // Red edges when hurt, under everything else.
  GameObject* hurt = Node(root, "Hurt", {0.5f, 0.5f}, {0, 0}, {0, 0});
  Stretch(hurt);
  hud->hurt = Fill(hurt, Color{1, 1, 1, 0});
  hud->hurt->sprite = Radial("hurt", 128, {0.75f, 0.05f, 0.02f, 1},
                             [](float d, float, float) { return (d - 0.55f) * 1.6f; });

  // The scope: a round window, black beyond it (and at the sides of wide screens), cross hairs.
  GameObject* scope = Node(root, "Scope", {0.5f, 0.5f}, {0, 0}, {0, 0});
  Stretch(scope);
  GameObject* lens = Node(scope, "Lens", {0.5f, 0.5f}, {0, 0}, {1080, 1080});
  Fill(lens, Color::white)->sprite =
      Radial("scope", 512, Color::black, [](float d, float dx, float dy) {
        const float ring = d > 0.93f ? 1.0f : (d > 0.9f ? 0.9f : 0.0f);
        const bool hair = (std::fabs(dx) < 0.004f || std::fabs(dy) < 0.004f) && d < 0.9f &&
                          (std::fabs(dx) > 0.03f || std::fabs(dy) > 0.03f);
        return std::max(ring, hair ? 0.85f : 0.0f);
      });
  for (float side : {-1.0f, 1.0f}) {
    GameObject* bar = Node(scope, side < 0 ? "Left" : "Right", {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* r = Rect(bar);
    r->SetAnchors(side < 0 ? Vector2{0, 0} : Vector2{0.5f, 0},
                  side < 0 ? Vector2{0.5f, 1} : Vector2{1, 1});
    r->SetPivot({0.5f, 0.5f});
    r->SetOffsetMin(side < 0 ? Vector2{0, 0} : Vector2{539, 0});
    r->SetOffsetMax(side < 0 ? Vector2{-539, 0} : Vector2{0, 0});
    Fill(bar, Color::black);
  }
  scope->SetActive(false);
  hud->scope = scope;

  // Crosshair arms, and the hit marker's four ticks turned a quarter: each a light core on a
  // dark outline, so it reads on snow as on a dark wall.
  const Vector2 arms[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  for (int k = 0; k < 4; ++k) {
    const Vector2 size = k < 2 ? Vector2{4, 22} : Vector2{22, 4};
    GameObject* arm = Node(root, "Crosshair", {0.5f, 0.5f}, arms[k] * 20, size + Vector2{4, 4});
    hud->crosshair[static_cast<size_t>(k)] = Fill(arm, kOutline);
    Fill(Node(arm, "Core", {0.5f, 0.5f}, {0, 0}, size), Color{1, 1, 1, 0.9f});
  }
  GameObject* marker = Node(root, "HitMarker", {0.5f, 0.5f}, {0, 0}, {0, 0});
  for (int k = 0; k < 4; ++k) {
    const float a = (45.0f + 90.0f * k) * Mathf::Deg2Rad;
    GameObject* tick =
        Node(marker, "Tick", {0.5f, 0.5f}, Vector2{std::cos(a), std::sin(a)} * 24, {9, 22});
    tick->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 45 + 90.0f * k - 90));
    Fill(tick, kOutline);
    Fill(Node(tick, "Core", {0.5f, 0.5f}, {0, 0}, {5, 18}), Color{1, 0.25f, 0.2f, 1});
  }
  marker->SetActive(false);
  hud->hitMarker = marker;

  // The magazine and the weapon's name top right, on a plate, under the strip the game keeps
  // for its overlays and left of the pause button's corner.
  GameObject* ammo = Node(root, "AmmoPlate", {1, 1}, {-275, -187}, {270, 112});
  Fill(ammo, kPlate);
  hud->ammoText =
      Label(ammo, "Ammo", {1, 1}, {-131, -36}, {240, 64}, 56, engine::TextAnchor::MiddleRight);
  hud->weaponText =
      Label(ammo, "Weapon", {1, 1}, {-131, -86}, {240, 34}, 26, engine::TextAnchor::MiddleRight);
  hud->weaponText->color = kSand;
  for (engine::Text* t : {hud->ammoText.get(), hud->weaponText.get()}) {
    t->resizeTextForBestFit = true;  // a long magazine or name shrinks to stay on the plate
    t->resizeTextMaxSize = t->fontSize;
    t->resizeTextMinSize = t->fontSize * 2 / 3;
  }
  // The reload note and the use prompt under the crosshair, each on a plate shown with it.
  hud->noteText = Label(Plate(root, "NotePlate", {0, -110}, {300, 56}), "Note", {0.5f, 0.5f},
                        {0, 0}, {300, 56}, 34, engine::TextAnchor::MiddleCenter);
  hud->promptText = Label(Plate(root, "PromptPlate", {0, -175}, {200, 52}), "Prompt", {0.5f, 0.5f},
                          {0, 0}, {200, 52}, 32, engine::TextAnchor::MiddleCenter);
  return hud;
}

void PlayerHud::LateUpdate() {
  FPSPlayer* p = player.get();
  if (!p) return;
  const float now = engine::Time::timeSinceLevelLoad();
  FPSWeapon* w = p->CurrentWeapon();
  const bool scoped = w && w->scope && p->zoomed && !p->thirdPerson() && w->aimBlend > 0.9f;

  // The arms stand where the cone's edge falls on the screen.
  float gapPixels = 12;
  if (w && p->mainCamera) {
    const float half = std::tan(p->mainCamera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    gapPixels =
        std::tan(w->spread * 0.5f * Mathf::Deg2Rad) / half * engine::Screen::height() * 0.5f;
  }
  const float scale = transform()->lossyScale().x > 1e-6f ? transform()->lossyScale().x : 1;
  crosshairGap = Mathf::Clamp(gapPixels / scale, 8.0f, 220.0f) + 11;
  const Vector2 dirs[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  for (size_t k = 0; k < 4; ++k)
    if (engine::Image* arm = crosshair[k].get()) {
      Rect(arm->gameObject())->SetAnchoredPosition(dirs[k] * crosshairGap);
      arm->gameObject()->SetActive(!scoped && !p->dead && !(p->zoomed && !p->thirdPerson()));
    }
  hitMarkerShown = now < p->lastHitMarkTime + hitMarkerTime;
  if (hitMarker && hitMarker->activeSelf() != hitMarkerShown) hitMarker->SetActive(hitMarkerShown);
  if (scope && scope->activeSelf() != scoped) scope->SetActive(scoped);

  if (engine::Text* t = ammoText.get())
    t->text = w ? std::to_string(w->bulletsLeft) + " / " + std::to_string(w->bulletsPerClip) : "";
  if (engine::Text* t = weaponText.get()) t->text = w ? w->weaponName : "";
  if (engine::Text* t = noteText.get()) {
    t->text = !w ? "" : w->reloading ? "RELOADING" : (w->bulletsLeft == 0 ? "RELOAD" : "");
    t->color =
        w && w->bulletsLeft == 0 && !w->reloading ? Color{1, 0.4f, 0.3f, 1} : Color{1, 1, 1, 0.9f};
    ShowWithText(t);
  }
  if (engine::Text* t = promptText.get()) {
    t->text = p->useTarget ? "USE" : "";
    ShowWithText(t);
  }
  if (engine::Image* h = hurt.get()) {
    const float low =
        p->maximumHitPoints > 0 ? Mathf::Clamp01(1 - p->hitPoints / p->maximumHitPoints) : 0;
    hurtFlash = std::max(0.0f, hurtFlash - engine::Time::deltaTime() * kHurtFade);
    if (p->lastDamageTime != seenDamageTime_) {
      // A hit flashes by its share of the player's health, brighter as health runs out: a
      // firefight of grazes stays a tint, a heavy hit is plain.
      seenDamageTime_ = p->lastDamageTime;
      const float share = p->maximumHitPoints > 0
                              ? std::max(0.0f, seenHitPoints_ - p->hitPoints) / p->maximumHitPoints
                              : 1;
      const float pulse = Mathf::Clamp(0.06f + share * 6 + low * 0.15f, 0.0f, kHurtFlashMax);
      hurtFlash = Mathf::Clamp(hurtFlash + pulse * 0.5f, pulse, kHurtFlashMax);
    }
    seenHitPoints_ = p->hitPoints;
    h->color.a = Mathf::Clamp01(hurtFlash + (p->dead ? 0.6f : low * 0.35f));
  }
}

void PlayerHud::Reflect(engine::Reflector<PlayerHud>& r) {
  r.Field("player", &PlayerHud::player)
      .Field("crosshairGap", &PlayerHud::crosshairGap)
      .Field("hitMarkerShown", &PlayerHud::hitMarkerShown)
      .Field("hurtFlash", &PlayerHud::hurtFlash)
      .Field("ammoText", &PlayerHud::ammoText);
}

}  // namespace kits::fps
