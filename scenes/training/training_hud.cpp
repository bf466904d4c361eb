#include "scenes/training/training_hud.h"

#include "kits/fps/player_rig.h"
#include "scenes/common/ui_builder.h"
#include "scenes/training/training_mission.h"

namespace outpost::training {

using engine::Color;
using engine::GameObject;
using ui::Place;

namespace {
constexpr Color kPanel{0.08f, 0.09f, 0.07f, 0.55f};
constexpr Color kSand{0.98f, 0.92f, 0.75f, 1};
constexpr Color kOrange{0.95f, 0.62f, 0.15f, 1};
}  // namespace

TrainingHud TrainingHud::Build(TrainingMission& mission) {
  TrainingHud hud;
  // The touch controls under the HUD, the pause page over everything but the fade.
  GameObject* touchCanvas = kits::fps::MakeScreenCanvas("TouchCanvas", 8);
  hud.touch = kits::TouchLayout::Build(touchCanvas);
  mission.stick = hud.touch.joystick;
  mission.toggle = hud.touch.Button("Fire2");

  GameObject* canvas = ui::Canvas("Canvas", 10);
  hud.canvas = canvas;
  GameObject* bar =
      ui::Image(canvas, "Health", {{0, 1}, {0, 1}, {0, 1}, {40, -40}, {460, 64}}, kPanel)
          ->gameObject();
  ui::Label(bar, "Cross", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {50, 50}}, "+", 52,
            Color{0.9f, 0.2f, 0.15f, 1});
  engine::Slider* slider = ui::Slider(
      bar, "HealthSlider", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {70, 0}, {370, 36}}, 0, 500, 500);
  slider->interactable = false;
  mission.healthSlider = slider;
  if (auto* fill = slider->fillRect ? slider->fillRect->gameObject()->GetComponent<engine::Image>()
                                    : nullptr) {
    fill->color = Color::green;
    mission.healthFill = fill;
  }
  GameObject* stock =
      ui::Image(canvas, "Stock", {{0, 1}, {0, 1}, {0, 1}, {40, -116}, {460, 52}}, kPanel)
          ->gameObject();
  ui::Label(stock, "KitsLabel", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {140, 44}}, "KITS", 30,
            kSand, engine::TextAnchor::MiddleLeft);
  mission.healText = ui::Label(stock, "Kits", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {110, 0}, {80, 44}},
                               "9", 34, kOrange, engine::TextAnchor::MiddleLeft);
  ui::Label(stock, "GrenadesLabel", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {210, 0}, {180, 44}},
            "GRENADES", 30, kSand, engine::TextAnchor::MiddleLeft);
  mission.grenadeText =
      ui::Label(stock, "Grenades", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {390, 0}, {60, 44}}, "9", 34,
                kOrange, engine::TextAnchor::MiddleLeft);
  GameObject* top =
      ui::Image(canvas, "Tally", Place::At({0.5f, 1}, {0, -48}, {760, 60}), kPanel)->gameObject();
  mission.tallyText = ui::Label(top, "Text", Place::Stretch(), "", 32, kSand);
  ui::Label(canvas, "Title", Place::At({0.5f, 1}, {0, -104}, {600, 40}), "TRAINING", 28, kOrange);

  GameObject* pause =
      ui::Image(canvas, "PausePannel", Place::Stretch(), Color{0, 0, 0, 0.6f})->gameObject();
  ui::Label(pause, "Title", Place::At({0.5f, 0.5f}, {0, 160}, {900, 120}), "PAUSED", 96, kSand);
  engine::Button* resume = ui::Button(pause, "Resume", Place::At({0.5f, 0.5f}, {0, 0}, {460, 120}),
                                      "RESUME", kOrange, 52);
  resume->onClick.AddCall(&mission, "Resume");
  engine::Button* home = ui::Button(pause, "Home", Place::At({0.5f, 0.5f}, {0, -160}, {460, 110}),
                                    "MENU", Color{0.3f, 0.33f, 0.25f, 1}, 46);
  home->onClick.AddCall(&mission, "Home");
  mission.pausePanel = pause;
  return hud;
}

}  // namespace outpost::training
