/*
 * Picks one of two drawing paths on each GUI pass from Mode: 0 runs Playing, 1 and 2 run Stopped.
 * The two paths share Mode and the player's Active flag: Playing sets the flag, Stopped clears it
 * and frees the cursor. A pause also holds the time scale at 0, and both ways out of it put the
 * scale back to 1, while game over leaves time alone.
 */
#include "game/air_combat/game_ui.h"

#include <cmath>
#include <string>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/air_combat/game_manager.h"
#include "game/air_combat/mouse_lock.h"
#include "game/air_combat/player_controller.h"
#include "game/air_combat/scene_query.h"

namespace outpost::SkyraidKit {

using engine::GUI;
using engine::Rect;
using engine::TextAnchor;

OUTPOST_REGISTER(GameUI);

namespace {
// A size of 0 keeps the skin's own font size. The style is a copy, so changes here do not reach
// the skin.
engine::GUIStyle LabelStyle(int size, TextAnchor align) {
  engine::GUIStyle s = GUI::CurrentSkin().label;
  if (size > 0) s.fontSize = size;
  s.alignment = align;
  s.wordWrap = false;
  return s;
}

// White text over a dark shadow, so it reads on clouds and snow as well as on the sky.
void ShadowedLabel(const Rect& r, const std::string& text, const engine::GUIStyle& style) {
  engine::GUIStyle shadow = style;
  shadow.normal.textColor = engine::Color{0, 0, 0, 0.65f};
  GUI::Label(Rect(r.x + 2, r.y + 2, r.width, r.height), text, shadow);
  GUI::Label(r, text, style);
}
}  // namespace

void GameUI::Reflect(engine::Reflector<GameUI>& r) {
  r.Field("Mode", &GameUI::Mode).Field("weapon", &GameUI::weapon);
}

void GameUI::Awake() { SkyraidGame::gameUI = this; }

void GameUI::Start() {
  // If the player is not registered yet, weapon stays empty here and Playing fills it when it
  // finds the player.
  if (SkyraidGame::playerController)
    weapon = SkyraidGame::playerController->GetComponent<kits::WeaponController>();
}

void GameUI::OnGUI() {
  if (skin) GUI::skin = skin;
  if (Mode == 0)
    Playing();
  else if (Mode == 1 || Mode == 2)
    Stopped();
}

void GameUI::Playing() {
  const auto w = static_cast<float>(engine::Screen::width());
  const auto h = static_cast<float>(engine::Screen::height());
  // The pause screen shows from the next pass.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
      engine::Input::GetKeyDown(engine::KeyCode::PadStart))
    Mode = 2;
  // With no player registered, the pass only searches the scenes and ends, found or not; the HUD
  // is drawn from the next pass.
  if (!SkyraidGame::playerController) {
    if (PlayerController* found = FindFirst<PlayerController>()) {
      SkyraidGame::playerController = found;
      weapon = found->GetComponent<kits::WeaponController>();
    }
    return;
  }
  PlayerController& player = *SkyraidGame::playerController;
  // Undoes the false left by Stopped, so input returns after Resume. On the pass that sees Escape
  // this still runs, and Stopped clears the flag on the next.
  player.Active = true;

  const engine::GUIStyle big = LabelStyle(30, TextAnchor::UpperLeft);
  if (GameManager* gm = SkyraidGame::gameManager.get()) {
    ShadowedLabel(Rect(20, 20, 200, 50), "Kills " + std::to_string(gm->Killed), big);
    ShadowedLabel(Rect(20, 60, 200, 50), "Score " + std::to_string(gm->Score), big);
  }
  if (player.flight)
    ShadowedLabel(Rect(w - 220, 20, 200, 50), "ARMOR " + std::to_string(player.flight->HP),
                  LabelStyle(30, TextAnchor::UpperRight));

  if (kits::WeaponLauncher* launcher = weapon ? weapon->GetCurrentWeapon() : nullptr) {
    if (launcher->Icon) GUI::DrawTexture(Rect(w - 100, h - 100, 80, 80), launcher->Icon);
    if (!launcher->InfinityAmmo) {
      // Read as the share of the reload still to go: 0.25 shows "Reloading 75%". With no
      // ammunition and a value of 0, the plain count is shown.
      const float p = launcher->ReloadingProcess();
      const std::string text =
          launcher->Ammo < 1 && p > 0
              ? "Reloading " + std::to_string(static_cast<int>(std::floor((1 - p) * 100))) + "%"
              : std::to_string(launcher->Ammo);
      ShadowedLabel(Rect(w - 230, h - 120, 200, 30), text, LabelStyle(16, TextAnchor::UpperRight));
    }
  }
  ShadowedLabel(Rect(20, h - 50, 250, 30), "R Mouse : Switch Guns C : Change Camera",
                LabelStyle(16, TextAnchor::UpperLeft));
}

void GameUI::Stopped() {
  const int wi = engine::Screen::width(), hi = engine::Screen::height();
  const auto w = static_cast<float>(wi);
  const auto halfW = static_cast<float>(wi / 2), halfH = static_cast<float>(hi / 2);
  // Taken once, so the buttons below keep the same layout for the rest of this pass even after
  // Resume has changed Mode.
  const bool paused = Mode == 2;
  if (SkyraidGame::playerController) SkyraidGame::playerController->Active = false;
  MouseLock::SetMouseLocked(false);
  if (paused) engine::Time::SetTimeScale(0);

  GUI::Label(Rect(0, halfH + 10, w, 30), paused ? "Pause" : "Game Over",
             LabelStyle(0, TextAnchor::MiddleCenter));
  if (Logo) {
    const auto lw = static_cast<float>(Logo->width), lh = static_cast<float>(Logo->height);
    GUI::DrawTexture(Rect(halfW - lw / 2, halfH - 150, lw, lh), Logo);
  }
  if (paused) {
    if (GUI::Button(Rect(halfW - 150, halfH + 50, 300, 40), "Resume")) {
      Mode = 0;
      engine::Time::SetTimeScale(1);
    }
  } else if (GUI::Button(Rect(halfW - 150, halfH + 50, 300, 40), "Restart")) {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
  }
  if (GUI::Button(Rect(halfW - 150, halfH + 100, 300, 40), "Main menu")) {
    // Only the pause set the scale to 0, so only the pause lifts it; otherwise the menu would load
    // with time stopped.
    if (paused) {
      engine::Time::SetTimeScale(1);
      Mode = 0;
    }
    engine::SceneManager::LoadScene("Mainmenu");
  }
}

}  // namespace outpost::SkyraidKit
