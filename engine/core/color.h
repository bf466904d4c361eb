// Color: linear RGBA in floats (0..1 nominal) with the engine's named colours, plus Color32
// for packed 8-bit data. Header-only. Leans on Mathf.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/mathf.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // The default colour is transparent black, with alpha 0, whereas three components given without
  // an alpha make an opaque one.
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  // Declared here and defined below the struct, because a type is incomplete inside its own body
  // and cannot yet have constexpr objects.
  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color white;
  static const Color black;
  static const Color yellow;
  static const Color cyan;
  static const Color magenta;
  static const Color gray;
  static const Color grey;
  static const Color clear;

  // Arithmetic covers alpha too and does not clamp: white plus white is 2 in all four components.
  friend constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  // Component-wise tint.
  friend constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  // Scaling by 0.5 halves the opacity along with the brightness; restore alpha afterwards if just
  // the brightness should change.
  friend constexpr Color operator*(Color x, float d) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
  }
  friend constexpr Color operator*(float d, Color x) { return x * d; }
  friend constexpr Color operator/(Color x, float d) {
    return {x.r / d, x.g / d, x.b / d, x.a / d};
  }
  friend constexpr bool operator==(Color x, Color y) {
    // Exact comparison with no tolerance, so results of arithmetic may differ by rounding, and a
    // NaN component makes a colour unequal to itself.
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }

  // A t outside 0 to 1 runs on past the ends: from 0 to 1 at 1.5 gives 1.5.
  static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(Color x, Color y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }

  // Hue, saturation and value in [0, 1] (hue wraps) to an opaque colour.
  static Color HSVToRGB(float h, float s, float v) {
    // The hue circle is cut into six sectors, and f is the place within one. A hue of 1.25 wraps
    // to 0.25 and scales to 1.5, so it lies in sector 1 with f at 0.5; at full saturation and
    // value that gives (0.5, 1, 0).
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    const float sector = std::floor(h);
    const float f = h - sector;
    // p is the lowest component, while q falls and t rises across a sector. They meet v and p at
    // the edges, so the colour does not jump between sectors.
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // The remainder sends 6 back to sector 0, should rounding ever yield it.
    switch (static_cast<int>(sector) % 6) {
      case 0:
        return {v, t, p};
      case 1:
        return {q, v, p};
      case 2:
        return {p, v, t};
      case 3:
        return {p, q, v};
      case 4:
        return {t, p, v};
      default:
        return {v, p, q};
    }
  }
};

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
// Not pure red plus green: in bytes this is 255, 235, 4.
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
// Equal to gray; both spellings must be changed together.
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// 8-bit RGBA, e.g. for vertex colours and textures.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  // Unlike Color, alpha has no default here and must be given.
  constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  // Components clamped to [0, 1] and rounded to the nearest step.
  explicit Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  // Implicit this way only, since going to bytes loses precision. Each byte survives a trip to
  // Color and back, because rounding returns it to the same step.
  constexpr operator Color() const {  // NOLINT(google-explicit-constructor): lossless
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  friend constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

 private:
  static std::uint8_t ToByte(float f) {
    // The negated test catches NaN, which would fail a plain comparison with zero and reach the
    // cast.
    if (!(f > 0.0f)) return 0;  // also NaN
    // The upper limit is applied before the cast, as 256 would not fit a byte. A value of 0.5
    // gives 127.5, which lround takes to 128.
    return static_cast<std::uint8_t>(std::lround(Mathf::Min(f, 1.0f) * 255.0f));
  }
};

}  // namespace engine
