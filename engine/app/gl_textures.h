// GlTextures: GPU copies of the UI's in-memory textures, made the first time a texture is
// drawn and freed once nothing holds the texture any more. A texture drawn with coordinates
// past its edges gets a second, repeating copy; the usual one clamps, so edges never bleed.
// Needs the GL context current.
// Leans on draw_list.h (Texture) and OpenGL.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/ui/draw_list.h"

namespace engine {

class GlTextures {
 public:
  GlTextures() = default;
  ~GlTextures() { Clear(); }
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // The GL texture name for t, uploaded on first use; 0 for an empty texture.
  unsigned Get(const std::shared_ptr<Texture>& t, bool repeat = false);
  // Frees the copies of textures that are gone.
  void Sweep();
  void Clear();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    unsigned gl = 0;
    std::weak_ptr<Texture> source;
  };
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
