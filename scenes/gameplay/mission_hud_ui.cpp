// The mission's HUD: health bar, counters, level label, allies, pause, the touch controls of
// the player's kit and the mission's own buttons (grenade, health kit, crouch, auto-fire), all
// movable in the layout editor, and the damage indicator round the crosshair.
#include <algorithm>
#include <map>
#include <string>

#include "engine/ui/image.h"
#include "game/frontend/control_layout_editor.h"
#include "game/frontend/mouse_drag_behaviour.h"
#include "game/mission/gameplay.h"
#include "game/mission/mission_hud.h"
#include "kits/damage_hud/damage_indicator.h"
#include "kits/touch/touch_layout.h"
#include "scenes/gameplay/mission_ui.h"
#include "scenes/menu/menu_style.h"

namespace outpost {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using ui::Place;

namespace {

constexpr Color kHudBack{0.05f, 0.06f, 0.05f, 0.55f};
// Movable controls stay below the counters along the top.
constexpr float kControlCeiling = 940;
// Canvas units from the top kept for the ad banners of the top corners (100 units at 4:3, 75
// on wider screens): the health bar, the counters and the pause button sit under it.
constexpr float kBannerLine = 124;

RectTransform* Rect(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }

// A counter: the number as the first child, its caption under it. MissionHud sets it in a row
// with the other counters that are on.
GameObject* Counter(GameObject* parent, const std::string& name, const char* caption,
                    const std::string& value, bool on) {
  engine::Image* box =
      ui::Image(parent, name, Place::At({0.5f, 1}, {0, -kBannerLine - 48}, {170, 96}), kHudBack);
  box->raycastTarget = false;
  style::Caption(box->gameObject(), "Value", {{0, 0.36f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                 value, 48, art::kSandLight);
  style::Caption(box->gameObject(), "Caption", {{0, 0}, {1, 0.38f}, {0.5f, 0.5f}, {0, 4}, {0, 0}},
                 caption, 22, art::kOrange);
  box->gameObject()->SetActive(on);
  return box->gameObject();
}

// A round HUD button in the touch controls' look: a dark disc with a light rim.
engine::Image* Disc(GameObject* parent, const std::string& name, const Place& place) {
  engine::Image* face = ui::Image(parent, name, place, Color::white);
  face->sprite = kits::TouchLayout::DiscSprite();
  return face;
}

// A caption on a disc, one or two lines, sized to fit it unless a size is given.
engine::Text* DiscCaption(GameObject* disc, const std::string& text, float diameter,
                          int fontSize = 0) {
  size_t longest = 0;
  for (size_t from = 0; from <= text.size();) {
    const size_t end = std::min(text.find('\n', from), text.size());
    longest = std::max(longest, end - from);
    from = end + 1;
  }
  if (fontSize <= 0) fontSize = kits::TouchLayout::CaptionSize(std::string(longest, 'M'), diameter);
  engine::Text* t =
      style::Caption(disc, "Text", Place::Stretch(), text, fontSize, Color{1, 1, 1, 0.95f});
  t->wrap = false;
  t->lineSpacing = 0.9f;
  return t;
}

MouseDragBehaviour* Movable(MissionUi& ui, GameObject* g, engine::Image* img, engine::Text* tex) {
  auto* drag = g->AddComponent<MouseDragBehaviour>();
  drag->clampNo = kControlCeiling;
  drag->img = img;
  drag->tex = tex;
  ui.movables.push_back(g);
  return drag;
}

// A kit control becomes the face of a movable control of its name: the place (wrapper) carries
// the MouseDragBehaviour, the face stops drags, so in play a finger sliding on it moves nothing.
void WrapMovable(MissionUi& ui, GameObject* control) {
  if (!control) return;
  RectTransform* c = Rect(control);
  GameObject* place = GameObject::CreateWith<RectTransform>(control->name, c->parent());
  place->layer = control->layer;
  RectTransform* p = Rect(place);
  p->SetAnchors(c->anchorMin(), c->anchorMax());
  p->SetPivot(c->pivot());
  p->SetSizeDelta(c->sizeDelta());
  p->SetAnchoredPosition(c->anchoredPosition());
  p->SetSiblingIndex(c->GetSiblingIndex());
  control->name = "Face";
  c->SetParent(p, false);
  c->SetAnchors({0, 0}, {1, 1});
  c->SetPivot({0.5f, 0.5f});
  c->SetSizeDelta({0, 0});
  c->SetAnchoredPosition({0, 0});
  control->AddComponent<DragStop>();
  Movable(ui, place, control->GetComponent<engine::Image>(),
          control->GetComponentInChildren<engine::Text>(true));
}

// Where the kit's layout put a button, to set the mission's own in its place.
struct Spot {
  Vector2 anchor, position;
  float size;
};
using Spots = std::map<std::string, Spot>;

// The kit's touch controls; its pause, heal, grenade and crouch buttons give way to the
// mission's own, which show the counts and answer the mouse too, in the same places.
Spots TouchControls(MissionUi& ui) {
  kits::TouchLayout layout = kits::TouchLayout::Build(ui.controls);
  Spots spots;
  for (const char* own : {"Pause", "Heal", "Grenade", "Crouch"})
    if (kits::TouchButton* b = layout.Button(own)) {
      RectTransform* r = Rect(b->gameObject());
      spots[own] = {r->anchorMin(), r->anchoredPosition(), r->sizeDelta().x};
      engine::Destroy(b->gameObject());
      layout.buttons.erase(b->buttonName);
    }
  ui.mission->J1 = layout.joystick;
  ui.mission->b1 = layout.Button("Fire2");  // aim, a toggle
  for (const auto& [name, button] : layout.buttons) WrapMovable(ui, button->gameObject());
  if (layout.joystick) WrapMovable(ui, layout.joystick->gameObject());
  return spots;
}

struct OwnControl {
  const char* name;
  const char* kitSpot;  // the kit's button whose place it takes (when the kit has one)
  Spot fallback;        // else (or without it): the corner it keeps to, its centre, its size
  const char* caption;
};
// Auto-fire joins the row of use, heal and order top left.
const OwnControl kOwnControls[] = {
    {"GrenadeButton", "Grenade", {{1, 0}, {-85, 440}, 130}, nullptr},
    {"HealButton", "Heal", {{0, 1}, {235, -305}, 115}, nullptr},
    {"CrouchButton", "Crouch", {{1, 0}, {-85, 95}, 130}, "CROUCH"},
    {"A_Fire", nullptr, {{0, 1}, {525, -305}, 115}, "AUTO\nFIRE"},
};

// The count of a grenade or kit button, gold on a small dark disc at its lower right.
engine::Text* CountBadge(GameObject* disc) {
  const Place at{{0.86f, 0.14f}, {0.86f, 0.14f}, {0.5f, 0.5f}, {0, 0}, {58, 58}};
  Disc(disc, "Badge", at)->raycastTarget = false;
  engine::Text* count = style::Caption(disc, "Count", at, "0", 28, art::kGold);
  count->wrap = false;
  count->resizeTextForBestFit = true;  // two or three figures shrink to stay on the badge
  count->resizeTextMinSize = 16;
  count->resizeTextMaxSize = 28;
  return count;
}

void OwnControls(MissionUi& ui, const Spots& spots) {
  const art::MenuArt& a = art::GetMenuArt();
  Gameplay* g = ui.mission;
  for (const OwnControl& m : kOwnControls) {
    Spot spot = m.fallback;
    if (auto it = m.kitSpot ? spots.find(m.kitSpot) : spots.end(); it != spots.end())
      spot = it->second;
    engine::Image* face =
        Disc(ui.controls, m.name, Place::At(spot.anchor, spot.position, {spot.size, spot.size}));
    GameObject* go = face->gameObject();
    const std::string name = m.name;
    engine::Text* label = nullptr;
    if (name == "GrenadeButton" || name == "HealButton") {
      const bool grenade = name == "GrenadeButton";
      const float icon = spot.size * 0.62f;
      style::Picture(go, "Icon",
                     Place::At({0.5f, 0.5f}, {-spot.size * 0.04f, spot.size * 0.04f}, {icon, icon}),
                     grenade ? a.grenade : a.medkit);
      (grenade ? g->G_Text : g->H_Text) = CountBadge(go);
    } else {
      label = DiscCaption(go, m.caption, spot.size);
    }
    if (name == "A_Fire") {
      auto* toggle = go->AddComponent<engine::Toggle>();
      toggle->targetGraphic = face;
      // On: an orange ring round the disc.
      engine::Image* on = ui::Image(go, "On", Place::Stretch(), art::kOrange);
      on->sprite = kits::TouchLayout::RingSprite();
      on->raycastTarget = false;
      on->transform()->SetSiblingIndex(0);  // under the caption
      toggle->graphic = on;
      toggle->SetIsOn(false, false);
      toggle->onValueChanged.AddDynamicCall(g, "Auto_fire");
      g->A_Fire = toggle;
    } else {
      auto* button = go->AddComponent<engine::Button>();
      button->targetGraphic = face;
      if (name == "CrouchButton")
        style::Bind(button, g, "CrouchButton");
      else if (engine::Component* target = name == "HealButton" ? ui.healer : ui.thrower)
        button->onClick.AddCall(target, name == "HealButton" ? "Heal" : "Throw");
    }
    // In play a drag on the control must not move it.
    ui::Image(go, "Grip", Place::Stretch(), Color{1, 1, 1, 0})
        ->gameObject()
        ->AddComponent<DragStop>();
    Movable(ui, go, face, label);
  }
}

// [SECTION] The layout editor's copies

void CopyPlace(const RectTransform* from, RectTransform* to) {
  to->SetAnchors(from->anchorMin(), from->anchorMax());
  to->SetPivot(from->pivot());
  to->SetSizeDelta(from->sizeDelta());
  to->SetAnchoredPosition(from->anchoredPosition());
  to->SetLocalRotation(from->localRotation());
  to->SetLocalScale(from->localScale());
}

// What from draws (its images and texts, and those of its children), built again under to with
// nothing that acts. Only the images of from itself and of its faces take pointer events.
void CopyLooks(GameObject* from, GameObject* to) {
  if (auto* img = from->GetComponent<engine::Image>()) {
    auto* copy = to->AddComponent<engine::Image>();
    copy->sprite = img->sprite;
    copy->color = img->color;
    copy->preserveAspect = img->preserveAspect;
    copy->raycastTarget = img->raycastTarget;
    copy->SetAlphaMultiplier(img->alphaMultiplier());
  }
  if (auto* text = from->GetComponent<engine::Text>()) {
    auto* t = to->AddComponent<engine::Text>();
    t->text = text->text;
    t->fontSize = text->fontSize;
    t->fontStyle = text->fontStyle;
    t->alignment = text->alignment;
    t->color = text->color;
    t->wrap = text->wrap;
    t->lineSpacing = text->lineSpacing;
    t->raycastTarget = false;
  }
  for (int k = 0; k < from->transform()->childCount(); ++k) {
    GameObject* c = from->transform()->GetChild(k)->gameObject();
    // Not the grip, nor a count: the copies are made before the mission fills the counts in.
    if (c->name == "Grip" || c->name == "Badge" || c->name == "Count") continue;
    GameObject* copy = GameObject::CreateWith<RectTransform>(c->name, to->transform());
    copy->layer = to->layer;
    CopyPlace(Rect(c), Rect(copy));
    CopyLooks(c, copy);
    copy->SetActive(c->activeSelf());
  }
}

}  // namespace

std::vector<MouseDragBehaviour*> BuildEditorCopies(MissionUi& ui, GameObject* parent) {
  std::vector<MouseDragBehaviour*> out;
  for (GameObject* m : ui.movables) {
    GameObject* copy = GameObject::CreateWith<RectTransform>(m->name, parent->transform());
    copy->layer = parent->layer;
    CopyPlace(Rect(m), Rect(copy));
    CopyLooks(m, copy);
    auto* drag = copy->AddComponent<MouseDragBehaviour>();
    drag->clampNo = kControlCeiling;
    // Tinted while dragged: the disc (not the stick's clear touch area) and the caption.
    for (auto* img : copy->GetComponentsInChildren<engine::Image>(true))
      if (img->sprite) {
        drag->img = img;
        break;
      }
    for (auto* text : copy->GetComponentsInChildren<engine::Text>(true))
      if (text->gameObject()->name == "Text") {
        drag->tex = text;
        break;
      }
    out.push_back(drag);
  }
  return out;
}

void BuildMissionHud(MissionUi& ui) {
  const art::MenuArt& a = art::GetMenuArt();
  Gameplay* g = ui.mission;
  GameObject* hud = ui::Panel(ui.canvas, "HUD", Place::Stretch());

  // Health: the bar and its fill, which the player tints.
  engine::Image* back =
      ui::Image(hud, "Health", {{0, 1}, {0, 1}, {0, 1}, {30, -kBannerLine}, {480, 84}}, kHudBack);
  back->raycastTarget = false;
  style::Picture(back->gameObject(), "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {64, 64}},
                 a.medkit);
  engine::Slider* bar = style::Slider(back->gameObject(), "HealthSlider",
                                      {{0, 0}, {1, 1}, {0, 0.5f}, {84, 0}, {-104, -20}}, 1);
  bar->interactable = false;
  if (bar->handleRect) bar->handleRect->gameObject()->SetActive(false);
  g->HealthSlider = bar;
  if (bar->fillRect) {
    g->H_S = bar->fillRect->gameObject()->GetComponent<engine::Image>();
    g->H_S->color = Color::green;
  }

  // Counters along the top, under the banners; MissionHud sets the ones that are on in a row.
  g->Player_T = Counter(hud, "Player_T", "KILLS", "0", true);
  g->Target_T = Counter(hud, "Target_T", "TARGET", std::to_string(g->TotalEnemy), true);
  g->Enemy_T = Counter(hud, "Enemy_T", "LOSSES", "0", false);
  g->Level_T = Counter(hud, "Level_T", "LEVEL", "1", false);
  GameObject* allies = Counter(hud, "Allies", "ALLIES", "0", false);
  g->PlayerKilledText =
      allies->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
  ui.hud->allies = allies;

  // The damage indicator round the crosshair (the player's kit draws the crosshair).
  GameObject* damage =
      ui::Panel(hud, "DamageIndicator", Place::At({0.5f, 0.5f}, {0, 0}, {420, 420}));
  damage->AddComponent<kits::DamageIndicator>()->Build();

  ui.controls = ui::Panel(hud, "Controls", Place::Stretch());
  OwnControls(ui, TouchControls(ui));
  ui.hud->controls = ui.controls;

  // Where the kit keeps its pause button: top right, under the banner.
  engine::Image* pause = Disc(hud, "PauseButton", Place::At({1, 1}, {-75, -185}, {100, 100}));
  DiscCaption(pause->gameObject(), "II", 100, 40);
  auto* button = pause->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = pause;
  style::Bind(button, g, "Pause");
  ui.hud->pauseButton = pause->gameObject();
}

}  // namespace outpost
