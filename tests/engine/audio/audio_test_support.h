// Helpers shared by the audio tests: a temporary folder, a WAV writer that can also write
// deliberately broken files, generated clips, and a world with a null-device audio system.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/temp_dir.h"

namespace engine::test {

namespace fs = std::filesystem;

// Little-endian byte building.
inline void Put16(std::string& s, uint32_t v) {
  // Just the low 16 bits are written and higher ones are dropped, so a wider value is cut without
  // notice.
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void Put32(std::string& s, uint32_t v) {
  // The low half goes first, so 0x12345678 comes out as 78 56 34 12.
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// The defaults describe 16-bit mono PCM. subFormat is looked at only when formatTag is 0xFFFE, and
// bits does not alter how float samples are written.
struct WavSpec {
  uint16_t formatTag = 1;  // 1 PCM, 3 float, 0xFFFE extensible
  uint16_t subFormat = 1;  // for extensible
  int bits = 16;
  int channels = 1;
  int rate = 44100;
};

// Encodes samples (interleaved, -1..1) the way a WAV writer would.
inline std::string EncodeSamples(const WavSpec& spec, const std::vector<float>& samples) {
  std::string out;
  // Float samples take four bytes whatever bits says, so a matching header needs bits = 32.
  const bool isFloat = spec.formatTag == 3 || (spec.formatTag == 0xFFFE && spec.subFormat == 3);
  for (float f : samples) {
    if (isFloat) {
      uint32_t bits;
      // Copying the bytes reads the float's bit pattern without breaking the aliasing rules.
      std::memcpy(&bits, &f, 4);
      Put32(out, bits);
    } else if (spec.bits == 8) {
      // 8-bit WAV samples are unsigned around 128: -1 becomes 1, 0 becomes 128 and 1 becomes 255.
      out.push_back(static_cast<char>(static_cast<uint8_t>(std::lround(f * 127.0f) + 128)));
    } else if (spec.bits == 16) {
      // Full scale is 32767 both ways, so -1 gives -32767. Nothing is clamped, so samples must lie
      // in -1..1.
      Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(f * 32767.0f))));
    } else if (spec.bits == 24) {
      // The sign survives in the low three bytes: -1 is 0xFF800001 and is written as 01 00 80.
      const auto v = static_cast<uint32_t>(static_cast<int32_t>(std::lround(f * 8388607.0f)));
      out.push_back(static_cast<char>(v & 0xFF));
      out.push_back(static_cast<char>((v >> 8) & 0xFF));
      out.push_back(static_cast<char>((v >> 16) & 0xFF));
    } else {
      // The product is taken in double because 2147483647 does not fit a float; it would round up
      // to 2^31 and overflow at full scale. Any depth not named above also lands here.
      Put32(out, static_cast<uint32_t>(static_cast<int32_t>(std::llround(f * 2147483647.0))));
    }
  }
  return out;
}

// The body is 16 bytes, or 40 for the extensible form, and its size is taken from what was really
// written.
inline std::string FormatChunk(const WavSpec& spec) {
  std::string body;
  Put16(body, spec.formatTag);
  Put16(body, static_cast<uint32_t>(spec.channels));
  Put32(body, static_cast<uint32_t>(spec.rate));
  Put32(body, static_cast<uint32_t>(spec.rate * spec.channels * spec.bits / 8));
  Put16(body, static_cast<uint32_t>(spec.channels * spec.bits / 8));
  Put16(body, static_cast<uint32_t>(spec.bits));
  if (spec.formatTag == 0xFFFE) {
    // Bytes that follow this field: 2 + 4 + 2 + 14 = 22.
    Put16(body, 22);
    Put16(body, static_cast<uint32_t>(spec.bits));
    Put32(body, spec.channels == 2 ? 3 : 4);
    Put16(body, spec.subFormat);
    // The length is passed because the literal starts with a zero byte; without it the string
    // would be empty.
    body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string chunk = "fmt ";
  Put32(chunk, static_cast<uint32_t>(body.size()));
  return chunk + body;
}

// The declared size is separate from the body so that a test can make it disagree. The id must be
// four characters, which is not checked.
inline std::string Chunk(const std::string& id, const std::string& body, uint32_t declared) {
  std::string c = id;
  Put32(c, declared);
  c += body;
  // Chunks start on even offsets, so an odd body gets a pad byte that the declared size leaves
  // out.
  if (body.size() % 2) c.push_back('\0');
  return c;
}

inline std::string Riff(const std::string& chunks) {
  std::string s = "RIFF";
  // The 4 covers the WAVE tag. Two 16-bit mono samples give chunks of 24 + 12 = 36 bytes, a
  // declared 40 and a file of 48.
  Put32(s, static_cast<uint32_t>(chunks.size() + 4));
  return s + "WAVE" + chunks;
}

inline std::string MakeWav(const WavSpec& spec, const std::vector<float>& samples) {
  const std::string data = EncodeSamples(spec, samples);
  return Riff(FormatChunk(spec) + Chunk("data", data, static_cast<uint32_t>(data.size())));
}

inline void WriteFile(const fs::path& file, const std::string& bytes) {
  // Binary mode keeps newline bytes from being translated on Windows. The stream closes on return,
  // before a test opens the file.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A clip holding one value in every sample.
inline std::shared_ptr<AudioClip> ConstantClip(float value, float seconds, int rate = 1000,
                                               int channels = 1) {
  // Rounding keeps a product just under a whole number from losing a frame.
  const auto frames = static_cast<size_t>(std::lround(seconds * static_cast<float>(rate)));
  return AudioClip::FromSamples("constant", std::vector<float>(frames * channels, value), channels,
                                rate);
}

// A world with a null-device audio system; the listener's globals reset around each test.
class AudioWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    // Volume and pause are static and outlive a test, so they are reset here and again in
    // TearDown.
    AudioListener::SetVolume(1.0f);
    AudioListener::SetPause(false);
    // The world owns the system; audio is a plain pointer into it and is good only while world
    // lives.
    audio = world.AddSystem(std::make_unique<AudioSystem>());
  }
  void TearDown() override {
    AudioListener::SetVolume(1.0f);
    AudioListener::SetPause(false);
  }
  // Steps the world by whole 1/60 s frames until at least seconds have passed.
  void Run(double seconds) {
    // The small subtraction keeps rounding noise from adding a frame: 0.5 s is 30 frames, 0.51 s
    // is 31.
    const int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-9));
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
  }
  // Mixes frames stereo frames from the system's mixer.
  std::vector<float> Mix(int frames) {
    // Left and right alternate, so frame i is at 2 * i and 2 * i + 1. Rendering also moves the
    // voices on.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    audio->mixer().Render(out.data(), frames);
    return out;
  }

  World world;
  AudioSystem* audio = nullptr;
};

}  // namespace engine::test
