/*
 * Synthesises audio clips sample by sample from small sets of numbers. Each public function keeps
 * its result in a function-local static, so Make runs on the first call and later calls return the
 * same shared clip.
 */
#include "kits/fps/combat_sounds.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"

namespace kits::fps::sounds {

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;

// Noise through a one-pole low pass (cut: 0..1, lower is duller) with an exponential decay,
// over a decaying tone; events at given times add clicks (the parts of a magazine change).
struct Voice {
  // The initialisers below fill these fields by position, so a field added or moved in the middle
  // changes what their numbers mean.
  float seconds = 0.3f;
  float noise = 1, noiseDecay = 20, cut = 0.3f;
  float tone = 0, toneDecay = 30, toneDrop = 0;  // toneDrop: Hz lost per second
  float gain = 0.8f;
  std::vector<float> clicks;  // seconds
  int seed = 1;
};

std::shared_ptr<engine::AudioClip> Make(const std::string& name, const Voice& v) {
  engine::RandomStream rng(v.seed);
  const int n = static_cast<int>(v.seconds * kRate);
  std::vector<float> s(static_cast<size_t>(n));
  float low = 0, phase = 0;
  for (int k = 0; k < n; ++k) {
    const float t = static_cast<float>(k) / kRate;
    // low moves the fraction cut of the way towards each new random value: at 0.9 it nearly
    // follows the noise, at 0.08 it barely moves.
    low += v.cut * (rng.Range(-1.0f, 1.0f) - low);
    float x = v.noise * low * std::exp(-t * v.noiseDecay);
    if (v.tone > 0) {
      // Phase is summed step by step so that the wave stays continuous while the pitch falls. The
      // floor is 20 Hz: the explosion starts at 55, loses 25 per second and reaches it after 1.4
      // s.
      phase += kTwoPi * std::max(20.0f, v.tone - v.toneDrop * t) / kRate;
      x += std::sin(phase) * std::exp(-t * v.toneDecay);
    }
    for (float c : v.clicks)
      if (t >= c && t < c + 0.03f) x += 0.8f * low * std::exp(-(t - c) * 180);
    // tanh keeps the sample between -1 and 1 however noise, tone and clicks add up, bending loud
    // peaks instead of cutting them flat.
    s[static_cast<size_t>(k)] = std::tanh(v.gain * x * 1.5f);
  }
  return engine::AudioClip::FromSamples(name, std::move(s), 1, kRate);
}

}  // namespace

std::shared_ptr<engine::AudioClip> Shot(ShotWeight weight) {
  // The first call builds all three weights, whichever one it asks for.
  static const auto light = Make("shot light", {0.22f, 1.2f, 28, 0.45f, 160, 40, 200, 0.9f, {}, 3});
  static const auto medium =
      Make("shot medium", {0.3f, 1.3f, 20, 0.38f, 120, 30, 150, 1.0f, {}, 5});
  static const auto heavy = Make("shot heavy", {0.55f, 1.4f, 11, 0.3f, 80, 14, 60, 1.1f, {}, 9});
  return weight == ShotWeight::Light ? light : (weight == ShotWeight::Medium ? medium : heavy);
}

std::shared_ptr<engine::AudioClip> SilencedShot() {
  static const auto clip = Make("shot silenced", {0.12f, 0.9f, 45, 0.2f, 0, 0, 0, 0.6f, {}, 13});
  return clip;
}

std::shared_ptr<engine::AudioClip> EmptyClick() {
  static const auto clip = Make("empty", {0.05f, 0.6f, 150, 0.7f, 2200, 120, 0, 0.5f, {}, 17});
  return clip;
}

std::shared_ptr<engine::AudioClip> Reload() {
  // With noise and tone both at 0, only the four clicks are heard; they use low directly, so the
  // zero noise level does not mute them.
  static const auto clip =
      Make("reload", {1.0f, 0.0f, 10, 0.6f, 0, 0, 0, 0.7f, {0.08f, 0.35f, 0.75f, 0.82f}, 19});
  return clip;
}

std::shared_ptr<engine::AudioClip> Swing() {
  static const auto clip = Make("swing", {0.25f, 0.7f, 9, 0.08f, 0, 0, 0, 0.5f, {}, 23});
  return clip;
}

std::shared_ptr<engine::AudioClip> HitTick() {
  static const auto clip = Make("hit tick", {0.06f, 0.2f, 90, 0.9f, 1900, 70, 0, 0.45f, {}, 29});
  return clip;
}

std::shared_ptr<engine::AudioClip> Explosion() {
  static const auto clip = Make("explosion", {1.6f, 1.6f, 3.2f, 0.12f, 55, 4, 25, 1.2f, {}, 31});
  return clip;
}

std::shared_ptr<engine::AudioClip> Bounce() {
  static const auto clip = Make("bounce", {0.08f, 0.5f, 80, 0.5f, 700, 90, 0, 0.5f, {}, 37});
  return clip;
}

std::shared_ptr<engine::AudioClip> Grunt() {
  static const auto clip = Make("grunt", {0.28f, 0.35f, 12, 0.15f, 140, 9, 90, 0.8f, {}, 41});
  return clip;
}

}  // namespace kits::fps::sounds
