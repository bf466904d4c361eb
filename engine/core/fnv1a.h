// FNV-1a 64: the key and checksum of navigation cache files, the check on every preference
// record. Every byte goes through a bijective step, so a change confined to one byte always
// changes the hash.
// Leans on nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

class Fnv1a64 {
 public:
  static constexpr uint64_t kOffset = 14695981039346656037ull;
  static constexpr uint64_t kPrime = 1099511628211ull;

  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = h_;
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kPrime;
    h_ = h;
  }
  template <class T>
  void AddValue(const T& v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    Add(bytes, sizeof(T));
  }
  uint64_t value() const { return h_; }

  static uint64_t Of(const void* data, size_t size) {
    Fnv1a64 f;
    f.Add(data, size);
    return f.value();
  }

 private:
  uint64_t h_ = kOffset;
};

}  // namespace engine
