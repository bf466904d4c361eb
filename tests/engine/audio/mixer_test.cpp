// The mixer on its own: sums, gains, master volume, resampling, looping, ends of voices,
// start delays and the sound clock.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <numeric>

#include "audio_test_support.h"

namespace engine::test {
namespace {

// Drives a mixer directly, with no world or audio system, and compares exact output samples with
// the state of its voices. Tests start voices from small constant clips, move time with Render,
// which makes sound, or Advance, which does not, and read position, delay and finished inside
// Locked. Low rates such as 1000 Hz make frame numbers easy to work out: 0.05 s is frame 50.
// Output is interleaved, so frame n has its left sample at 2 * n and its right at 2 * n + 1.
std::vector<float> Render(Mixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);  // must be overwritten
  m.Render(out.data(), frames);
  return out;
}

TEST(Mixer, SilenceWithoutVoices) {
  Mixer m(8000);
  for (float s : Render(m, 64)) EXPECT_EQ(s, 0.0f);
}

TEST(Mixer, OverlappingVoicesAddUpAndEndOnTheirOwn) {
  Mixer m(1000);
  auto longer = ConstantClip(0.25f, 0.2f);   // 200 frames at the mixer's rate
  auto shorter = ConstantClip(0.5f, 0.05f);  // 50 frames
  auto a = m.Start(longer, Voice{});
  auto b = m.Start(shorter, Voice{});
  EXPECT_EQ(m.voiceCount(), 2u);
  const auto out = Render(m, 100);
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  // Frame 49 is the last of the 50-frame clip, read here in the right ear; frame 50 must already
  // be without it.
  EXPECT_FLOAT_EQ(out[2 * 49 + 1], 0.75f);
  EXPECT_FLOAT_EQ(out[2 * 50], 0.25f);  // the short one has ended
  m.Locked([&] {
    // The handle stays readable after the mixer has dropped the voice, which is how an owner
    // learns that its sound has ended.
    EXPECT_TRUE(b->finished);
    EXPECT_FALSE(a->finished);
    EXPECT_DOUBLE_EQ(a->position, 100.0);
  });
  EXPECT_EQ(m.voiceCount(), 1u);
}

TEST(Mixer, GainsPerEarAndMasterVolumeScaleTheMix) {
  Mixer m(1000);
  Voice settings;
  settings.gainLeft = 1.0f;
  settings.gainRight = 0.5f;
  m.Start(ConstantClip(0.5f, 1.0f), settings);
  auto out = Render(m, 4);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], 0.25f);
  // The new volume must hold from the very first frame of the next Render; a gradual ramp would
  // fail here.
  m.SetMasterVolume(0.5f);
  out = Render(m, 4);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], 0.125f);
  m.SetMasterVolume(0.0f);
  out = Render(m, 4);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(Mixer, MasterVolumeIsClamped) {
  Mixer m;
  // NaN is listed because it compares false with both bounds and would slip through a plain clamp;
  // it has to end up as silence.
  const std::pair<float, float> cases[] = {
      {-1.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {4.0f, 1.0f}, {std::nanf(""), 0.0f}};
  for (auto [in, expected] : cases) {
    m.SetMasterVolume(in);
    EXPECT_FLOAT_EQ(m.masterVolume(), expected) << in;
  }
}

TEST(Mixer, LoudSumIsClippedToFullScale) {
  Mixer m(1000);
  for (int i = 0; i < 3; ++i) m.Start(ConstantClip(0.6f, 1.0f), Voice{});
  const auto out = Render(m, 2);
  // Three voices at 0.6 add up to 1.8, which is cut to 1.
  EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST(Mixer, ResamplesAClipOfAnotherRate) {
  // 100 frames at 24 kHz last 200 frames at 48 kHz, halfway values interpolated.
  std::vector<float> ramp(100);
  std::iota(ramp.begin(), ramp.end(), 0.0f);
  for (float& v : ramp) v /= 100.0f;
  Mixer m(48000);
  auto v = m.Start(AudioClip::FromSamples("ramp", ramp, 1, 24000), Voice{});
  const auto out = Render(m, 256);
  // Output frame n reads the clip at n / 2: frame 10 hits sample 5 (0.05), and frame 11 falls at
  // 5.5, halfway between 0.05 and 0.06.
  EXPECT_FLOAT_EQ(out[2 * 10], 0.05f);
  EXPECT_NEAR(out[2 * 11], 0.055f, 1e-6f);
  // Frame 197 reads 98.5, still between two real samples. Frame 199 would read 99.5, past the last
  // one, and its value is left unchecked.
  EXPECT_NE(out[2 * 197], 0.0f);
  EXPECT_EQ(out[2 * 200], 0.0f);
  m.Locked([&] { EXPECT_TRUE(v->finished); });
}

TEST(Mixer, StereoClipKeepsItsChannelsAndMonoFeedsBothEars) {
  Mixer m(1000);
  m.Start(AudioClip::FromSamples("st", {0.2f, -0.4f, 0.2f, -0.4f}, 2, 1000), Voice{});
  m.Start(AudioClip::FromSamples("mono", {0.1f, 0.1f}, 1, 1000), Voice{});
  const auto out = Render(m, 1);
  // The mono 0.1 is added to both ears: 0.2 + 0.1 on the left and -0.4 + 0.1 on the right.
  EXPECT_FLOAT_EQ(out[0], 0.3f);
  EXPECT_FLOAT_EQ(out[1], -0.3f);
}

TEST(Mixer, PitchChangesSpeedAndLoopWraps) {
  Mixer m(1000);
  Voice fast;
  fast.pitch = 2.0f;
  auto f = m.Start(ConstantClip(0.5f, 0.1f), fast);  // 100 frames, played in 50
  Voice looping;
  looping.loop = true;
  auto l = m.Start(ConstantClip(0.25f, 0.03f), looping);
  const auto out = Render(m, 80);
  EXPECT_FLOAT_EQ(out[2 * 49], 0.75f);
  EXPECT_FLOAT_EQ(out[2 * 50], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 79], 0.25f);
  m.Locked([&] {
    EXPECT_TRUE(f->finished);
    EXPECT_FALSE(l->finished);
    // The 30-frame loop wraps twice in 80 frames, and the position carries on from the remainder,
    // 20, not from zero.
    EXPECT_NEAR(l->position, 80.0 - 60.0, 1e-9);
  });
}

TEST(Mixer, PausedVoiceAndPausedMixerHoldStill) {
  Mixer m(1000);
  Voice held;
  held.paused = true;
  auto h = m.Start(ConstantClip(0.5f, 1.0f), held);
  auto p = m.Start(ConstantClip(0.5f, 1.0f), Voice{});
  EXPECT_FLOAT_EQ(Render(m, 10)[0], 0.5f);
  m.SetPaused(true);
  EXPECT_FLOAT_EQ(Render(m, 10)[0], 0.0f);
  m.Advance(0.5);
  m.Locked([&] {
    EXPECT_DOUBLE_EQ(h->position, 0.0);
    // The 10 frames played before the pause are all that count; neither the paused Render nor the
    // half second of Advance moves the voice.
    EXPECT_DOUBLE_EQ(p->position, 10.0);
  });
}

TEST(Mixer, AdvanceMovesVoicesWithoutSound) {
  Mixer m(48000);
  auto clip = ConstantClip(0.5f, 0.5f, 22050);
  auto v = m.Start(clip, Voice{});
  m.Advance(0.25);
  m.Locked([&] {
    // Position is in frames of the clip, not of the output: 0.25 s is 5512.5 at 22050 Hz, although
    // the mixer runs at 48000.
    EXPECT_NEAR(v->position, 22050 * 0.25, 1e-6);
    EXPECT_FALSE(v->finished);
  });
  // In total 0.51 s have passed, just over the clip's 0.5 s, so the voice ends without ever being
  // rendered.
  m.Advance(0.26);
  m.Locked([&] { EXPECT_TRUE(v->finished); });
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, StopDropsTheVoiceAndEmptyClipsNeverStart) {
  Mixer m(1000);
  auto v = m.Start(ConstantClip(0.5f, 1.0f), Voice{});
  m.Stop(v);
  EXPECT_EQ(m.voiceCount(), 0u);
  EXPECT_FLOAT_EQ(Render(m, 1)[0], 0.0f);
  // Starting an empty clip still returns a usable handle, already finished, and adds no voice.
  auto empty = m.Start(AudioClip::FromSamples("none", {}, 1, 1000), Voice{});
  m.Locked([&] { EXPECT_TRUE(empty->finished); });
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, PositionedGainsTakeTheClipFoldedToMono) {
  Mixer m(1000);
  Voice v;
  v.gainLeft = v.gainRight = 0.5f;  // flat half
  v.mixLeft = 0.0f;                 // positioned half, hard right
  v.mixRight = 0.5f;
  m.Start(AudioClip::FromSamples("st", {0.6f, -0.2f, 0.6f, -0.2f}, 2, 1000), v);
  m.Start(AudioClip::FromSamples("mono", {0.2f, 0.2f}, 1, 1000), v);
  const auto out = Render(m, 1);
  // With mixLeft at 0 the left ear has the flat part alone: 0.3 from the stereo clip and 0.1 from
  // the mono one.
  EXPECT_FLOAT_EQ(out[0], 0.5f * 0.6f + 0.5f * 0.2f);
  // The flat parts, -0.1 and 0.1, cancel. The folded stereo clip is (0.6 - 0.2) / 2 = 0.2, so each
  // positioned part adds 0.1 and the ear gets 0.2.
  EXPECT_FLOAT_EQ(out[1], 0.5f * -0.2f + 0.5f * 0.2f + (0.5f * 0.2f + 0.5f * 0.2f));
}

TEST(Mixer, DelayedVoiceStartsOnItsOutputFrame) {
  Mixer m(1000);
  Voice late;
  late.delay = 0.015;  // 15 frames
  auto v = m.Start(ConstantClip(0.5f, 0.1f), late);
  m.Start(ConstantClip(0.25f, 1.0f), Voice{});  // a voice already playing is not held up
  auto out = Render(m, 10);
  for (int i = 0; i < 10; ++i) ASSERT_FLOAT_EQ(out[2 * i], 0.25f) << i;
  out = Render(m, 10);
  EXPECT_FLOAT_EQ(out[2 * 4], 0.25f);
  // The wait carries over between calls: 10 of its 15 frames went in the first Render, so the
  // voice enters at frame 5 of the second.
  EXPECT_FLOAT_EQ(out[2 * 5], 0.75f);
  m.Locked([&] {
    EXPECT_DOUBLE_EQ(v->position, 5.0);
    EXPECT_DOUBLE_EQ(v->delay, 0.0);
  });
  // Its whole length plays after the wait.
  out = Render(m, 100);
  // Five of the 100 clip frames were already played, so the last one falls at frame 94 here.
  EXPECT_FLOAT_EQ(out[2 * 94], 0.75f);
  EXPECT_FLOAT_EQ(out[2 * 95], 0.25f);
}

TEST(Mixer, AdvanceSpendsTheDelayFirst) {
  Mixer m(48000);
  Voice late;
  late.delay = 0.25;
  late.pitch = 2.0f;  // the wait is real time, not clip time
  auto v = m.Start(ConstantClip(0.5f, 1.0f, 1000), late);
  m.Advance(0.2);
  m.Locked([&] { EXPECT_DOUBLE_EQ(v->position, 0.0); });
  m.Advance(0.1);
  // The first 0.05 s of this step finish the wait; the other 0.05 s play at double speed, 100 clip
  // frames.
  m.Locked([&] { EXPECT_NEAR(v->position, 0.05 * 1000 * 2, 1e-6); });
  Voice negative;
  negative.delay = -3;  // no wait
  auto n = m.Start(ConstantClip(0.5f, 1.0f, 1000), negative);
  m.Advance(0.1);
  m.Locked([&] { EXPECT_NEAR(n->position, 100.0, 1e-6); });
}

TEST(Mixer, SoundClockRunsWithOutputAndSchedulesStarts) {
  Mixer m(1000);
  EXPECT_DOUBLE_EQ(m.dspTime(), 0.0);
  Render(m, 250);
  EXPECT_DOUBLE_EQ(m.dspTime(), 0.25);
  m.Advance(0.5);
  EXPECT_DOUBLE_EQ(m.dspTime(), 0.75);
  m.SetPaused(true);  // the clock runs on; voices hold
  Render(m, 250);
  m.Advance(0.25);
  // Paused time counts in full: 0.75 + 250 / 1000 + 0.25 = 1.25.
  EXPECT_DOUBLE_EQ(m.dspTime(), 1.25);
  m.SetPaused(false);

  auto a = m.StartAt(ConstantClip(0.5f, 1.0f), Voice{}, 1.26);
  auto b = m.StartAt(ConstantClip(0.25f, 1.0f), Voice{}, 1.26);
  auto past = m.StartAt(ConstantClip(0.125f, 1.0f), Voice{}, 0.5);  // already passed: at once
  auto out = Render(m, 20);
  EXPECT_FLOAT_EQ(out[2 * 9], 0.125f);
  // The start at 1.26 is 10 frames after the clock's 1.25, so both scheduled voices join the late
  // one there: 0.5 + 0.25 + 0.125.
  EXPECT_FLOAT_EQ(out[2 * 10], 0.875f);
  m.Locked([&] {
    // Voices given the same start time must stay on the same frame, so that layered sounds do not
    // drift apart.
    EXPECT_DOUBLE_EQ(a->position, b->position);
    EXPECT_DOUBLE_EQ(past->position, 20.0);
  });
}

// Mixing ahead for a device that plays the game clock's sound: the same samples Render would
// give, while voices, their waits and the clock stay where they were.
TEST(Mixer, PreviewMixesAheadWithoutMovingAnything) {
  // Two mixers get the same voices: one is previewed, the other really rendered as the reference.
  Mixer ahead(1000), pulled(1000);
  for (Mixer* m : {&ahead, &pulled}) {
    m->Start(ConstantClip(0.5f, 0.05f), Voice{});
    Voice waiting;
    // The 100 frames looked at cover this start at frame 20 and the other voice's end at frame 50,
    // so the preview has to handle both without recording either.
    waiting.delay = 0.02;
    m->Start(ConstantClip(0.25f, 0.1f), waiting);
  }
  std::vector<float> preview(200, 99.0f);
  ahead.Preview(preview.data(), 100);
  EXPECT_EQ(preview, Render(pulled, 100));
  EXPECT_EQ(ahead.voiceCount(), 2u);
  EXPECT_DOUBLE_EQ(ahead.dspTime(), 0.0);
  std::vector<float> again(200);
  ahead.Preview(again.data(), 100);
  EXPECT_EQ(again, preview) << "nothing moved, so the same frames again";
  ahead.Advance(0.1);
  // After 0.1 s the delayed voice has played 80 of its 100 frames, so it is the one still counted.
  EXPECT_EQ(ahead.voiceCount(), 1u) << "the short voice ends with the clock";
}

}  // namespace
}  // namespace engine::test
