// The frame's draw lists and sprites.
#include "engine/ui/draw_list.h"

#include "engine/ui/sprite.h"

namespace engine {

// Commands stay in either list from frame to frame until someone calls Clear.
UiDrawList& RetainedDrawList() {
  static UiDrawList list;
  return list;
}

UiDrawList& ImmediateDrawList() {
  static UiDrawList list;
  return list;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name) {
  auto s = std::make_shared<Sprite>();
  // Must come before the move below, which leaves texture null.
  if (name.empty() && texture) name = texture->name;
  s->texture = std::move(texture);
  s->name = std::move(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& pixels,
                                       std::string name) {
  auto s = Create(std::move(texture), std::move(name));
  // Turns pixels into texture fractions: x from 64 to 128 in a texture 256 wide becomes u 0.25 to
  // 0.5. Without a texture of known size the uvs stay as they were.
  if (s->texture && s->texture->width > 0 && s->texture->height > 0) {
    const float w = static_cast<float>(s->texture->width);
    const float h = static_cast<float>(s->texture->height);
    s->uvMin = {pixels.xMin() / w, pixels.yMin() / h};
    s->uvMax = {pixels.xMax() / w, pixels.yMax() / h};
  }
  return s;
}

// Reverses that division, so the same sprite reports (0.5 - 0.25) * 256 = 64 pixels across.
Vector2 Sprite::pixelSize() const {
  if (!texture) return Vector2::zero;
  return {(uvMax.x - uvMin.x) * static_cast<float>(texture->width),
          (uvMax.y - uvMin.y) * static_cast<float>(texture->height)};
}

}  // namespace engine
