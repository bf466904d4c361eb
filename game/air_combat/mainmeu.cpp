/*
 * Draws the logo above a column of buttons on each GUI pass, and loads the scene of the button
 * pressed.
 */
#include "game/air_combat/mainmeu.h"

#include "engine/core/screen.h"
#include "engine/scene/scene_manager.h"

namespace outpost::SkyraidKit {

using engine::GUI;
using engine::Rect;

OUTPOST_REGISTER(Mainmeu);

void Mainmeu::OnGUI() {
  if (skin) GUI::skin = skin;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const auto halfW = static_cast<float>(w / 2), halfH = static_cast<float>(h / 2);
  if (Logo) {
    const auto lw = static_cast<float>(Logo->width), lh = static_cast<float>(Logo->height);
    GUI::DrawTexture(Rect(halfW - lw / 2, halfH - 150, lw, lh), Logo);
  }
  struct Battle {
    float y;
    const char* caption;
    const char* scene;
  };
  // Each y counts down from the screen's centre: at height 720, Classic starts at 360 + 50 = 410.
  // Caption and scene name are kept apart because they can differ, as for Star Fighter.
  const Battle battles[] = {{50, "Classic", "Classic"},
                            {100, "Modern", "Modern"},
                            {150, "Invasion", "Invasion"},
                            {200, "Star Fighter", "StarFighter"}};
  for (const Battle& b : battles)
    if (GUI::Button(Rect(halfW - 150, halfH + b.y, 300, 40), b.caption))
      engine::SceneManager::LoadScene(b.scene);
}

}  // namespace outpost::SkyraidKit
