// menu_pictures FOLDER: draws the front end's pictures and writes them into FOLDER as images the
// game reads instead of drawing them (run by the build).
#include <cstdio>
#include <string>

#include "scenes/menu/art/menu_art.h"
#include "scenes/menu/art/menu_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: menu_pictures FOLDER\n");
    return 2;
  }
  std::string error;
  if (!outpost::art::WriteMenuPictures(outpost::art::DrawMenuArt(), argv[1], &error)) {
    std::fprintf(stderr, "menu_pictures: %s\n", error.c_str());
    return 1;
  }
  std::printf("menu_pictures: %zu pictures in %s\n", outpost::art::ArtPieces().size(), argv[1]);
  return 0;
}
