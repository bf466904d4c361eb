// WAV loading through AudioClip::Load on files written to a temporary folder.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/wav_reader.h"
#include "engine/core/log.h"

namespace engine::test {
namespace {

// A short ramp, distinct per channel so swapped or merged channels show.
std::vector<float> TestSignal(int frames, int channels) {
  // Samples are interleaved by frame, so stereo reads 0, -0, 0.125, -0.125 and so on. The ramp
  // restarts every 8 frames and peaks at 0.875, which stays clear of full scale where integer
  // formats clip.
  std::vector<float> s;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) s.push_back((c == 0 ? 1.0f : -1.0f) * (i % 8) / 8.0f);
  return s;
}

// The tolerance follows the step size of the encoding: 8 bits resolve about 1/128, so 1/100 is
// enough, and 16 bits about 1/32768, so 1e-4 is. Float data must come back exactly, hence 0.
struct FormatCase {
  const char* label;
  WavSpec spec;
  float tolerance;
};

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, LoadsSamplesRateAndChannels) {
  Log::SetEcho(false);
  const FormatCase& c = GetParam();
  TempDir dir;
  const int frames = 300;
  const std::vector<float> signal = TestSignal(frames, c.spec.channels);
  WriteFile(dir / "shot.wav", MakeWav(c.spec, signal));

  // No name is passed in; the clip takes it from the file name without folder or extension.
  auto clip = AudioClip::Load((dir / "shot.wav").string());
  ASSERT_TRUE(clip) << c.label;
  EXPECT_EQ(clip->name(), "shot");
  EXPECT_EQ(clip->channels(), c.spec.channels);
  EXPECT_EQ(clip->frequency(), c.spec.rate);
  // samples() counts frames, not single values: a stereo case reports 300 here while data() holds
  // 600 floats.
  EXPECT_EQ(clip->samples(), frames);
  EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(frames) / c.spec.rate);
  // This has to be an ASSERT, because the loop below indexes data() by the length of the signal.
  ASSERT_EQ(clip->data().size(), signal.size());
  for (size_t i = 0; i < signal.size(); ++i)
    ASSERT_NEAR(clip->data()[i], signal[i], c.tolerance) << c.label << " sample " << i;
}

