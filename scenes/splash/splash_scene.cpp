/*
 * Lays out the splash screen: backdrop, emblem, titles and a loading bar, with LoadGame on an
 * object of its own. The bar is driven by time, not by loading progress: ProgressFill gets the
 * fill image and the same duration constant that LoadGame publishes.
 */
#include "scenes/splash/splash_scene.h"

#include "engine/core/gameobject.h"
#include "game/frontend/load_game.h"
#include "scenes/common/progress_fill.h"
#include "scenes/common/ui_builder.h"
#include "scenes/menu/art/menu_art.h"
#include "scenes/menu/menu_style.h"

namespace outpost {

using engine::Color;
using ui::Place;

void BuildSplashScene() {
  const art::MenuArt& a = art::GetMenuArt();
  engine::GameObject::Create("Splash")->AddComponent<LoadGame>();

  engine::GameObject* canvas = ui::Canvas("Canvas");
  ui::Image(canvas, "Background", Place::Stretch(), Color::white)->sprite = a.background;
  // Black at a quarter opacity dims the backdrop behind the titles.
  ui::Image(canvas, "Shade", Place::Stretch(), Color{0, 0, 0, 0.25f});
  style::Picture(canvas, "Emblem", Place::At({0.5f, 0.5f}, {0, 250}, {260, 260}), a.emblem);
  style::Caption(canvas, "Title", Place::At({0.5f, 0.5f}, {0, 40}, {1600, 220}), "OUTPOST", 200,
                 art::kSand);
  style::Caption(canvas, "Subtitle", Place::At({0.5f, 0.5f}, {0, -90}, {1400, 70}),
                 "FRONTLINE  OPERATIONS", 52, art::kOrange);
  engine::Image* track = ui::Image(canvas, "Track", Place::At({0.5f, 0.5f}, {0, -260}, {900, 22}),
                                   Color{0, 0, 0, 0.6f});
  // A child stretched over the track, so resizing the track resizes the fill with it.
  engine::Image* fill = ui::Image(track->gameObject(), "Fill", Place::Stretch(), art::kOrange);
  // The fill amount counts only for a Filled image; starting at 0 keeps the bar empty at first.
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  auto* bar = canvas->AddComponent<ProgressFill>();
  bar->target = fill;
  // Taken from LoadGame so that a change to the splash time changes the bar too.
  bar->duration = LoadGame::kSplashSeconds;
  style::Caption(canvas, "Loading", Place::At({0.5f, 0.5f}, {0, -310}, {900, 50}),
                 "PREPARING THE FRONT...", 30, style::kText, engine::TextAnchor::MiddleCenter,
                 false);
}

}  // namespace outpost
