/*
 * Turns hand-written syllable lists into audio clips and keeps them until the program ends. Voice
 * wraps the index, has Make synthesise that speaker's complete set through Speak on first use, and
 * returns the stored set from then on. FootstepClips likewise builds its four steps once, from
 * filtered noise and a low sine. Voice fills its cache without a lock, so calls to it belong on
 * one thread.
 */
#include "game/soldier_ai/soldier_voices.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "game/soldier_ai/voice_synth.h"

namespace outpost {
namespace {

using voice::Speak;
using voice::Speaker;
using voice::Syllable;
using Line = std::vector<Syllable>;

// A laugh: breathy syllables falling in pitch.
Line Laugh(char vowel, int count, float pitch) {
  // With pitch 1.35 and count 5 the syllables start at 1.35, 1.28, 1.21, 1.14 and 1.07, and the
  // last one ends at 1.02. A 0.06 s pause follows each.
  Line l;
  for (int i = 0; i < count; ++i) {
    l.push_back({"h", vowel, "", 0.11f, pitch - 0.07f * i, pitch - 0.07f * i - 0.05f});
    l.push_back({"", ' ', "", 0.06f});
  }
  return l;
}

// Expects an index already wrapped into 0..kVoiceCount-1. If kVoiceCount grows without a new row
// here, the extra voices get Speaker's default values.
SoldierVoice Make(int index) {
  static const std::array<Speaker, kVoiceCount> speakers{{
      {108, 1.0f, 0.05f, 0.012f, 11},
      {128, 1.07f, 0.08f, 0.008f, 23},
      {94, 0.95f, 0.04f, 0.02f, 37},
  }};
  const Speaker& sp = speakers[static_cast<size_t>(index)];
  const std::string who = "voice" + std::to_string(index) + " ";
  auto say = [&](const char* what, const Line& line) { return Speak(who + what, sp, line); };
  SoldierVoice v;
  // Pitches are factors of the speaker's own: for the 108 Hz speaker the second syllable glides
  // from 102.6 Hz (0.95) to 86.4 Hz (0.8).
  v.stay1 = say("hold here", {{"h", 'o', "ld", 0.2f, 1.0f}, {"h", 'I', "r", 0.26f, 0.95f, 0.8f}});
  v.stay2 = say("holding", {{"h", 'o', "l", 0.17f, 1.05f}, {"d", 'I', "n", 0.22f, 0.92f, 0.82f}});
  v.follow1 = say("on me", {{"", 'A', "n", 0.16f, 1.0f}, {"m", 'i', "", 0.28f, 1.02f, 0.86f}});
  v.follow2 = say("right behind you", {{"r", 'a', "t", 0.17f, 1.06f},
                                       {"b", 'i', "", 0.08f, 1.0f},
                                       {"h", 'a', "nd", 0.17f, 1.0f},
                                       {"y", 'u', "", 0.24f, 0.94f, 0.8f}});
  v.moveTo1 = say("go go go", {{"g", 'o', "", 0.14f, 1.12f},
                               {"", ' ', "", 0.04f},
                               {"g", 'o', "", 0.14f, 1.18f},
                               {"", ' ', "", 0.04f},
                               {"g", 'o', "", 0.22f, 1.25f, 1.05f}});
  v.moveTo2 = say("moving up", {{"m", 'u', "", 0.13f, 1.05f},
                                {"v", 'I', "n", 0.14f, 1.0f},
                                {"", 'A', "p", 0.2f, 1.12f, 0.95f}});
  v.joke1 = say("laugh", Laugh('a', 5, 1.35f));
  v.joke2 = say("chuckle", Laugh('e', 4, 1.5f));
  v.pain = say("grunt", {{"", 'A', "", 0.12f, 1.15f, 0.9f, 0.8f}});
  v.death = say("cry", {{"", 'a', "", 0.5f, 1.3f, 0.65f}});
  // Alerts peak at 1.28 to 1.3 times the speaker's pitch and the taunts below at 1.12 to 1.2,
  // which makes the alerts sound more urgent.
  v.alerts = {say("contact", {{"k", 'A', "n", 0.15f, 1.28f}, {"t", 'E', "kt", 0.2f, 1.2f, 1.0f}}),
              say("enemy", {{"", 'e', "", 0.11f, 1.3f},
                            {"n", 'a', "", 0.09f, 1.22f},
                            {"m", 'i', "", 0.24f, 1.15f, 0.95f}}),
              say("over there", {{"", 'o', "", 0.12f, 1.2f},
                                 {"v", 'R', "", 0.1f, 1.15f},
                                 {"d", 'e', "r", 0.26f, 1.3f, 1.0f}})};
  v.taunts = {
      say("come on", {{"k", 'A', "m", 0.14f, 1.12f}, {"", 'A', "n", 0.24f, 1.0f, 0.85f}}),
      say("get down", {{"g", 'e', "t", 0.11f, 1.18f}, {"d", 'a', "wn", 0.28f, 1.05f, 0.85f}}),
      say("take that", {{"t", 'e', "k", 0.14f, 1.12f}, {"d", 'E', "t", 0.22f, 1.02f, 0.9f}}),
      say("move", {{"m", 'u', "v", 0.3f, 1.2f, 0.95f}})};
  return v;
}

// A step: the heel and then the sole on loose ground, a dull thump under a crunch.
Clip Step(int variant) {
  constexpr int kRate = 22050;
  // A fixed seed per variant gives the same four steps on every run.
  engine::RandomStream rng(101 + variant * 7);
  // 22050 * 14 / 100 = 3087 samples, or 0.14 s.
  const int n = kRate * 14 / 100;
  std::vector<float> s(static_cast<size_t>(n));
  // The second strike comes after 35, 45, 55 or 65 ms for variants 0 to 3.
  const float second = 0.035f + 0.01f * static_cast<float>(variant);
  float low = 0, lower = 0;
  for (int k = 0; k < n; ++k) {
    const float t = static_cast<float>(k) / kRate;
    const float white = rng.Range(-1.0f, 1.0f);
    // Two low-pass filters in a row: lower follows low and is the duller of the two. Both carry
    // their state from sample to sample.
    low += (white - low) * 0.35f;
    lower += (low - lower) * 0.25f;
    float env = std::exp(-t * 45);
    if (t >= second) env += 0.7f * std::exp(-(t - second) * 60);
    const float thump =
        std::sin(2 * 3.14159265f * (70.0f + 10.0f * variant) * t) * std::exp(-t * 40);
    // The tanh keeps the sum of crunch and thump within -1..1.
    s[static_cast<size_t>(k)] =
        std::tanh(1.3f * (env * (0.55f * low + 0.45f * lower) + 0.5f * thump));
  }
  return engine::AudioClip::FromSamples("step " + std::to_string(variant), std::move(s), 1, kRate);
}

}  // namespace

const SoldierVoice& Voice(int index) {
  // Each speaker is made the first time a soldier needs it.
  static std::array<std::unique_ptr<SoldierVoice>, kVoiceCount> voices;
  // The second modulo handles negative indices: -1 gives -1, then 2, while 4 gives 1.
  const int i = ((index % kVoiceCount) + kVoiceCount) % kVoiceCount;
  auto& v = voices[static_cast<size_t>(i)];
  // The set lives on the heap and is not replaced once made, so returned references stay valid.
  if (!v) v = std::make_unique<SoldierVoice>(Make(i));
  return *v;
}

const std::vector<Clip>& FootstepClips() {
  static const std::vector<Clip> steps{Step(0), Step(1), Step(2), Step(3)};
  return steps;
}

}  // namespace outpost
