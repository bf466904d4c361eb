#include "scenes/menu/art/menu_art.h"

#include "engine/core/log.h"

namespace outpost::art {

namespace {
MenuArt Build() {
  MenuArt a;
  a.background = DrawCamouflage(480, 270);
  a.primary = DrawFace(256, 80, {1.0f, 0.64f, 0.20f, 1}, kOrangeDark, {0.40f, 0.18f, 0.02f, 1}, 14,
                       3, "primary");
  a.secondary = DrawFace(256, 80, {0.40f, 0.48f, 0.25f, 1}, kOliveDark, {0.10f, 0.12f, 0.07f, 1},
                         14, 3, "secondary");
  a.steel = DrawFace(256, 80, kSteelLight, kSteel, {0.45f, 0.48f, 0.40f, 1}, 14, 3, "steel");
  a.danger = DrawFace(256, 80, {0.85f, 0.25f, 0.18f, 1}, {0.55f, 0.10f, 0.08f, 1},
                      {0.30f, 0.05f, 0.04f, 1}, 14, 3, "danger");
  a.sandButton = DrawFace(256, 80, {0.97f, 0.94f, 0.84f, 1}, {0.84f, 0.78f, 0.60f, 1},
                          {0.30f, 0.26f, 0.16f, 1}, 14, 3, "sandButton");
  a.panel = DrawFace(256, 256, {0.13f, 0.15f, 0.16f, 0.94f}, {0.08f, 0.09f, 0.10f, 0.94f},
                     {0.42f, 0.47f, 0.30f, 1}, 18, 3, "panel");
  a.card = DrawFace(256, 256, {0.22f, 0.26f, 0.16f, 0.96f}, {0.13f, 0.16f, 0.10f, 0.96f},
                    {0.55f, 0.52f, 0.36f, 1}, 18, 3, "card");
  a.dialog = DrawFace(256, 256, {0.88f, 0.82f, 0.64f, 1}, {0.74f, 0.67f, 0.48f, 1},
                      {0.30f, 0.26f, 0.16f, 1}, 20, 5, "dialog");
  a.levelSelected = DrawFace(128, 128, {1.0f, 0.66f, 0.22f, 1}, kOrangeDark, {1, 0.95f, 0.8f, 1},
                             16, 5, "Sel_Pic");
  a.levelUnselected = DrawFace(128, 128, {0.36f, 0.43f, 0.23f, 1}, kOliveDark,
                               {0.62f, 0.58f, 0.40f, 1}, 16, 3, "Sel_Pic2");
  a.shopTabOn =
      DrawFace(320, 96, {1.0f, 0.64f, 0.20f, 1}, kOrangeDark, {1, 0.92f, 0.75f, 1}, 14, 4, "S_P");
  a.shopTabOff = DrawFace(320, 96, kSteelLight, kSteel, {0.40f, 0.43f, 0.36f, 1}, 14, 3, "S_D");
  a.groupTabOn =
      DrawFace(320, 96, {1.0f, 0.64f, 0.20f, 1}, kOrangeDark, {1, 0.92f, 0.75f, 1}, 14, 4, "A_P");
  a.groupTabOff = DrawFace(320, 96, kSteelLight, kSteel, {0.40f, 0.43f, 0.36f, 1}, 14, 3, "A_D");
  // Dark with a broad orange rim: the sand captions stay legible on the chosen cell.
  a.cellSelected = DrawFace(512, 96, kSteelLight, kSteel, kOrange, 16, 8, "cellSelected");
  a.cellUnselected = DrawFace(512, 96, {0.30f, 0.36f, 0.20f, 1}, {0.17f, 0.21f, 0.11f, 1},
                              {0.55f, 0.52f, 0.36f, 1}, 16, 3, "cellUnselected");
  a.knob = DrawFace(96, 96, {1, 0.97f, 0.88f, 1}, {0.82f, 0.75f, 0.55f, 1},
                    {0.30f, 0.26f, 0.16f, 1}, 48, 5, "knob");
  a.track = DrawFace(256, 32, {0.10f, 0.11f, 0.10f, 1}, {0.22f, 0.24f, 0.20f, 1},
                     {0.30f, 0.26f, 0.16f, 1}, 16, 3, "track");
  a.lock = DrawLock(96);
  a.coin = DrawCoin(96);
  a.medkit = DrawMedkit(160);
  a.grenade = DrawGrenade(160);
  a.video = DrawVideo(160);
  a.star = DrawStar(64);
  a.back = DrawBackArrow(64);
  a.gear = DrawGear(96);
  a.power = DrawPower(96);
  a.emblem = DrawEmblem(256);
  for (int k = 0; k < 6; ++k) a.weapons[static_cast<size_t>(k)] = DrawWeapon(k);
  for (int m = 0; m < 5; ++m) a.modes[static_cast<size_t>(m)] = DrawMode(m);
  return a;
}
}  // namespace

const MenuArt& GetMenuArt() {
  // Drawn on first use and kept: returning to the menu costs nothing.
  static const MenuArt art = Build();
  return art;
}

}  // namespace outpost::art
