// Texture: pixels in memory, RGBA8 with the top row first, as image files store them. The UI,
// materials and painters share it; only a GPU backend turns it into a GPU copy, keyed by id.
// Leans on stb_image for files.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // width * height * 4
  std::string name;
  unsigned id = 0;  // unique per texture, for painters' caches
  static std::shared_ptr<Texture> FromRgba(int w, int h, std::vector<unsigned char> px,
                                           std::string name);
  // PNG/JPG/TGA/BMP via stb_image; null with a log line when unreadable.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // The same from a file's bytes already read; null (with why, no log line) when they are not
  // an image stb_image reads.
  static std::shared_ptr<Texture> Decode(const std::vector<unsigned char>& file, std::string name,
                                         std::string* why = nullptr);
};

}  // namespace engine
