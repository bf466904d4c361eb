// PNG writing for screenshots, through stb_image_write. Leans on stb.
#pragma once

#include <string>

namespace engine {

// pixels: width x height, comps (3 or 4) bytes each, top row first. False when unwritable.
bool WritePng(const std::string& path, int width, int height, int comps,
              const unsigned char* pixels);

}  // namespace engine
