/*
 * Turns syllables into one mono clip by passing a sound source through resonant filters. Segments
 * flattens the line into stretches with target formants, levels and pitch, and Speak walks them
 * sample by sample, sliding towards each target instead of jumping. Voiced sound comes from the
 * slope of a glottal pulse, consonant noise from random samples. Filter and phase state carries
 * over from one stretch to the next, so they must be processed in order. The random stream starts
 * from the speaker's seed, so equal input gives equal sound.
 */
#include "game/soldier_ai/voice_synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace outpost::voice {
namespace {

// Used for the sample counts, the filter angles and the finished clip alike; they have to agree,
// or pitch and length shift.
constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

struct Formants {
  float f1, f2, f3;
};

// Case matters: 'a' and 'A' are different vowels. An unknown letter gets the neutral
// 500/1500/2500.
Formants VowelFormants(char v) {
  switch (v) {
    case 'a':
      return {730, 1090, 2440};
    case 'e':
      return {530, 1840, 2480};
    case 'i':
      return {280, 2250, 2900};
    case 'o':
      return {500, 850, 2400};
    case 'u':
      return {320, 870, 2240};
    case 'A':
      return {640, 1190, 2390};
    case 'E':
      return {660, 1720, 2410};
    case 'I':
      return {390, 1990, 2550};
    case 'R':
      return {490, 1350, 1690};
    default:
      return {500, 1500, 2500};
  }
}

// One stretch of sound: where the formants head, how loud the voice and the noise are.
struct Segment {
  float seconds;
  Formants formants;
  float voice;     // glottal source level
  float noise;     // noise level
  float noiseCut;  // 0..1 brightness of the noise (1: hiss)
  float pitchFrom, pitchTo;
  bool noiseThroughFormants;  // aspiration: noise shaped like the vowel
};

// A two-pole filter that boosts sound around freq. The last two outputs are its memory, so each
// filter in a chain needs its own object, stepped once per sample.
class Resonator {
 public:
  float Step(float x, float freq, float bandwidth) {
    // Below 1 for any positive bandwidth, which makes the ringing die out; 90 Hz gives about
    // 0.987, and wider bands decay faster.
    const float r = std::exp(-kPi * bandwidth / kRate);
    const float b1 = 2 * r * std::cos(2 * kPi * freq / kRate);
    const float b2 = -r * r;
    // The factor (1 - b1 - b2) holds the gain at zero frequency to 1 wherever the resonance sits.
    const float y = (1 - b1 - b2) * x + b1 * y1_ + b2 * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float y1_ = 0, y2_ = 0;
};

// Consonants before or after a vowel, as segments that lead into (or out of) its formants.
void Consonant(char c, const Formants& vowel, float pitch, std::vector<Segment>& out) {
  const Formants nasal{260, c == 'm' ? 1100.0f : 1600.0f, 2300};
  switch (c) {
    case 'p':
    case 't':
    case 'k': {
      // The silent gap is what lets the burst be heard as a stop. The three parts add 0.08 s to
      // the syllable.
      out.push_back({0.035f, vowel, 0, 0, 0, pitch, pitch, false});  // closure
      // Speak sends values above 0.8 through its hiss filter, so 't' hisses while 'k' and 'p' get
      // duller, low-passed noise.
      const float cut = c == 't' ? 0.95f : (c == 'k' ? 0.6f : 0.3f);
      out.push_back({0.015f, vowel, 0, 1.0f, cut, pitch, pitch, false});    // burst
      out.push_back({0.03f, vowel, 0.1f, 0.5f, 0.5f, pitch, pitch, true});  // aspiration
      break;
    }
    case 'b':
    case 'd':
    case 'g': {
      out.push_back({0.025f, {250, 800, 2200}, 0.15f, 0, 0, pitch, pitch, false});
      const float cut = c == 'd' ? 0.85f : (c == 'g' ? 0.55f : 0.25f);
      out.push_back({0.01f, vowel, 0.3f, 0.5f, cut, pitch, pitch, false});
      break;
    }
    case 's':
    case 'z':
      out.push_back({0.085f, vowel, c == 'z' ? 0.25f : 0, 0.45f, 1.0f, pitch, pitch, false});
      break;
    case 'f':
    case 'v':
      out.push_back({0.07f, vowel, c == 'v' ? 0.3f : 0, 0.25f, 0.8f, pitch, pitch, false});
      break;
    case 'h':
      out.push_back({0.055f, vowel, 0, 0.55f, 0.5f, pitch, pitch, true});
      break;
    case 'm':
    case 'n':
      out.push_back({0.06f, nasal, 0.45f, 0, 0, pitch, pitch, false});
      break;
    case 'l':
      out.push_back({0.05f, {350, 1100, 2700}, 0.6f, 0, 0, pitch, pitch, false});
      break;
    case 'r':
      out.push_back({0.05f, {420, 1250, 1600}, 0.6f, 0, 0, pitch, pitch, false});
      break;
    case 'w':
      out.push_back({0.045f, {300, 700, 2200}, 0.6f, 0, 0, pitch, pitch, false});
      break;
    case 'y':
      out.push_back({0.045f, {280, 2300, 3000}, 0.6f, 0, 0, pitch, pitch, false});
      break;
    default:
      // Other letters add no segment and are skipped silently.
      break;
  }
}

std::vector<Segment> Segments(const std::vector<Syllable>& line, float basePitch) {
  std::vector<Segment> out;
  for (const Syllable& s : line) {
    const float from = basePitch * s.pitch;
    // Without a positive end pitch the syllable falls by 7 percent: 108 Hz ends at about 100.4 Hz.
    const float to = basePitch * (s.pitchEnd > 0 ? s.pitchEnd : s.pitch * 0.93f);
    // A pause uses just the length and pitch; onset, coda and loudness are ignored.
    if (s.vowel == ' ') {
      out.push_back({s.seconds, {500, 1500, 2500}, 0, 0, 0, from, from, false});
      continue;
    }
    const Formants f = VowelFormants(s.vowel);
    // The onset takes the starting pitch and the coda the final one, so pitch does not jump at the
    // vowel's edges. Consonants add to the given length: "h", 'o', "ld" at 0.2 s lasts 0.055 + 0.2
    // + 0.05 + 0.035 = 0.34 s.
    for (char c : s.onset) Consonant(c, f, from, out);
    out.push_back({s.seconds, f, s.loudness, 0, 0, from, to, false});
    for (char c : s.coda) Consonant(c, f, to, out);
  }
  // A short tail so the last sound decays instead of clicking off.
  out.push_back({0.06f, out.empty() ? Formants{500, 1500, 2500} : out.back().formants, 0, 0, 0,
                 basePitch, basePitch, false});
  return out;
}

// The glottal pulse (a smooth opening, a quick close), taken as its slope: rich in harmonics.
float Pulse(float phase) {
  // Rises from 0 to 1 over the first 40 percent of the cycle, falls back to 0 by 56 percent and
  // stays closed for the rest. The pieces meet without a step.
  if (phase < 0.4f) return 0.5f * (1 - std::cos(kPi * phase / 0.4f));
  if (phase < 0.56f) return std::cos(kPi * (phase - 0.4f) / 0.32f);
  return 0;
}

}  // namespace

std::shared_ptr<engine::AudioClip> Speak(const std::string& name, const Speaker& speaker,
                                         const std::vector<Syllable>& line) {
  engine::RandomStream rng(speaker.seed);
  const std::vector<Segment> segments = Segments(line, speaker.pitchHz);
  std::vector<float> samples;
  Resonator r1, r2, r3, aspiration1, aspiration2, hiss;
  Formants f = segments.empty() ? Formants{500, 1500, 2500} : segments.front().formants;
  float voiceLevel = 0, noiseLevel = 0, phase = 0, lastPulse = 0, low = 0, jitter = 0;
  // The share of the remaining distance covered per sample, about 0.0025 here; after 18 ms some 63
  // percent of the way is done.
  const float glide = 1 - std::exp(-1.0f / (0.018f * kRate));  // formants move in ~18 ms
  const float fade = 1 - std::exp(-1.0f / (0.006f * kRate));   // levels in ~6 ms
  for (const Segment& seg : segments) {
    // At least one sample, so the division below is never by zero.
    const int n = std::max(1, static_cast<int>(seg.seconds * kRate));
    for (int k = 0; k < n; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(n);
      f.f1 += (seg.formants.f1 * speaker.formantScale - f.f1) * glide;
      f.f2 += (seg.formants.f2 * speaker.formantScale - f.f2) * glide;
      f.f3 += (seg.formants.f3 * speaker.formantScale - f.f3) * glide;
      voiceLevel += (seg.voice - voiceLevel) * fade;
      noiseLevel += (seg.noise - noiseLevel) * fade;
      const float pitch = seg.pitchFrom + (seg.pitchTo - seg.pitchFrom) * t;
      phase += pitch * (1 + jitter) / kRate;
      if (phase >= 1) {
        // Subtracting 1 keeps the fraction and so the exact pitch. Jitter is drawn once per cycle,
        // so the pitch wobbles between cycles and not inside one.
        phase -= 1;
        jitter = rng.Range(-speaker.rasp, speaker.rasp);
      }
      const float pulse = Pulse(phase);
      const float slope = (pulse - lastPulse) * 8;
      lastPulse = pulse;
      const float white = rng.Range(-1.0f, 1.0f);
      // Breath is scaled by the voice level too, so it fades out together with the voice.
      const float source = voiceLevel * (slope + speaker.breath * white);
      float voiced = r3.Step(r2.Step(r1.Step(source, f.f1, 90), f.f2, 110), f.f3, 150);
      float noise = 0;
      if (noiseLevel > 1e-4f) {
        if (seg.noiseThroughFormants) {
          noise = aspiration2.Step(aspiration1.Step(white, f.f1, 200), f.f2, 250) * 2;
        } else {
          // Low-passed noise, brighter as noiseCut rises. For hissing sounds what remains after
          // removing it (white - low) is used, centred on 5200 Hz; 'f' and 'v', at exactly 0.8,
          // stay on the low-passed side.
          low += (white - low) * (0.1f + 0.85f * seg.noiseCut);
          noise = seg.noiseCut > 0.8f ? hiss.Step(white - low, 5200, 2500) * 1.5f : low;
        }
      }
      samples.push_back(std::tanh(1.6f * (voiced * 0.9f + noise * noiseLevel * 0.35f)));
    }
  }
  // Peaks at 0.9, whatever the line.
  float peak = 1e-6f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  // A peak of 0.6 gives a gain of 1.5, and the tiny starting peak avoids dividing by zero on a
  // silent line. Loudness therefore matters mainly between syllables of the same line.
  for (float& s : samples) s *= 0.9f / peak;
  return engine::AudioClip::FromSamples(name, std::move(samples), 1, kRate);
}

}  // namespace outpost::voice
