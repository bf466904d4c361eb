// GlTextureCache: GPU copies of material textures, repeating and mipmapped (ground detail seen
// at a grazing angle would shimmer without the smaller levels), made on first use and freed
// once nothing holds the texture. Keyed by Texture::id. Needs the GL context current.
// Leans on the UI's in-memory Texture and gl_api.h.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/ui/draw_list.h"

namespace engine {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache() { Clear(); }
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture for t, uploaded on first use; 0 for an empty or malformed texture.
  unsigned Get(const std::shared_ptr<Texture>& t);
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
