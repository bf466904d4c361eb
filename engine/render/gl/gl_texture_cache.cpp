/*
 * Maps textures in memory to GL names. Get uploads on a miss and remembers the source only weakly,
 * so the cache never keeps a texture alive; Sweep later deletes the copies whose source has
 * expired. A hit returns the stored name without looking at the pixels again.
 */
#include "engine/render/gl/gl_texture_cache.h"

#include "engine/render/gl/gl_api.h"

namespace engine {
namespace {
// Textures made by hand may lack an id; their address stands in (high bit set).
uint64_t KeyOf(const Texture& t) {
  return t.id ? static_cast<uint64_t>(t.id)
              : (1ull << 63) | static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&t));
}
}  // namespace

unsigned GlTextureCache::Get(const std::shared_ptr<Texture>& t) {
  if (!t || t->width <= 0 || t->height <= 0 ||
      t->rgba.size() < static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
    return 0;
  const uint64_t key = KeyOf(*t);
  if (auto it = entries_.find(key); it != entries_.end()) {
    // A matching key is not enough: lock() gives null once the old texture is gone, so only the
    // same live object gets its copy back.
    if (it->second.source.lock() == t) return it->second.gl;
    glDeleteTextures(1, &it->second.gl);  // an address reused by a new texture
    entries_.erase(it);
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  // Only a miss binds the texture, so callers cannot count on it being bound afterwards.
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t->rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  entries_[key] = {name, t};
  return name;
}

void GlTextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.gl);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlTextureCache::Clear() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.gl);
  entries_.clear();
}

}  // namespace engine
