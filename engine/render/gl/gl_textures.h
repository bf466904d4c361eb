// GlTextures: GPU copies of in-memory textures, made the first time a texture is drawn and
// freed once nothing holds the texture any more. One copy per way of sampling it: the UI
// clamps (edges never bleed) or repeats; materials repeat with mipmaps (ground detail seen at
// a grazing angle would shimmer without the smaller levels). Needs the GL context current.
// Leans on engine/core's Texture and OpenGL.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/texture.h"

namespace engine {

enum class TextureSampling { Clamp, Repeat, RepeatMipmapped };

class GlTextures {
 public:
  GlTextures() = default;
  ~GlTextures() { Clear(); }
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // The GL texture name for t, uploaded on first use; 0 for an empty or malformed texture.
  unsigned Get(const std::shared_ptr<Texture>& t,
               TextureSampling sampling = TextureSampling::Clamp);
  // Frees the copies of textures that are gone.
  void Sweep();
  void Clear();
  // Forgets every GL name without deleting (the context that owned them is gone).
  void Abandon() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    unsigned gl = 0;
    std::weak_ptr<Texture> source;
  };
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
