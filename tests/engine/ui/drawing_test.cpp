// What the retained UI asks to draw: order, colours, text sizes in pixels, fills, aspect, and
// images read from files.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <filesystem>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace engine {
namespace {

// Builds small trees of images and texts under one canvas and checks the draw commands that come
// out of them. The usual path is to change component fields, call Drawn() to run a frame, and read
// the retained list that frame produced. SetUp fixes the screen at 1280x720, where the canvas
// scale is 2/3, so a size given in canvas units comes out as two thirds of it in pixels. The
// TextureLoad tests need no world: they work through the file system and the log.
class Drawing : public test::UiWorld {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    canvas = MakeCanvas();
  }
  // Steps the world first, so field changes made just before the call are in the result. The
  // reference is to the shared list, which a later step fills anew, so finish reading it before
  // calling again.
  const std::vector<UiDrawCommand>& Drawn() {
    Step();
    return RetainedDrawList().commands();
  }
  RectTransform* canvas = nullptr;
};

// Shoelace formula: sums the cross products of neighbouring corners and halves the absolute value,
// so the winding does not matter. A quad with two corners in one place still gives the area of its
// triangle, which lets wedge pieces be added up. A 200x200 quad sums to 80000 and gives 40000.
float Area(const std::array<Vector2, 4>& c) {
  float a = 0;
  for (int i = 0; i < 4; ++i) {
    const Vector2 p = c[i], q = c[(i + 1) % 4];
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs(a) * 0.5f;
}

TEST_F(Drawing, HierarchyOrderColoursAndHiddenParts) {
  Image* back = MakeImage("back", canvas, {300, 300});
  back->color = Color::red;
  Image* front = MakeImage("front", back->transform(), {100, 100});
  front->color = Color::green;
  Image* hidden = MakeImage("hidden", canvas, {50, 50});
  // One zero axis is enough to hide the image; x and z stay at 1.
  hidden->transform()->SetLocalScale({1, 0, 1});
  Image* off = MakeImage("off", canvas, {50, 50});
  off->gameObject()->SetActive(false);
  Image* disabled = MakeImage("disabled", canvas, {50, 50});
  disabled->SetEnabled(false);
  const auto& cmds = Drawn();
  // Five images exist, but the flattened, the inactive and the disabled one give no command. The
  // parent comes before its child, so the child is painted over it.
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].color, Color::red);
  EXPECT_EQ(cmds[1].color, Color::green);
  EXPECT_NEAR(Area(cmds[0].corners), 200 * 200, 0.1f) << "300 canvas units at 2/3 scale";
  // The 200-pixel square is centred on (640, 360), so its bottom-left corner is 100 pixels less on
  // both axes.
  EXPECT_EQ(cmds[0].corners[0], Vector2(540, 260));
}

TEST_F(Drawing, TextSizeIsInScreenPixels) {
  RectTransform* r = MakeRect("label", canvas, {0, 1}, {0, 1}, {0, 1}, {600, 90}, {30, -30});
  Text* t = r->gameObject()->AddComponent<Text>();
  t->text = "1500";
  t->fontSize = 60;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = Color::yellow;
  t->wrap = false;
  const auto& cmds = Drawn();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].kind, UiDrawCommand::Kind::Text);
  EXPECT_EQ(cmds[0].text, "1500");
  // 60 canvas units times 2/3 is 40 pixels; the command carries the scaled size while the
  // component keeps 60.
  EXPECT_NEAR(cmds[0].fontSize, 40, 1e-4f);
  EXPECT_EQ(cmds[0].alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(cmds[0].color, Color::yellow);
  EXPECT_FALSE(cmds[0].wrap);
  // The anchor and pivot are both the top-left corner, so the offset (30, -30) becomes (20, -20)
  // pixels from (0, 720).
  EXPECT_TRUE(Vector2::Approximately(cmds[0].corners[1], {20, 700}, 1e-3f)) << "top left";
  EXPECT_EQ(t->GetField("text").text, "1500");
  t->text.clear();
  EXPECT_TRUE(Drawn().empty()) << "empty text draws nothing";
}

