// Sprite: a picture for an Image, a window (uv rect) into a shared texture. Scenes hold sprites
// by shared pointer and swap them on images; identity is the pointer.
#pragma once

#include <memory>
#include <string>

#include "engine/core/rect.h"
#include "engine/ui/draw_list.h"

namespace engine {

struct Sprite {
  std::shared_ptr<Texture> texture;
  Vector2 uvMin{0, 0};  // (0, 0) is the texture's bottom left
  Vector2 uvMax{1, 1};
  std::string name;

  // The whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name = {});
  // A part of it in pixels, counted from the texture's bottom left.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& pixels,
                                        std::string name = {});
  // Size in texture pixels (0 without a texture).
  Vector2 pixelSize() const;
};

}  // namespace engine
