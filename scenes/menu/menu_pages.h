// What the menu scene's page builders share while the scene is built, and the builders
// themselves: one file per group of pages. Not used outside scenes/menu.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "game/frontend/menu.h"
#include "scenes/menu/art/menu_art.h"
#include "scenes/menu/menu_content.h"

namespace outpost::menu_scene {

struct Build {
  engine::GameObject* root = nullptr;  // the controller's object
  engine::GameObject* canvas = nullptr;
  Menu* menu = nullptr;
  const art::MenuArt* art = nullptr;
  const MenuContent* content = nullptr;
};

// menu_scene.cpp
void MainPage(Build& b);
void ModePage(Build& b);
void SettingsAndExit(Build& b);
void LoadingPage(Build& b);
// The "+N" that rises from the coin bar after a payout; hidden until shown.
engine::GameObject* CoinGain(engine::GameObject* canvas);
// menu_controls_page.cpp: the controls page, opened from a button on the settings box.
void ControlsPanel(Build& b, engine::GameObject* settingsBox);
// menu_campaign_pages.cpp
void CampaignPanels(Build& b);
// menu_list_pages.cpp
void LevelLists(Build& b);
// menu_store_pages.cpp
void WeaponStore(Build& b);
void Shop(Build& b);

}  // namespace outpost::menu_scene