// Each spec lists the format tag, the encoding, bits, channels and rate. The two extensible cases
// differ in the first pair: the tag there is 0xFFFE and the second number tells whether the
// samples are PCM (1) or float (3).
INSTANTIATE_TEST_SUITE_P(
    Clip, WavFormats,
    ::testing::Values(FormatCase{"pcm8 mono", {1, 1, 8, 1, 11025}, 1.0f / 100},
                      FormatCase{"pcm8 stereo", {1, 1, 8, 2, 22050}, 1.0f / 100},
                      FormatCase{"pcm16 mono", {1, 1, 16, 1, 44100}, 1e-4f},
                      FormatCase{"pcm16 stereo", {1, 1, 16, 2, 48000}, 1e-4f},
                      FormatCase{"pcm24 stereo", {1, 1, 24, 2, 96000}, 1e-6f},
                      FormatCase{"pcm32 mono", {1, 1, 32, 1, 8000}, 1e-6f},
                      FormatCase{"float mono", {3, 3, 32, 1, 44100}, 0.0f},
                      FormatCase{"float stereo", {3, 3, 32, 2, 32000}, 0.0f},
                      FormatCase{"extensible float", {0xFFFE, 3, 32, 2, 44100}, 0.0f},
                      FormatCase{"extensible pcm16", {0xFFFE, 1, 16, 1, 44100}, 1e-4f}),
    [](const auto& info) {
      // GoogleTest accepts no spaces in parameter names, so "pcm8 mono" becomes "pcm8_mono". The
      // labels must stay unique, since they become test names.
      std::string n = info.param.label;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(WavLayout, SkipsOtherChunksIncludingOddSizedOnes) {
  const WavSpec spec;
  const std::string data = EncodeSamples(spec, {0.5f, -0.5f});
  // An odd-sized LIST chunk carries a pad byte that must be skipped.
  const std::string bytes = Riff(Chunk("LIST", "abc", 3) + FormatChunk(spec) +
                                 Chunk("data", data, static_cast<uint32_t>(data.size())));
  WavData wav;
  std::string error;
  ASSERT_TRUE(ParseWav(bytes, wav, error)) << error;
  ASSERT_EQ(wav.samples.size(), 2u);
  // Checking the second sample shows that the data starts at the right byte; a reader off by the
  // pad byte would not find the data header at all.
  EXPECT_NEAR(wav.samples[1], -0.5f, 1e-4f);
}

TEST(WavLayout, DataSizeLeftOpenOrTooLargeTakesWhatTheFileHolds) {
  const WavSpec spec;
  const std::string data = EncodeSamples(spec, {0.25f, 0.5f, 0.75f});
  // The default spec is 16-bit mono, so the three samples take 6 bytes. Declared sizes of
  // 0xFFFFFFFF and 106 must both be cut back to those 6 bytes.
  for (uint32_t declared : {0xFFFFFFFFu, static_cast<uint32_t>(data.size() + 100)}) {
    WavData wav;
    std::string error;
    ASSERT_TRUE(ParseWav(Riff(FormatChunk(spec) + Chunk("data", data, declared)), wav, error));
    EXPECT_EQ(wav.samples.size(), 3u) << declared;
  }
  // A data chunk that says it is empty is an empty clip, whatever follows it.
  WavData empty;
  std::string why;
  // The trailing LIST chunk carries real sample bytes on purpose: a reader that took a size of 0
  // to mean "up to the end of the file" would return samples here.
  ASSERT_TRUE(ParseWav(Riff(FormatChunk(spec) + Chunk("data", "", 0) + Chunk("LIST", data, 6)),
                       empty, why));
  EXPECT_TRUE(empty.samples.empty());
  // A file cut in the middle of a frame keeps the whole frames only.
  std::string cut = "data";
  // The header promises 6 bytes but 5 follow, which is two 16-bit samples and half of a third.
  Put32(cut, 6);
  cut += data.substr(0, 5);
  WavData wav;
  std::string error;
  ASSERT_TRUE(ParseWav(Riff(FormatChunk(spec) + cut), wav, error));
  EXPECT_EQ(wav.samples.size(), 2u);
}

// The bytes are a std::string because WAV data contains zero bytes. The reason is the text
// expected in the log right after the path.
struct BrokenCase {
  const char* label;
  std::string bytes;
  const char* reason;
};

// The specs below are copies of a valid one with a single field changed, so a refusal can be
// traced to the check for that field.
std::vector<BrokenCase> BrokenFiles() {
  WavSpec pcm;
  const std::string data = Chunk("data", EncodeSamples(pcm, {0.1f, 0.2f}), 4);
  WavSpec twelveBit = pcm;
  twelveBit.bits = 12;
  WavSpec adpcm = pcm;
  adpcm.formatTag = 2;
  WavSpec surround = pcm;
  surround.channels = 6;
  WavSpec noRate = pcm;
  noRate.rate = 0;
  WavSpec float16 = pcm;
  float16.formatTag = 3;
  std::string badAlign = FormatChunk(pcm);
  // The chunk header takes 8 bytes, and tag, channels, rate and byte rate take the next 12, so
  // this is the low byte of the block align. A mono 16-bit file has 2 there.
  badAlign[8 + 12] = 7;  // block align no longer matches channels x bytes
  // This chunk is complete but declares just 8 bytes, fewer than the 16 of a basic format chunk.
  // The "cut format" case differs: its header is intact, but the file ends 6 bytes into the body.
  std::string shortFormat = "fmt ";
  Put32(shortFormat, 8);
  shortFormat += std::string(8, '\1');
  // Entries with zero bytes inside a literal pass an explicit length, because building the string
  // from the bare literal would stop at the first zero.
  return {
      {"empty", "", "not a RIFF/WAVE file"},
      {"not riff", "RIFX" + std::string(40, '\0'), "not a RIFF/WAVE file"},
      {"not wave", std::string("RIFF\x10\0\0\0AVI ", 12) + std::string(8, '\0'),
       "not a RIFF/WAVE file"},
      {"no format", Riff(data), "data chunk before the format chunk"},
      {"no data", Riff(FormatChunk(pcm)), "no data chunk"},
      {"nothing", Riff(""), "no format chunk"},
      {"short format", Riff(shortFormat + data), "format chunk too short"},
      {"cut format", Riff(FormatChunk(pcm).substr(0, 14)), "format chunk cut short"},
      {"12 bit", Riff(FormatChunk(twelveBit) + data), "unsupported sample size"},
      {"16 bit float", Riff(FormatChunk(float16) + data), "unsupported sample size"},
      {"adpcm", Riff(FormatChunk(adpcm) + data), "unsupported encoding"},
      {"6 channels", Riff(FormatChunk(surround) + data), "unsupported channel count"},
      {"zero rate", Riff(FormatChunk(noRate) + data), "bad sample rate"},
      {"block align", Riff(badAlign + data), "block size 7 does not match the format"},
  };
}

TEST(WavBroken, RefusedWithAReasonInTheLog) {
  Log::SetEcho(false);
  TempDir dir;
  for (const BrokenCase& c : BrokenFiles()) {
    // The path is the same in each round, so without clearing, a line left by an earlier case with
    // the same reason could satisfy the check.
    Log::Clear();
    const auto path = dir / "broken.wav";
    WriteFile(path, c.bytes);
    EXPECT_FALSE(AudioClip::Load(path.string())) << c.label;
    EXPECT_TRUE(Log::Contains("audio: cannot read clip '" + path.string() + "': " + c.reason))
        << c.label << ": " << (Log::Lines().empty() ? "no log line" : Log::Lines().back());
  }
}

TEST(WavBroken, MissingFileIsReported) {
  Log::SetEcho(false);
  Log::Clear();
  // A file that cannot be opened gets its own message, "cannot open", apart from the "cannot read"
  // of a file with bad content.
  EXPECT_FALSE(AudioClip::Load("/nonexistent/voice.wav"));
  EXPECT_TRUE(Log::Contains("audio: cannot open clip '/nonexistent/voice.wav'"));
}

TEST(ClipFromSamples, KeepsWholeFramesAndRefusesImpossibleFormats) {
  Log::SetEcho(false);
  // Five values at two channels make two whole frames; the fifth value is dropped. Sample(1, 1) is
  // then value 1 * 2 + 1 = 3, which is 0.4.
  auto clip = AudioClip::FromSamples("beep", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 2, 8000);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 2);
  EXPECT_FLOAT_EQ(clip->Sample(1, 1), 0.4f);
  EXPECT_FLOAT_EQ(clip->Sample(2, 0), 0.0f);  // past the end reads silence
  EXPECT_FLOAT_EQ(clip->length(), 2.0f / 8000);
  Log::Clear();
  // Three channels and a rate of 0 are both refused. The log is cleared once before the pair, so
  // both lines can be looked up afterwards.
  EXPECT_FALSE(AudioClip::FromSamples("x", {0.0f}, 3, 8000));
  EXPECT_FALSE(AudioClip::FromSamples("y", {0.0f}, 1, 0));
  EXPECT_TRUE(Log::Contains("audio: clip 'x' has an impossible format"));
  EXPECT_TRUE(Log::Contains("audio: clip 'y' has an impossible format"));
}

}  // namespace
}  // namespace engine::test
