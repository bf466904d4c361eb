// The front end's pictures as image files: the build draws them once (the menu_pictures tool)
// and writes each as a PNG named after it, with a list of their sizes and pixel checksums, into
// the generated asset folder; the game reads them back on first use and takes a picture only
// when its file is there, with its checksum and of its size. Leans on menu_art.h, stb_image
// and zlib's crc32.
#pragma once

#include <string>
#include <vector>

#include "scenes/menu/art/menu_art.h"

namespace outpost::art {

// Where the game looks for them: menu/pictures under the generated asset folder.
std::string MenuPicturesFolder();
// Writes every picture of art and the list; false, with the reason, when the folder cannot be
// written (what was there is replaced only once all is written).
bool WriteMenuPictures(const MenuArt& art, const std::string& folder, std::string* error);
// Fills the pictures it can read into art and returns the names of those it could not:
// missing, damaged, of another size or checksum, or absent from the list.
std::vector<std::string> ReadMenuPictures(const std::string& folder, MenuArt& art);

}  // namespace outpost::art
