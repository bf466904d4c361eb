// Name hashes for animator states, tags and parameters: CRC-32 of the text as a signed 32-bit
// integer, so game code can look names up once and pass the number afterwards.
// Leans on zlib's crc32.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

int32_t AnimationHash(std::string_view text);

}  // namespace engine
