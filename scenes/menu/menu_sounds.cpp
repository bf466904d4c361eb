#include "scenes/menu/menu_sounds.h"

#include <cmath>
#include <vector>

#include "engine/core/random.h"

namespace outpost {

namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.2831853f;

// A decaying tone with a noise transient at its start; the noise comes from a fixed seed so
// the clip is the same every run.
std::shared_ptr<engine::AudioClip> Tick(const char* name, float seconds, float tone,
                                        float toneDecay, float noise, float noiseDecay, float gain,
                                        int seed) {
  engine::RandomStream rng(seed);
  const int n = static_cast<int>(seconds * kRate);
  std::vector<float> s(static_cast<size_t>(n));
  float low = 0;
  for (int k = 0; k < n; ++k) {
    const float t = static_cast<float>(k) / kRate;
    const float white = rng.Range(-1.0f, 1.0f);
    low += 0.35f * (white - low);  // a little softer than white noise
    const float v = std::sin(kTwoPi * tone * t) * std::exp(-t * toneDecay) +
                    noise * low * std::exp(-t * noiseDecay);
    s[static_cast<size_t>(k)] = gain * v;
  }
  return engine::AudioClip::FromSamples(name, std::move(s), 1, kRate);
}

}  // namespace

std::shared_ptr<engine::AudioClip> ClickClip() {
  static const auto clip = Tick("click", 0.06f, 1650.0f, 90.0f, 0.8f, 400.0f, 0.45f, 7);
  return clip;
}

std::shared_ptr<engine::AudioClip> LetterClip() {
  static const auto clip = Tick("letter", 0.025f, 420.0f, 260.0f, 1.0f, 700.0f, 0.30f, 11);
  return clip;
}

}  // namespace outpost