TEST_F(Drawing, BestFitShrinksLongText) {
  RectTransform* r =
      MakeRect("label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 50}, {});
  Text* t = r->gameObject()->AddComponent<Text>();
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 8;
  t->resizeTextMaxSize = 40;
  t->text = "OK";
  // No frame is run in this test: EffectiveFontSize() works from the current text, style and rect,
  // so each change shows in the next call.
  const int shortSize = t->EffectiveFontSize();
  t->text = "A much longer mission briefing that needs several lines";
  const int longSize = t->EffectiveFontSize();
  EXPECT_EQ(shortSize, 40);
  EXPECT_LT(longSize, shortSize);
  EXPECT_GE(longSize, 8);
  // The chosen size must also pass the fit estimate for the same 200x50 box, not merely be smaller
  // than before.
  EXPECT_TRUE(TextFitsEstimate(t->text, static_cast<float>(longSize), 200, 50, true));

  // One bold line of capitals is wider than a plain one: it shrinks further.
  t->wrap = false;
  t->text = "SNIPER DESERT";
  const int plainSize = t->EffectiveFontSize();
  t->fontStyle = FontStyle::Bold;
  const int boldSize = t->EffectiveFontSize();
  EXPECT_LT(boldSize, plainSize);
  // The size that was chosen for the plain text no longer fits once the estimate is told the text
  // is bold, which is why the second size has to be smaller.
  EXPECT_FALSE(TextFitsEstimate(t->text, static_cast<float>(plainSize), 200, 50, false, 1, true));
}

TEST_F(Drawing, SpritesCarryTheirTextureWindow) {
  // The pixel data is left empty, since only the width and height are needed to work out the
  // window.
  auto tex = Texture::FromRgba(100, 50, {}, "atlas");
  auto sprite = Sprite::Create(tex, Rect(50, 0, 50, 50), "Sel_Pic");
  Image* img = MakeImage("cell", canvas, {120, 60});
  img->sprite = sprite;
  const auto& cmds = Drawn();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].texture, tex);
  // The sprite is the right half of a 100x50 texture: x runs from 50/100 to 100/100 and y from
  // 0/50 to 50/50.
  EXPECT_EQ(cmds[0].uvMin, Vector2(0.5f, 0));
  EXPECT_EQ(cmds[0].uvMax, Vector2(1, 1));
  EXPECT_EQ(img->GetField("sprite").text, "Sel_Pic");
}

// The 300x300 rect is 200x200 pixels on screen. A 20x10 picture is limited by the width, so it is
// drawn 200x100, and the 100 spare pixels of height are placed according to the pivot, here all
// above the picture.
TEST_F(Drawing, PreserveAspectFitsInsideThePivot) {
  auto sprite = Sprite::Create(Texture::FromRgba(20, 10, {}, "wide"));
  RectTransform* r = MakeRect("icon", canvas, {0, 0}, {0, 0}, {0, 0}, {300, 300}, {0, 0});
  Image* img = r->gameObject()->AddComponent<Image>();
  img->sprite = sprite;
  img->preserveAspect = true;
  const auto& cmds = Drawn();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_NEAR(cmds[0].corners[2].x - cmds[0].corners[0].x, 200, 1e-3f);
  EXPECT_NEAR(cmds[0].corners[2].y - cmds[0].corners[0].y, 100, 1e-3f);
  EXPECT_NEAR(cmds[0].corners[0].y, 0, 1e-3f)
      << "pivot at the bottom: the picture sits at the bottom";
}

// The quad and its UV window must shrink by the same share, or the picture would be squeezed
// instead of cut. The 450x225 rect is 300x150 pixels, so a fill of 0.25 leaves 75 pixels of width
// or 37.5 of height. Origin 0 keeps the left or bottom end; origin 1 keeps the right or top end,
// as in 300 - 75 = 225.
TEST_F(Drawing, LinearFillsCutTheQuadAndItsUv) {
  struct FillCase {
    Image::FillMethod method;
    int origin;
    Vector2 lo, hi, uvLo, uvHi;  // in the 300x150 screen-pixel rect from (0, 0)
  };
  const FillCase cases[] = {
      {Image::FillMethod::Horizontal, 0, {0, 0}, {75, 150}, {0, 0}, {0.25f, 1}},
      {Image::FillMethod::Horizontal, 1, {225, 0}, {300, 150}, {0.75f, 0}, {1, 1}},
      {Image::FillMethod::Vertical, 0, {0, 0}, {300, 37.5f}, {0, 0}, {1, 0.25f}},
      {Image::FillMethod::Vertical, 1, {0, 112.5f}, {300, 150}, {0, 0.75f}, {1, 1}},
  };
  RectTransform* r = MakeRect("bar", canvas, {0, 0}, {0, 0}, {0, 0}, {450, 225}, {0, 0});
  Image* img = r->gameObject()->AddComponent<Image>();
  img->type = Image::Type::Filled;
  img->fillAmount = 0.25f;
  for (const FillCase& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    const auto& cmds = Drawn();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_TRUE(Vector2::Approximately(cmds[0].corners[0], c.lo, 1e-3f)) << c.origin;
    EXPECT_TRUE(Vector2::Approximately(cmds[0].corners[2], c.hi, 1e-3f)) << c.origin;
    EXPECT_TRUE(Vector2::Approximately(cmds[0].uvMin, c.uvLo, 1e-5f)) << c.origin;
    EXPECT_TRUE(Vector2::Approximately(cmds[0].uvMax, c.uvHi, 1e-5f)) << c.origin;
  }
  img->fillAmount = 0;
  // A zero fill gives no command at all, rather than a quad with no area.
  EXPECT_TRUE(Drawn().empty());
}

