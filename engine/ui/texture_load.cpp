// Texture::Load: image files through stb_image, always as RGBA8 with the top row first.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include "engine/core/log.h"
#include "engine/ui/draw_list.h"

namespace engine {

// Returns null after logging a warning when the image can't be read. The 4 asks stb_image for four
// channels whatever the file holds, which the size computed below relies on.
std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!px) {
    const char* why = stbi_failure_reason();
    Log::Warning("cannot read image '" + path + "': " + (why ? why : "unknown error"));
    return nullptr;
  }
  std::vector<unsigned char> data(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(px);
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Drops only the last extension: "ui/icon.big.png" gives "icon.big". A name whose only dot comes
  // first stays whole.
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
    name.resize(dot);
  return FromRgba(w, h, std::move(data), std::move(name));
}

}  // namespace engine
