// WAV reading: RIFF/WAVE files with PCM (8-bit unsigned, 16/24/32-bit signed) or 32-bit float
// samples, mono or stereo, at any rate, turned into interleaved floats. Tolerant of the
// sloppy sizes some writers leave behind (a data chunk that claims more than the file holds);
// refuses anything whose format it cannot be sure of. Leans on nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WavData {
  int channels = 0;
  int frequency = 0;
  int bitsPerSample = 0;
  bool isFloat = false;
  std::vector<float> samples;  // interleaved
};

// True on success; otherwise false with a short reason in error.
bool ParseWav(std::string_view bytes, WavData& out, std::string& error);

}  // namespace engine
