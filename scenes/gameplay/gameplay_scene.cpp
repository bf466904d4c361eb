#include "scenes/gameplay/gameplay_scene.h"

#include "engine/core/gameobject.h"
#include "scenes/common/ui_builder.h"
#include "scenes/gameplay/mission_placeholder.h"
#include "scenes/menu/art/menu_art.h"
#include "scenes/menu/menu_style.h"

namespace outpost {

using engine::Color;
using ui::Place;

void BuildGamePlayScene() {
  const art::MenuArt& a = art::GetMenuArt();
  auto* placeholder = engine::GameObject::Create("Mission")->AddComponent<MissionPlaceholder>();
  engine::GameObject* canvas = ui::Canvas("Canvas");
  ui::Image(canvas, "Background", Place::Stretch(), Color::white)->sprite = a.background;
  ui::Image(canvas, "Shade", Place::Stretch(), Color{0, 0, 0, 0.35f});
  style::Caption(canvas, "Title", Place::At({0.5f, 0.5f}, {0, 230}, {1600, 130}), "MISSION SCENE",
                 110, art::kSand);
  placeholder->mission = style::Caption(
      canvas, "Mission", Place::At({0.5f, 0.5f}, {0, 90}, {1600, 90}), "", 60, art::kOrange);
  style::Caption(canvas, "Note", Place::At({0.5f, 0.5f}, {0, -10}, {1500, 70}),
                 "The battlefield is being prepared. Report back to base for now.", 36,
                 style::kText, engine::TextAnchor::MiddleCenter, false);
  engine::Button* home = style::Button(
      canvas, "Home", Place::At({0.5f, 0.5f}, {0, -200}, {480, 150}), "HOME", a.primary, 72);
  style::Bind(home, placeholder, "Home");
}

}  // namespace outpost
