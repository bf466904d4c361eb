// Textures in memory; files read through stb_image, always as RGBA8 with the top row first.
#include "engine/core/texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include <atomic>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Starts at 1, which leaves 0 to a Texture that did not come through FromRgba; atomic, so threads
// making textures at once draw different ids.
std::atomic<unsigned> gNextTextureId{1};
}  // namespace

// Takes over px and cuts or zero-pads it to width * height * 4 bytes: a 2 by 2 texture holds 16
// bytes whatever px brought, and a negative side counts as 0.
std::shared_ptr<Texture> Texture::FromRgba(int w, int h, std::vector<unsigned char> px,
                                           std::string name) {
  auto t = std::make_shared<Texture>();
  t->width = w > 0 ? w : 0;
  t->height = h > 0 ? h : 0;
  px.resize(static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4, 0);
  t->rgba = std::move(px);
  t->name = std::move(name);
  t->id = gNextTextureId++;
  return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  constexpr std::size_t kMaxFileBytes = 64u << 20;
  std::vector<unsigned char> file;
  std::string refused = "it is missing";
  if (ReadRegularFile(path, kMaxFileBytes, file, &refused) != FileRead::kRead) {
    Log::Warning("cannot read image '" + path + "': " + refused);
    return nullptr;
  }
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last extension goes, so "ui/icon.v2.png" becomes "icon.v2"; dot > 0 keeps a name like
  // ".png" from becoming empty.
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
    name.resize(dot);
  std::string why;
  auto t = Decode(file, std::move(name), &why);
  if (!t) Log::Warning("cannot read image '" + path + "': " + why);
  return t;
}

std::shared_ptr<Texture> Texture::Decode(const std::vector<unsigned char>& file, std::string name,
                                         std::string* why) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks stb_image for four channels whatever the file holds, which is why the copy
  // below counts w * h * 4 and ignores channels.
  unsigned char* px =
      stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels, 4);
  if (!px) {
    const char* reason = stbi_failure_reason();
    if (why) *why = reason ? reason : "unknown error";
    return nullptr;
  }
  // The pixels are copied because stb_image's buffer must go back through stbi_image_free.
  std::vector<unsigned char> data(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(px);
  return FromRgba(w, h, std::move(data), std::move(name));
}

}  // namespace engine
