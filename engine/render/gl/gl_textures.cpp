#include "engine/render/gl/gl_textures.h"

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {
namespace {
// Textures made by hand may lack an id; their address stands in (high bit set, so the two
// kinds of key never meet). The low two bits say how it is sampled.
uint64_t KeyOf(const Texture& t, TextureSampling sampling) {
  const uint64_t base =
      t.id ? static_cast<uint64_t>(t.id) << 2
           : (1ull << 63) | (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&t)) << 2);
  return base | static_cast<uint64_t>(sampling);
}
}  // namespace

unsigned GlTextures::Get(const std::shared_ptr<Texture>& t, TextureSampling sampling) {
  if (!t || t->width <= 0 || t->height <= 0 ||
      t->rgba.size() < static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
    return 0;
  const uint64_t key = KeyOf(*t, sampling);
  if (auto it = entries_.find(key); it != entries_.end()) {
    if (it->second.source.lock() == t) return it->second.gl;
    glDeleteTextures(1, &it->second.gl);  // an address reused by a new texture
    entries_.erase(it);
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const bool mipmaps = sampling == TextureSampling::RepeatMipmapped;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = sampling == TextureSampling::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Top row first, so GL's t = 0 is the image's top edge (the painter flips v to match).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t->rgba.data());
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  entries_[key] = {name, t};
  return name;
}

void GlTextures::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.gl);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlTextures::Clear() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.gl);
  entries_.clear();
}

}  // namespace engine
