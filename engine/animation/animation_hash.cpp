/*
 * Checksums exactly the view's bytes, needing no terminator; results with the top bit set come out
 * negative.
 */
#include "engine/animation/animation_hash.h"

#include <zlib.h>

namespace engine {

int32_t AnimationHash(std::string_view text) {
  const uLong crc =
      crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()), text.size());
  return static_cast<int32_t>(static_cast<uint32_t>(crc));
}

}  // namespace engine
