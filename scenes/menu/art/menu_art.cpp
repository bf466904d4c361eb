/*
 * Holds one table of all the front end's pictures, each entry pairing a name with a slot in
 * MenuArt and a function that draws it. GetMenuArt fills a single shared MenuArt on first use: it
 * reads the image files and draws just the entries whose slots stayed empty. DrawMenuArt walks the
 * same table but draws everything afresh, without touching the shared set. A new picture therefore
 * needs a MenuArt field and a table entry, and both paths pick it up.
 */
#include "scenes/menu/art/menu_art.h"

#include <string>

#include "engine/core/log.h"
#include "scenes/menu/art/menu_pictures.h"

namespace outpost::art {

namespace {

using engine::Color;

// Turns a member pointer into a function returning a reference to the slot, so the same entry
// serves to test a picture and to store it.
ArtPiece Of(std::string name, SpritePtr MenuArt::*field, std::function<SpritePtr()> draw) {
  return {std::move(name), [field](MenuArt& a) -> SpritePtr& { return a.*field; }, std::move(draw)};
}

// A button face (see DrawFace), named as its file is.
ArtPiece Face(SpritePtr MenuArt::*field, int w, int h, Color top, Color bottom, Color border,
              float radius, float borderWidth, const char* name) {
  // The lambda copies its arguments, but for name that means only the pointer. It is drawn from
  // later, so name must be a string literal or live as long as the table.
  return Of(name, field,
            [=] { return DrawFace(w, h, top, bottom, border, radius, borderWidth, name); });
}

// The corner radius decides the shape: 48 on the 96 pixel knob gives a circle, 16 on the 32 pixel
// high track gives round ends.
std::vector<ArtPiece> Pieces() {
  std::vector<ArtPiece> p = {
      Of("camouflage", &MenuArt::background, [] { return DrawCamouflage(480, 270); }),
      Face(&MenuArt::primary, 256, 80, {1.0f, 0.64f, 0.20f, 1}, kOrangeDark,
           {0.40f, 0.18f, 0.02f, 1}, 14, 3, "primary"),
      Face(&MenuArt::secondary, 256, 80, {0.40f, 0.48f, 0.25f, 1}, kOliveDark,
           {0.10f, 0.12f, 0.07f, 1}, 14, 3, "secondary"),
      Face(&MenuArt::steel, 256, 80, kSteelLight, kSteel, {0.45f, 0.48f, 0.40f, 1}, 14, 3, "steel"),
      Face(&MenuArt::danger, 256, 80, {0.85f, 0.25f, 0.18f, 1}, {0.55f, 0.10f, 0.08f, 1},
           {0.30f, 0.05f, 0.04f, 1}, 14, 3, "danger"),
      Face(&MenuArt::sandButton, 256, 80, {0.97f, 0.94f, 0.84f, 1}, {0.84f, 0.78f, 0.60f, 1},
           {0.30f, 0.26f, 0.16f, 1}, 14, 3, "sandButton"),
      Face(&MenuArt::panel, 256, 256, {0.13f, 0.15f, 0.16f, 0.94f}, {0.08f, 0.09f, 0.10f, 0.94f},
           {0.42f, 0.47f, 0.30f, 1}, 18, 3, "panel"),
      Face(&MenuArt::card, 256, 256, {0.22f, 0.26f, 0.16f, 0.96f}, {0.13f, 0.16f, 0.10f, 0.96f},
           {0.55f, 0.52f, 0.36f, 1}, 18, 3, "card"),
      Face(&MenuArt::dialog, 256, 256, {0.88f, 0.82f, 0.64f, 1}, {0.74f, 0.67f, 0.48f, 1},
           {0.30f, 0.26f, 0.16f, 1}, 20, 5, "dialog"),
      Face(&MenuArt::levelSelected, 128, 128, {1.0f, 0.66f, 0.22f, 1}, kOrangeDark,
           {1, 0.95f, 0.8f, 1}, 16, 5, "Sel_Pic"),
      Face(&MenuArt::levelUnselected, 128, 128, {0.36f, 0.43f, 0.23f, 1}, kOliveDark,
           {0.62f, 0.58f, 0.40f, 1}, 16, 3, "Sel_Pic2"),
      Face(&MenuArt::shopTabOn, 320, 96, {1.0f, 0.64f, 0.20f, 1}, kOrangeDark, {1, 0.92f, 0.75f, 1},
           14, 4, "S_P"),
      Face(&MenuArt::shopTabOff, 320, 96, kSteelLight, kSteel, {0.40f, 0.43f, 0.36f, 1}, 14, 3,
           "S_D"),
      Face(&MenuArt::groupTabOn, 320, 96, {1.0f, 0.64f, 0.20f, 1}, kOrangeDark,
           {1, 0.92f, 0.75f, 1}, 14, 4, "A_P"),
      Face(&MenuArt::groupTabOff, 320, 96, kSteelLight, kSteel, {0.40f, 0.43f, 0.36f, 1}, 14, 3,
           "A_D"),
      // Dark with a broad orange rim: the sand captions stay legible on the chosen cell.
      Face(&MenuArt::cellSelected, 512, 96, kSteelLight, kSteel, kOrange, 16, 8, "cellSelected"),
      Face(&MenuArt::cellUnselected, 512, 96, {0.30f, 0.36f, 0.20f, 1}, {0.17f, 0.21f, 0.11f, 1},
           {0.55f, 0.52f, 0.36f, 1}, 16, 3, "cellUnselected"),
      Face(&MenuArt::knob, 96, 96, {1, 0.97f, 0.88f, 1}, {0.82f, 0.75f, 0.55f, 1},
           {0.30f, 0.26f, 0.16f, 1}, 48, 5, "knob"),
      Face(&MenuArt::track, 256, 32, {0.10f, 0.11f, 0.10f, 1}, {0.22f, 0.24f, 0.20f, 1},
           {0.30f, 0.26f, 0.16f, 1}, 16, 3, "track"),
      Of("lock", &MenuArt::lock, [] { return DrawLock(96); }),
      Of("coin", &MenuArt::coin, [] { return DrawCoin(96); }),
      Of("medkit", &MenuArt::medkit, [] { return DrawMedkit(160); }),
      Of("grenade", &MenuArt::grenade, [] { return DrawGrenade(160); }),
      Of("video", &MenuArt::video, [] { return DrawVideo(160); }),
      Of("star", &MenuArt::star, [] { return DrawStar(64); }),
      Of("back", &MenuArt::back, [] { return DrawBackArrow(64); }),
      Of("gear", &MenuArt::gear, [] { return DrawGear(96); }),
      Of("power", &MenuArt::power, [] { return DrawPower(96); }),
      Of("emblem", &MenuArt::emblem, [] { return DrawEmblem(256); }),
  };
  // Array elements cannot be named by a member pointer, so these slots are lambdas that index. The
  // bounds must match the array sizes in MenuArt, six weapons and five modes; k is captured by
  // value so each entry keeps its own.
  for (int k = 0; k < 6; ++k)
    p.push_back({"weapon" + std::to_string(k),
                 [k](MenuArt& a) -> SpritePtr& { return a.weapons[static_cast<size_t>(k)]; },
                 [k] { return DrawWeapon(k); }});
  for (int m = 0; m < 5; ++m)
    p.push_back({"mode" + std::to_string(m),
                 [m](MenuArt& a) -> SpritePtr& { return a.modes[static_cast<size_t>(m)]; },
                 [m] { return DrawMode(m); }});
  return p;
}

// The pictures the build wrote, checked; any that are missing or damaged are drawn here.
MenuArt Gather() {
  MenuArt art;
  const std::string dir = MenuPicturesFolder();
  // Fills the slots it can read and returns the names of the others.
  const std::vector<std::string> missing = ReadMenuPictures(dir, art);
  if (missing.empty()) return art;
  engine::Log::Warning("menu pictures: " + std::to_string(missing.size()) + " of " +
                       std::to_string(ArtPieces().size()) + " not readable in '" + dir +
                       "' (first: " + missing.front() + "); drawing them");
  // Drawing goes by empty slots, not by the returned names, so pictures that were read are kept.
  for (const ArtPiece& piece : ArtPieces())
    if (!piece.slot(art)) piece.slot(art) = piece.draw();
  return art;
}

}  // namespace

// Built once, on the first call, and shared by reading and drawing alike.
const std::vector<ArtPiece>& ArtPieces() {
  static const std::vector<ArtPiece> pieces = Pieces();
  return pieces;
}

MenuArt DrawMenuArt() {
  MenuArt art;
  // Calls every draw function on each call, so the cost is paid again every time.
  for (const ArtPiece& piece : ArtPieces()) piece.slot(art) = piece.draw();
  return art;
}

// The reference stays valid until the program ends, so builders may hold it freely. The first
// caller waits for the reading or drawing.
const MenuArt& GetMenuArt() {
  // Read on first use and kept: returning to the menu costs nothing.
  static const MenuArt art = Gather();
  return art;
}

}  // namespace outpost::art
