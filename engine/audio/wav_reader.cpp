/*
 * Walks the chunks of a RIFF file held in memory and decodes the first data chunk it reaches into
 * floats from -1 to 1. ParseWav has ReadFormat pull the fields from the format chunk and
 * CheckFormat accept or refuse them; Decode has no failure path and relies on that check. The
 * format must precede the data, and other chunks are skipped. The output is written only once
 * success is certain, so a failed parse leaves it as it was.
 */
#include "engine/audio/wav_reader.h"

#include <cstring>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Building the value byte by byte reads little-endian data on any host and needs no alignment.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) {
  // Each byte is widened before its shift; left as int, a high byte of 128 or more would run into
  // the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
  uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  // Bytes in one frame, all channels together.
  int blockAlign = 0;
  int bits = 0;
};

bool ReadFormat(const unsigned char* p, uint32_t size, Format& f, std::string& error) {
  // 16 bytes hold every field read below; the byte rate at offset 8 is passed over.
  if (size < 16) {
    error = "format chunk too short";
    return false;
  }
  f.tag = U16(p);
  f.channels = U16(p + 2);
  // A rate too large for int turns negative here and is refused by CheckFormat.
  f.rate = static_cast<int>(U32(p + 4));
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.tag == kFormatExtensible) {
    // The real format is the first two bytes of the sub-format GUID.
    if (size < 40) {
      error = "extensible format chunk too short";
      return false;
    }
    f.tag = U16(p + 24);
  }
  return true;
}

bool CheckFormat(const Format& f, std::string& error) {
  if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
    error = "unsupported encoding " + std::to_string(f.tag) + " (only PCM and float)";
    return false;
  }
  if (f.channels < 1 || f.channels > 2) {
    error = "unsupported channel count " + std::to_string(f.channels);
    return false;
  }
  if (f.rate <= 0 || f.rate > 384000) {
    error = "bad sample rate " + std::to_string(f.rate);
    return false;
  }
  const bool pcmOk =
      f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool floatOk = f.tag == kFormatFloat && f.bits == 32;
  if (!pcmOk && !floatOk) {
    error = "unsupported sample size " + std::to_string(f.bits) + " bits";
    return false;
  }
  // 16-bit stereo must give 4. This also keeps the divisor in ParseWav above zero and ensures
  // samples are packed without padding, as its fixed stride expects.
  if (f.blockAlign != f.channels * f.bits / 8) {
    error = "block size " + std::to_string(f.blockAlign) + " does not match the format";
    return false;
  }
  return true;
}

float Decode(const unsigned char* p, const Format& f) {
  if (f.tag == kFormatFloat) {
    float v;
    std::memcpy(&v, p, sizeof v);
    if (!(v == v)) return 0.0f;  // NaN would poison the whole mix
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
  }
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
      // Place the three bytes at the top of a 32-bit word, then shift back to sign-extend.
      const uint32_t raw = (static_cast<uint32_t>(p[0]) << 8) |
                           (static_cast<uint32_t>(p[1]) << 16) |
                           (static_cast<uint32_t>(p[2]) << 24);
      // The bytes 00 00 80 become 0x80000000, which shifts back to -8388608 and gives -1.
      return static_cast<float>(static_cast<int32_t>(raw) >> 8) / 8388608.0f;
    }
    // CheckFormat lets through no other PCM size, so this is 32 bits.
    default:
      return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
  }
}

}  // namespace

bool ParseWav(std::string_view bytes, WavData& out, std::string& error) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  // The length test comes first, so the comparisons never read past a short input.
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  Format format;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const unsigned char* chunk = data + pos;
    const uint32_t chunkSize = U32(chunk + 4);
    const size_t bodyStart = pos + 8;
    const size_t available = size - bodyStart;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize > available) {
        error = "format chunk cut short";
        return false;
      }
      if (!ReadFormat(chunk + 8, chunkSize, format, error) || !CheckFormat(format, error))
        return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "data chunk before the format chunk";
        return false;
      }
      // Streaming writers leave 0xFFFFFFFF here, cut files claim more than they hold: take
      // what the file really has.
      const size_t bodySize = chunkSize > available ? available : chunkSize;
      // Whole frames only: 10 bytes at 4 per frame give 2 frames, and the last 2 bytes are
      // dropped.
      const size_t frames = bodySize / static_cast<size_t>(format.blockAlign);
      const int bytesPerSample = format.bits / 8;
      out.channels = format.channels;
      out.frequency = format.rate;
      out.bitsPerSample = format.bits;
      out.isFloat = format.tag == kFormatFloat;
      out.samples.resize(frames * static_cast<size_t>(format.channels));
      const unsigned char* p = data + bodyStart;
      for (size_t i = 0; i < out.samples.size(); ++i, p += bytesPerSample)
        out.samples[i] = Decode(p, format);
      return true;
    }
    // A chunk that claims more than is left has no successor to find, so the walk ends and the
    // error below tells which chunk was lacking.
    if (chunkSize > available) break;
    // A size of 5 moves on by 6. The padding may carry pos just past the end, which the loop
    // condition handles.
    pos = bodyStart + chunkSize + (chunkSize & 1u);  // chunks are padded to even sizes
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

}  // namespace engine