// Goes through three methods, four origins and both directions, adding up the areas of the quads
// each fill is built from. The rect is 200x100 pixels, so a full fill must add up to 20000; a gap
// would give less and overlapping pieces would give more.
TEST_F(Drawing, RadialFillsCoverTheirShareOfTheRect) {
  RectTransform* r = MakeRect("dial", canvas, {0, 0}, {0, 0}, {0, 0}, {300, 150}, {0, 0});
  Image* img = r->gameObject()->AddComponent<Image>();
  img->type = Image::Type::Filled;
  const float full = 200 * 100;
  for (auto method :
       {Image::FillMethod::Radial90, Image::FillMethod::Radial180, Image::FillMethod::Radial360}) {
    for (int origin = 0; origin < 4; ++origin) {
      for (bool clockwise : {true, false}) {
        img->fillMethod = method;
        img->fillOrigin = origin;
        img->fillClockwise = clockwise;
        // Fills whose wedge edge ends at a corner or an edge midpoint have exact shares.
        img->fillAmount = 1;
        float area = 0;
        for (const auto& c : Drawn()) area += Area(c.corners);
        EXPECT_NEAR(area, full, 1) << static_cast<int>(method) << " " << origin << " " << clockwise;
        img->fillAmount = 0.5f;
        // The sum from the full fill has to be dropped before the half fill is measured.
        area = 0;
        for (const auto& c : Drawn()) {
          area += Area(c.corners);
          // A wedge is not an upright rectangle, so a single uvMin and uvMax pair cannot describe
          // it; its pieces must be marked as having UVs for each corner.
          EXPECT_TRUE(c.cornerUvs);
          for (Vector2 p : c.corners) {
            EXPECT_GE(p.x, -1e-3f);
            EXPECT_LE(p.x, 200 + 1e-3f);
          }
        }
        if (method != Image::FillMethod::Radial90) {
          EXPECT_NEAR(area, full * 0.5f, 1)
              << static_cast<int>(method) << " " << origin << " " << clockwise;
        } else {
          // Half the angle from a corner of a 2:1 rect cuts it into 1/4 and 3/4 of its area.
          EXPECT_TRUE(std::fabs(area - full * 0.25f) < 1 || std::fabs(area - full * 0.75f) < 1)
              << origin << " " << clockwise << " " << area;
        }
      }
    }
  }
}

// Area alone cannot tell the two directions apart, since both halves are 10000. Here each corner
// is held to one side of the middle line x = 100, with a small tolerance because the halves share
// that line.
TEST_F(Drawing, RadialFillsTurnTheAskedWay) {
  RectTransform* r = MakeRect("dial", canvas, {0, 0}, {0, 0}, {0, 0}, {300, 150}, {0, 0});
  Image* img = r->gameObject()->AddComponent<Image>();
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Radial360;
  img->fillOrigin = 0;  // from the bottom
  img->fillAmount = 0.5f;
  for (bool clockwise : {true, false}) {
    img->fillClockwise = clockwise;
    for (const auto& c : Drawn())
      for (Vector2 p : c.corners) {
        // Clockwise from the bottom passes the left side first.
        if (clockwise) {
          EXPECT_LE(p.x, 100 + 1e-3f);
        } else {
          EXPECT_GE(p.x, 100 - 1e-3f);
        }
      }
  }
}

TEST_F(Drawing, ATransparentGraphicIsNotDrawn) {
  Image* img = MakeImage("ghost", canvas, {10, 10});
  img->color = Color::clear;
  EXPECT_TRUE(Drawn().empty());
}

// Writes four different pixels, so a flipped row or swapped channel would show up in the byte
// comparison. The last one has alpha 128 with full white, which also shows that colour is not
// multiplied by alpha on loading.
TEST(TextureLoad, ReadsAPngTopRowFirst) {
  Log::SetEcho(false);
  const auto path = std::filesystem::temp_directory_path() / "outpost_ui_texture_test.png";
  const unsigned char px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  // The last argument is the row stride: 2 pixels of 4 bytes. The writer returns 0 on failure, and
  // there would be nothing to load.
  ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, 4, px, 8), 0);
  auto t = Texture::Load(path.string());
  // Removed before the checks, so a failed ASSERT does not leave the file behind.
  std::filesystem::remove(path);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 2);
  EXPECT_EQ(t->height, 2);
  // The name is the file name without its folder and extension.
  EXPECT_EQ(t->name, "outpost_ui_texture_test");
  EXPECT_EQ(t->rgba, std::vector<unsigned char>(px, px + 16));
  auto other = Texture::FromRgba(1, 1, {1, 2, 3, 4}, "x");
  EXPECT_NE(t->id, other->id);
}

TEST(TextureLoad, AMissingFileGivesNullAndALogLine) {
  Log::SetEcho(false);
  // Empties the log first, so that a line left by an earlier test cannot satisfy the check below.
  Log::Clear();
  EXPECT_EQ(Texture::Load("/no/such/picture.png"), nullptr);
  EXPECT_TRUE(Log::Contains("/no/such/picture.png"));
}

}  // namespace
}  // namespace engine
