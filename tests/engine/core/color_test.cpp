// Color: the named colours, interpolation, packing and HSV conversion.
#include "engine/core/color.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/math_format.h"

namespace engine {
namespace {

// Pins Color and Color32 to literal results, so a change in a constant or a formula shows up as a
// failed comparison. The first tests cover the named colours, blending and the operators. Later
// ones convert between float channels and bytes and turn hue, saturation and value into RGB, where
// a small tolerance per channel absorbs rounding.
TEST(ColorNamed, ExactValuesTheGameReliesOn) {
  EXPECT_EQ(Color::green, Color(0, 1, 0, 1));
  EXPECT_EQ(Color::white, Color(1, 1, 1, 1));
  EXPECT_EQ(Color::red, Color(1, 0, 0, 1));
  EXPECT_EQ(Color::black, Color(0, 0, 0, 1));
  EXPECT_EQ(Color::yellow, Color(1, 0.92156863f, 0.015686275f, 1));
  EXPECT_EQ(Color::clear, Color(0, 0, 0, 0));
  EXPECT_EQ(Color::gray, Color::grey);
  EXPECT_EQ(Color(0.2f, 0.3f, 0.4f).a, 1.0f);  // opaque unless told
}

TEST(ColorLerp, ClampsT) {
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, -1.0f), Color::black);
  EXPECT_EQ(Color::Lerp(Color::clear, Color::red, 0.5f), Color(0.5f, 0, 0, 0.5f));
  EXPECT_EQ(Color::LerpUnclamped(Color::black, Color(0.5f, 0.5f, 0.5f, 1), 2.0f),
            Color(1, 1, 1, 1));
}

TEST(ColorOperators, TintAndAdd) {
  EXPECT_EQ(Color::yellow * Color::red, Color(1, 0, 0, 1));
  EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  // Addition does not clamp: the two opaque alphas sum to 2.
  EXPECT_EQ(Color::red + Color::green, Color(1, 1, 0, 2));
}

TEST(Color32Packing, RoundsAndClamps) {
  EXPECT_EQ(Color32(Color(1, 0.5f, 0, 1)), Color32(255, 128, 0, 255));
  EXPECT_EQ(Color32(Color(2, -1, 0.2f, 0.999f)), Color32(255, 0, 51, 255));
  const Color back = Color32(10, 20, 30, 255);
  EXPECT_EQ(Color32(back), Color32(10, 20, 30, 255));
}

TEST(ColorHsv, PrimariesAndGrey) {
  struct Case {
    float h, s, v;
    Color expected;
  };
  // Hue is a fraction of a full turn, so 1 comes round to red again. With saturation 0 the hue has
  // no effect, and 0.7 still yields grey.
  const std::vector<Case> cases = {{0, 1, 1, Color::red},
                                   {1.0f / 3.0f, 1, 1, Color::green},
                                   {2.0f / 3.0f, 1, 1, Color::blue},
                                   {0.5f, 1, 1, Color::cyan},
                                   {1, 1, 1, Color::red},
                                   {0.7f, 0, 0.5f, Color::gray},
                                   {5.0f / 6.0f, 1, 1, Color::magenta}};
  for (const auto& c : cases) {
    const Color k = Color::HSVToRGB(c.h, c.s, c.v);
    EXPECT_NEAR(k.r, c.expected.r, 1e-5f) << c.h;
    EXPECT_NEAR(k.g, c.expected.g, 1e-5f) << c.h;
    EXPECT_NEAR(k.b, c.expected.b, 1e-5f) << c.h;
    EXPECT_EQ(k.a, 1.0f);
  }
}

}  // namespace
}  // namespace engine
