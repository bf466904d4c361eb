// The mission's HUD: health bar, counters, level label, allies, pause, crosshair, and the
// movable controls (grenade, health kit, crouch, auto-fire) that the layout editor copies.
#include <string>

#include "engine/ui/image.h"
#include "game/frontend/control_layout_editor.h"
#include "game/frontend/mouse_drag_behaviour.h"
#include "game/mission/gameplay.h"
#include "game/mission/mission_hud.h"
#include "scenes/gameplay/mission_ui.h"
#include "scenes/menu/menu_style.h"

namespace outpost {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui::Place;

namespace {

constexpr Color kHudBack{0.05f, 0.06f, 0.05f, 0.55f};
// Movable controls stay below the counters along the top.
constexpr float kControlCeiling = 820;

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

struct Movable {
  const char* name;
  Vector2 at;
  Vector2 size;
  const char* caption;
};
constexpr Movable kMovables[] = {
    {"GrenadeButton", {790, -110}, {150, 150}, nullptr},
    {"HealButton", {610, -110}, {150, 150}, nullptr},
    {"CrouchButton", {520, -400}, {190, 150}, "CROUCH"},
    {"A_Fire", {760, 100}, {250, 96}, "AUTO FIRE"},
};

}  // namespace

std::vector<MouseDragBehaviour*> BuildMovableControls(MissionUi& ui, GameObject* parent,
                                                      bool editable) {
  const art::MenuArt& a = art::GetMenuArt();
  Gameplay* g = ui.mission;
  std::vector<MouseDragBehaviour*> out;
  for (const Movable& m : kMovables) {
    engine::Image* face =
        ui::Image(parent, m.name, Place::At({0.5f, 0.5f}, m.at, m.size), Color::white);
    face->sprite = a.steel;
    GameObject* go = face->gameObject();
    engine::Text* label = nullptr;
    const std::string name = m.name;
    if (name == "GrenadeButton" || name == "HealButton") {
      const bool grenade = name == "GrenadeButton";
      style::Picture(go, "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 12}, {96, 96}},
                     grenade ? a.grenade : a.medkit);
      label = style::Caption(go, "Count", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {0, 44}}, "0", 34,
                             art::kGold);
      if (!editable) (grenade ? g->G_Text : g->H_Text) = label;
    } else {
      label = style::Caption(go, "Text", Place::Stretch(), m.caption, 32, style::kText);
    }
    if (!editable) {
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
        else if (ui.playerActions)
          button->onClick.AddCall(ui.playerActions, name == "HealButton" ? "Heal" : "ThrowGrenade");
      }
      // In play a drag on the control must not move it.
      ui::Image(go, "Grip", Place::Stretch(), Color{1, 1, 1, 0})
          ->gameObject()
          ->AddComponent<DragStop>();
    }
    auto* drag = go->AddComponent<MouseDragBehaviour>();
    drag->clampNo = kControlCeiling;
    drag->img = face;
    drag->tex = label;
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
      ui::Image(hud, "Health", {{0, 1}, {0, 1}, {0, 1}, {40, -40}, {480, 84}}, kHudBack);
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

  // Counters along the top.
  g->Player_T = Counter(hud, "Player_T", {-110, -70}, "KILLS", "0", true);
  g->Target_T = Counter(hud, "Target_T", {110, -70}, "TARGET", std::to_string(g->TotalEnemy), true);
  g->Enemy_T = Counter(hud, "Enemy_T", {330, -70}, "LOSSES", "0", false);
  g->Level_T = Counter(hud, "Level_T", {-330, -70}, "LEVEL", "1", false);
  GameObject* allies = Counter(hud, "Allies", {550, -70}, "ALLIES", "0", false);
  g->PlayerKilledText =
      allies->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
  ui.hud->allies = allies;

  style::Bind(style::Button(hud, "PauseButton", {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {130, 110}},
                            "II", a.steel, 54),
              g, "Pause");

  // The crosshair, and the room the damage indicator will draw round it.
  GameObject* cross = ui::Panel(hud, "Crosshair", Place::At({0.5f, 0.5f}, {0, 0}, {64, 64}));
  for (int k = 0; k < 4; ++k) {
    const Vector2 at = k == 0   ? Vector2{0, 20}
                       : k == 1 ? Vector2{0, -20}
                       : k == 2 ? Vector2{20, 0}
                                : Vector2{-20, 0};
    const Vector2 size = k < 2 ? Vector2{4, 18} : Vector2{18, 4};
    ui::Image(cross, "Tick" + std::to_string(k), Place::At({0.5f, 0.5f}, at, size),
              Color{1, 1, 1, 0.85f})
        ->raycastTarget = false;
  }
  ui::Panel(hud, "DamageIndicator", Place::At({0.5f, 0.5f}, {0, 0}, {420, 420}));
  // Room for the touch stick (bottom left) and the fire button (bottom right).
  ui::Panel(hud, "TouchControls", Place::Stretch());

  ui.controls = ui::Panel(hud, "Controls", Place::Stretch());
  BuildMovableControls(ui, ui.controls, false);
  ui.hud->controls = ui.controls;
}

}  // namespace outpost
