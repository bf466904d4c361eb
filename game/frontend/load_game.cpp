/*
 * Holds the splash scene for kSplashSeconds through a delayed call, then asks for the top banners,
 * if an ad manager exists, and loads "Menu" either way.
 */
#include "game/frontend/load_game.h"

#include "engine/scene/scene_manager.h"
#include "game/frontend/menu_internal.h"

namespace outpost {

OUTPOST_REGISTER(LoadGame);

void LoadGame::Reflect(engine::Reflector<LoadGame>& r) { r.Op("Game", &LoadGame::Game); }

void LoadGame::Start() {
  Invoke([this] { Game(); }, kSplashSeconds);
}

void LoadGame::Game() {
  if (AdsScript* ads = menu_detail::Ads()) {
    ads->ShowTopRighttBanner();
    ads->ShowTopLeftBanner();
  }
  engine::SceneManager::LoadScene("Menu");
}

}  // namespace outpost
