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

RectTransform* Rect(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }

// A counter: the number as the first child, its caption under it.
GameObject* Counter(GameObject* parent, const std::string& name, Vector2 at, const char* caption,
                    const std::string& value, bool on) {
  engine::Image* box = ui::Image(parent, name, Place::At({0.5f, 1}, at, {200, 112}), kHudBack);
  box->raycastTarget = false;
  style::Caption(box->gameObject(), "Value", {{0, 0.35f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                 value, 52, art::kSandLight);
  style::Caption(box->gameObject(), "Caption", {{0, 0}, {1, 0.38f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                 caption, 24, art::kOrange);
  box->gameObject()->SetActive(on);
  return box->gameObject();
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
  Vector2 anchor, position, size;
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
      spots[own] = {r->anchorMin(), r->anchoredPosition(), r->sizeDelta()};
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
  Vector2 anchor;       // else: the screen corner it keeps to, as the kit's controls do
  Vector2 at;           // its centre from that corner
  Vector2 size;
  const char* caption;
};
constexpr OwnControl kOwnControls[] = {
    {"GrenadeButton", "Grenade", {1, 0}, {-130, 680}, {140, 140}, nullptr},
    {"HealButton", "Heal", {0, 1}, {240, -260}, {140, 140}, nullptr},
    {"CrouchButton", "Crouch", {1, 0}, {-300, 520}, {150, 140}, "CROUCH"},
    {"A_Fire", nullptr, {0, 1}, {580, -450}, {220, 90}, "AUTO FIRE"},
};

void OwnControls(MissionUi& ui, const Spots& spots) {
  const art::MenuArt& a = art::GetMenuArt();
  Gameplay* g = ui.mission;
  for (const OwnControl& m : kOwnControls) {
    Place place = Place::At(m.anchor, m.at, m.size);
    if (auto it = m.kitSpot ? spots.find(m.kitSpot) : spots.end(); it != spots.end()) {
      const float side = std::max(it->second.size.x, 120.0f);
      place = Place::At(it->second.anchor, it->second.position,
                        {std::max(side, m.size.x * side / m.size.y), side});
    }
    engine::Image* face = ui::Image(ui.controls, m.name, place, Color::white);
    face->sprite = a.steel;
    GameObject* go = face->gameObject();
    const std::string name = m.name;
    engine::Text* label = nullptr;
    if (name == "GrenadeButton" || name == "HealButton") {
      const bool grenade = name == "GrenadeButton";
      style::Picture(go, "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 12}, {96, 96}},
                     grenade ? a.grenade : a.medkit);
      label = style::Caption(go, "Count", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {0, 44}}, "0", 34,
                             art::kGold);
      (grenade ? g->G_Text : g->H_Text) = label;
    } else {
      label = style::Caption(go, "Text", Place::Stretch(), m.caption, 28, style::kText);
    }
    if (name == "A_Fire") {
      auto* toggle = go->AddComponent<engine::Toggle>();
      toggle->targetGraphic = face;
      toggle->graphic =
          ui::Image(go, "On", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10}}, art::kOrange);
      toggle->graphic->raycastTarget = false;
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

}  // namespace

std::vector<MouseDragBehaviour*> BuildEditorCopies(MissionUi& ui, GameObject* parent) {
  std::vector<MouseDragBehaviour*> out;
  for (GameObject* m : ui.movables) {
    RectTransform* r = Rect(m);
    auto* look = m->GetComponentInChildren<engine::Image>(true);
    engine::Image* img = ui::Image(parent, m->name, Place{}, look ? look->color : Color::white);
    if (look) img->sprite = look->sprite;
    RectTransform* c = Rect(img->gameObject());
    c->SetAnchors(r->anchorMin(), r->anchorMax());
    c->SetPivot(r->pivot());
    c->SetSizeDelta(r->sizeDelta());
    c->SetAnchoredPosition(r->anchoredPosition());
    // The icon and the caption, where the control has them.
    for (auto* part : m->GetComponentsInChildren<engine::Image>(true))
      if (part->gameObject()->name == "Icon") {
        RectTransform* from = Rect(part->gameObject());
        engine::Image* icon = style::Picture(img->gameObject(), "Icon", Place{}, part->sprite);
        RectTransform* to = Rect(icon->gameObject());
        to->SetAnchors(from->anchorMin(), from->anchorMax());
        to->SetPivot(from->pivot());
        to->SetSizeDelta(from->sizeDelta());
        to->SetAnchoredPosition(from->anchoredPosition());
      }
    engine::Text* tex = nullptr;
    if (auto* caption = m->GetComponentInChildren<engine::Text>(true)) {
      RectTransform* from = Rect(caption->gameObject());
      tex = style::Caption(img->gameObject(), "Text",
                           {from->anchorMin(), from->anchorMax(), from->pivot(),
                            from->anchoredPosition(), from->sizeDelta()},
                           caption->text, caption->fontSize, caption->color);
      tex->wrap = caption->wrap;
      tex->fontStyle = caption->fontStyle;
    }
    auto* drag = img->gameObject()->AddComponent<MouseDragBehaviour>();
    drag->clampNo = kControlCeiling;
    drag->img = img;
    drag->tex = tex;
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
      ui::Image(hud, "Health", {{0, 1}, {0, 1}, {0, 1}, {30, -110}, {480, 84}}, kHudBack);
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

  // Counters along the top, under the top banners.
  g->Player_T = Counter(hud, "Player_T", {-110, -160}, "KILLS", "0", true);
  g->Target_T =
      Counter(hud, "Target_T", {110, -160}, "TARGET", std::to_string(g->TotalEnemy), true);
  g->Enemy_T = Counter(hud, "Enemy_T", {330, -160}, "LOSSES", "0", false);
  g->Level_T = Counter(hud, "Level_T", {-330, -160}, "LEVEL", "1", false);
  GameObject* allies = Counter(hud, "Allies", {550, -160}, "ALLIES", "0", false);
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

  // Between the top-right banner and the kit's controls below it.
  style::Bind(style::Button(hud, "PauseButton", Place::At({1, 1}, {-85, -122}, {110, 84}), "II",
                            a.steel, 48),
              g, "Pause");
}

}  // namespace outpost
