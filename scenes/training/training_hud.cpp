#include "scenes/training/training_hud.h"

#include "kits/fps/player_rig.h"
#include "scenes/common/ui_builder.h"
#include "scenes/menu/menu_style.h"
#include "scenes/training/training_mission.h"

namespace outpost::training {

using engine::Color;
using engine::GameObject;
using ui::Place;

namespace {
constexpr Color kPanel{0.08f, 0.09f, 0.07f, 0.55f};
constexpr Color kSand{0.98f, 0.92f, 0.75f, 1};
constexpr Color kOrange{0.95f, 0.62f, 0.15f, 1};
// Canvas units from the top kept for the ad banners of the top corners.
constexpr float kBannerLine = 124;

// The kit's heal and grenade buttons show the pictures of the shop's stock for their words.
void Pictures(const kits::TouchLayout& touch) {
  const art::MenuArt& a = art::GetMenuArt();
  for (const auto& [name, icon] : {std::pair{"Heal", a.medkit}, {"Grenade", a.grenade}})
    if (kits::TouchButton* b = touch.Button(name)) {
      if (engine::Transform* words = b->transform()->Find("Text"))
        words->gameObject()->SetActive(false);
      const float side = static_cast<engine::RectTransform*>(b->transform())->sizeDelta().x;
      style::Picture(b->gameObject(), "Icon",
                     Place::At({0.5f, 0.5f}, {0, 0}, {side * 0.62f, side * 0.62f}), icon);
    }
}
}  // namespace

TrainingHud TrainingHud::Build(TrainingMission& mission) {
  TrainingHud hud;
  // The touch controls under the HUD, the pause page over everything but the fade.
  GameObject* touchCanvas = kits::fps::MakeScreenCanvas("TouchCanvas", 8);
  hud.touch = kits::TouchLayout::Build(touchCanvas);
  mission.stick = hud.touch.joystick;
  mission.toggle = hud.touch.Button("Fire2");

  Pictures(hud.touch);

  // Health and the stock top left, the tally top centre: all under the banners of the top
  // corners that the menu leaves up.
  GameObject* canvas = ui::Canvas("Canvas", 10);
  hud.canvas = canvas;
  GameObject* bar =
      ui::Image(canvas, "Health", {{0, 1}, {0, 1}, {0, 1}, {30, -kBannerLine}, {460, 58}}, kPanel)
          ->gameObject();
  ui::Label(bar, "Cross", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {50, 50}}, "+", 52,
            Color{0.9f, 0.2f, 0.15f, 1});
  engine::Slider* slider = ui::Slider(
      bar, "HealthSlider", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {70, 0}, {370, 34}}, 0, 500, 500);
  slider->interactable = false;
  if (slider->handleRect) slider->handleRect->gameObject()->SetActive(false);
  mission.healthSlider = slider;
  if (auto* fill = slider->fillRect ? slider->fillRect->gameObject()->GetComponent<engine::Image>()
                                    : nullptr) {
    fill->color = Color::green;
    mission.healthFill = fill;
  }
  GameObject* stock =
      ui::Image(canvas, "Stock", {{0, 1}, {0, 1}, {0, 1}, {30, -kBannerLine - 64}, {460, 46}},
                kPanel)
          ->gameObject();
  ui::Label(stock, "KitsLabel", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {140, 40}}, "KITS", 28,
            kSand, engine::TextAnchor::MiddleLeft);
  mission.healText = ui::Label(stock, "Kits", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {110, 0}, {80, 40}},
                               "9", 32, kOrange, engine::TextAnchor::MiddleLeft);
  ui::Label(stock, "GrenadesLabel", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {210, 0}, {180, 40}},
            "GRENADES", 28, kSand, engine::TextAnchor::MiddleLeft);
  mission.grenadeText =
      ui::Label(stock, "Grenades", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {390, 0}, {60, 40}}, "9", 32,
                kOrange, engine::TextAnchor::MiddleLeft);
  GameObject* top =
      ui::Image(canvas, "Tally", Place::At({0.5f, 1}, {0, -kBannerLine - 30}, {760, 60}), kPanel)
          ->gameObject();
  mission.tallyText = ui::Label(top, "Text", Place::Stretch(), "", 32, kSand);
  ui::Label(canvas, "Title", Place::At({0.5f, 1}, {0, -kBannerLine - 82}, {600, 40}), "TRAINING",
            28, kOrange);

  // The pause page in the menu's look: a dimmed view, a dialog box, its two buttons.
  const art::MenuArt& a = art::GetMenuArt();
  GameObject* pause = style::Page(canvas, "PausePannel", true);
  style::Dialog(pause, {760, 600});
  style::Caption(pause, "Title", Place::At({0.5f, 0.5f}, {0, 190}, {700, 110}), "PAUSED", 80,
                 art::kOliveDark);
  style::Bind(style::Button(pause, "Resume", Place::At({0.5f, 0.5f}, {0, 30}, {520, 120}), "RESUME",
                            a.primary, 54),
              &mission, "Resume");
  style::Bind(style::Button(pause, "Home", Place::At({0.5f, 0.5f}, {0, -130}, {520, 110}), "MENU",
                            a.steel, 46),
              &mission, "Home");
  mission.pausePanel = pause;
  return hud;
}

}  // namespace outpost::training
