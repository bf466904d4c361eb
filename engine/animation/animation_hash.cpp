#include "engine/animation/animation_hash.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeTable();

}  // namespace

int32_t AnimationHash(std::string_view text) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : text) crc = kCrcTable[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
  return static_cast<int32_t>(crc ^ 0xFFFFFFFFu);
}

}  // namespace engine
