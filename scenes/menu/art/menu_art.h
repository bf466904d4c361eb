// The front end's pictures, shared by the splash, the menu and the mission stand-in: camouflage
// backdrop, button faces, level and tab looks, list cells, icons, weapon silhouettes and mode
// pictures. They are drawn in code; the build draws them once and writes them as images
// (menu_pictures.h), which the game reads on first use, drawing any it cannot read. Leans on
// pixel_canvas.h and engine/ui's Sprite.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/sprite.h"

namespace outpost::art {

using SpritePtr = std::shared_ptr<engine::Sprite>;

struct MenuArt {
  SpritePtr background;  // camouflage, darkened at the edges
  // Button faces.
  SpritePtr primary, secondary, steel, danger, sandButton, panel, card, dialog;
  // Campaign level buttons: chosen (Sel_Pic) and not (Sel_Pic2).
  SpritePtr levelSelected, levelUnselected;
  // Shop tabs (S_P, S_D) and weapon group tabs (A_P, A_D).
  SpritePtr shopTabOn, shopTabOff, groupTabOn, groupTabOff;
  // Level list cells.
  SpritePtr cellSelected, cellUnselected;
  SpritePtr knob, track, lock, coin, medkit, grenade, video, star, back, gear, power;
  std::array<SpritePtr, 6> weapons;  // by weapon index
  std::array<SpritePtr, 5> modes;    // by game mode
  SpritePtr emblem;                  // the game's badge on the splash and the main page
};

// Every picture once, read from the build's images (or drawn) on first use.
const MenuArt& GetMenuArt();

// One picture: its name (its texture's and its file's), where it goes, how it is drawn.
struct ArtPiece {
  std::string name;
  std::function<SpritePtr&(MenuArt&)> slot;
  std::function<SpritePtr()> draw;
};
const std::vector<ArtPiece>& ArtPieces();
// Every picture drawn in code now (what the build writes, and what the game falls back on).
MenuArt DrawMenuArt();

// [SECTION] Palette
inline constexpr engine::Color kSteel{0.11f, 0.13f, 0.15f, 1};
inline constexpr engine::Color kSteelLight{0.20f, 0.23f, 0.26f, 1};
inline constexpr engine::Color kOlive{0.33f, 0.40f, 0.20f, 1};
inline constexpr engine::Color kOliveDark{0.20f, 0.25f, 0.13f, 1};
inline constexpr engine::Color kSand{0.83f, 0.76f, 0.56f, 1};
inline constexpr engine::Color kSandLight{0.95f, 0.91f, 0.78f, 1};
inline constexpr engine::Color kOrange{0.95f, 0.55f, 0.12f, 1};
inline constexpr engine::Color kOrangeDark{0.72f, 0.36f, 0.05f, 1};
inline constexpr engine::Color kRed{0.78f, 0.18f, 0.14f, 1};
inline constexpr engine::Color kGold{0.98f, 0.80f, 0.25f, 1};

// [SECTION] Builders (each draws one picture; GetMenuArt caches them)
SpritePtr DrawCamouflage(int w, int h);
SpritePtr DrawFace(int w, int h, engine::Color top, engine::Color bottom, engine::Color border,
                   float radius, float borderWidth, const char* name);
SpritePtr DrawLock(int size);
SpritePtr DrawCoin(int size);
SpritePtr DrawMedkit(int size);
SpritePtr DrawGrenade(int size);
SpritePtr DrawVideo(int size);
SpritePtr DrawStar(int size);
SpritePtr DrawBackArrow(int size);
SpritePtr DrawGear(int size);
SpritePtr DrawPower(int size);
SpritePtr DrawEmblem(int size);
SpritePtr DrawWeapon(int index);
SpritePtr DrawMode(int mode);

}  // namespace outpost::art
