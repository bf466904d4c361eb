#include "engine/platform/png_writer.h"

// Kept static so it never clashes with a copy linked in from elsewhere.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, int width, int height, int comps,
              const unsigned char* pixels) {
  if (width <= 0 || height <= 0 || !pixels) return false;
  return stbi_write_png(path.c_str(), width, height, comps, pixels, width * comps) != 0;
}

}  // namespace engine
