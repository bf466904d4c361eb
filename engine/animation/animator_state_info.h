// AnimatorStateInfo: what a layer is playing, as game code asks for it: the state's name and
// tag hashes, its normalised time (the integer part counts completed loops; a state that does
// not loop keeps counting past 1 while its pose stays on the last frame), length and speed.
// Leans on animation_hash.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/animation/animation_hash.h"

namespace engine {

struct AnimatorStateInfo {
  int32_t fullPathHash = 0;   // "Layer.State"
  int32_t shortNameHash = 0;  // "State"
  int32_t tagHash = 0;
  float normalizedTime = 0;
  float length = 0;  // seconds of the state's clip
  float speed = 1;
  float speedMultiplier = 1;
  bool loop = false;

  // True for the state's own name or its "Layer.State" path.
  bool IsName(std::string_view name) const {
    const int32_t h = AnimationHash(name);
    return h == shortNameHash || h == fullPathHash;
  }
  bool IsTag(std::string_view tag) const { return AnimationHash(tag) == tagHash; }
};

}  // namespace engine
