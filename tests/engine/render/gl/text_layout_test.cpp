// Text layout on the real DejaVu faces (CPU only: the atlas is built without a GPU).
#include "engine/render/gl/text_layout.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/ui_fonts.h"

namespace engine {
namespace {

// Lays out strings in boxes with real fonts and checks where each line starts, how wide it is and
// what text it holds. One font atlas is built for the whole suite, as loading and building it for
// each test would be slow, and the tests only read from it. The fonts must be loaded into the
// atlas before it is built, and glyph widths can be measured only after that. Expected positions
// are computed from widths measured by the same font, so they don't depend on exact glyph sizes.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    atlas_ = new ImFontAtlas();
    fonts_ = new UiFonts();
    fonts_->Load(*atlas_);
    unsigned char* px;
    int w, h;
    atlas_->GetTexDataAsAlpha8(&px, &w, &h);  // builds the atlas
  }
  static void TearDownTestSuite() {
    delete fonts_;
    delete atlas_;
  }
  static const ImFont& Font() { return *fonts_->Pick(FontStyle::Normal, kSize); }
  // The huge maximum width and the wrap width of 0 keep the text on one line, so this is its
  // natural width.
  static float Width(const std::string& s) {
    return Font().CalcTextSizeA(kSize, 1e9f, 0, s.data(), s.data() + s.size()).x;
  }
  // Puts back the single space that wrapping drops at each break, so "Clear the" and "village"
  // become "Clear the village" again.
  static std::string Join(const std::vector<TextLine>& lines) {
    std::string all;
    for (const auto& l : lines) {
      if (!all.empty()) all += ' ';
      all += l.text;
    }
    return all;
  }

  // Lines are also stacked at this pitch, so line i of a top-anchored text starts at 30 * i.
  static constexpr float kSize = 30;
  static inline ImFontAtlas* atlas_ = nullptr;
  static inline UiFonts* fonts_ = nullptr;
};

TEST_F(TextLayoutTest, DejaVuLoadsWithItsStyles) {
  ASSERT_FALSE(fonts_->fallback());
  EXPECT_NE(fonts_->Pick(FontStyle::Bold, 30), fonts_->Pick(FontStyle::Normal, 30));
  EXPECT_NE(fonts_->Pick(FontStyle::Normal, 12), fonts_->Pick(FontStyle::Normal, 60));
  // A font size (em) of 100 takes DejaVu's 1.164 em line.
  EXPECT_NEAR(fonts_->LineHeight(100), 116.4f, 0.1f);
}

TEST_F(TextLayoutTest, EveryAnchorPlacesTheLineInTheBox) {
  const std::string text = "Mission";
  const float w = Width(text);
  // The box is 400 wide and 200 high. One line leaves 170 of the height free, so the top of the
  // line is at 50, 135 or 220 for the upper, middle and lower anchors.
  const ImVec2 lo{100, 50}, hi{500, 250};
  struct Case {
    TextAnchor anchor;
    float x, y;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 100, 50},
      {TextAnchor::UpperCenter, 100 + (400 - w) / 2, 50},
      {TextAnchor::UpperRight, 500 - w, 50},
      {TextAnchor::MiddleLeft, 100, 50 + (200 - kSize) / 2},
      {TextAnchor::MiddleCenter, 100 + (400 - w) / 2, 50 + (200 - kSize) / 2},
      {TextAnchor::MiddleRight, 500 - w, 50 + (200 - kSize) / 2},
      {TextAnchor::LowerLeft, 100, 250 - kSize},
      {TextAnchor::LowerCenter, 100 + (400 - w) / 2, 250 - kSize},
      {TextAnchor::LowerRight, 500 - w, 250 - kSize},
  };
  for (const Case& c : cases) {
    const auto lines = LayoutText(Font(), kSize, text, lo, hi, c.anchor, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, text);
    EXPECT_NEAR(lines[0].pos.x, c.x, 0.5f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(lines[0].pos.y, c.y, 0.5f) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextLayoutTest, WrapsAtWordsInsideTheWidth) {
  const std::string text = "Clear the village and hold the bridge until the convoy arrives";
  const float boxWidth = 260;
  const auto lines =
      LayoutText(Font(), kSize, text, {0, 0}, {boxWidth, 400}, TextAnchor::UpperCenter, true);
  ASSERT_GT(lines.size(), 2u);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The half pixel allows for rounding in the measured widths.
    EXPECT_LE(lines[i].width, boxWidth + 0.5f) << lines[i].text;
    EXPECT_NEAR(lines[i].pos.y, kSize * static_cast<float>(i), 0.5f);
    EXPECT_NEAR(lines[i].pos.x, (boxWidth - lines[i].width) / 2, 0.5f);  // each line centred
    EXPECT_NE(lines[i].text.front(), ' ');
    EXPECT_NE(lines[i].text.back(), ' ');
  }
  EXPECT_EQ(Join(lines), text);
  // Without wrapping the same text runs past the sides on one line.
  const auto one =
      LayoutText(Font(), kSize, text, {0, 0}, {boxWidth, 400}, TextAnchor::UpperLeft, false);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_GT(one[0].width, boxWidth);
}

TEST_F(TextLayoutTest, NewlinesBreakLinesAndBlankLinesKeepTheirPlace) {
  const auto lines =
      LayoutText(Font(), kSize, "KILLS\r\n\n12", {0, 0}, {800, 600}, TextAnchor::LowerLeft, true);
  // The carriage return is dropped and the second newline leaves an empty line. The block is 3 *
  // 30 = 90 high, so against the bottom at 600 its lines start at 510, 540 and 570.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "KILLS");
  EXPECT_EQ(lines[1].text, "");
  EXPECT_EQ(lines[2].text, "12");
  EXPECT_NEAR(lines[2].pos.y, 600 - kSize, 0.5f);
  EXPECT_NEAR(lines[0].pos.y, 600 - 3 * kSize, 0.5f);
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxIsCutAndLayoutEnds) {
  const std::string word = "Supercalifragilistic";
  const auto lines =
      LayoutText(Font(), kSize, word, {0, 0}, {40, 400}, TextAnchor::UpperLeft, true);
  ASSERT_GT(lines.size(), 1u);
  std::string all;
  for (const auto& l : lines) {
    // Each line must take at least one character, or cutting an overlong word would never get to
    // its end.
    EXPECT_FALSE(l.text.empty());
    all += l.text;
  }
  EXPECT_EQ(all, word);
}

TEST(UiFontsFallback, MissingFilesFallBackToTheBuiltInFontWithALogLine) {
  Log::SetEcho(false);
  // Clearing the log first means the message found below comes from this load.
  Log::Clear();
  ImFontAtlas atlas;
  UiFonts fonts;
  fonts.Load(atlas, "/nonexistent/fonts");
  EXPECT_TRUE(fonts.fallback());
  // Styles must still give a usable font when the built-in one stands in for them.
  EXPECT_NE(fonts.Pick(FontStyle::Bold, 40), nullptr);
  EXPECT_TRUE(Log::Contains("window: fonts not found in '/nonexistent/fonts'"));
}

}  // namespace
}  // namespace engine
