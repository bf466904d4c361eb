// A real window (under Xvfb in CTest): the UI draw lists and a UI canvas are painted, a
// screenshot is written and read back, and its pixels are checked where things were drawn.
// Set OUTPOST_KEEP_SCREENSHOTS=<folder> to keep the pictures for a look.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/window_host.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/support/window_shots.h"

namespace engine {
namespace {

using test::Rgb;
using test::ToRgb;

// Both draw lists are global and keep their commands from one test to the next. They are emptied
// while the window is still open, before CloseWindow.
class WindowSmoke : public test::WindowShots {
 protected:
  void SetUp() override { OpenWindow("window-smoke"); }
  void TearDown() override {
    RetainedDrawList().Clear();
    ImmediateDrawList().Clear();
    CloseWindow();
  }

  // Counts near-white pixels, with all three channels above 200, so strong single colours such as
  // red or yellow don't count as letters. x1 and y1 are not included, and y runs up from the
  // bottom.
  static int BrightPixels(const Texture& t, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb p = At(t, x, y);
        if (p.r > 200 && p.g > 200 && p.b > 200) ++n;
      }
    return n;
  }

  // Corners go bottom left, top left, top right, bottom right. Per-corner texture coordinates must
  // follow the same order.
  static UiDrawCommand Quad(float x0, float y0, float x1, float y1, Color c) {
    UiDrawCommand q;
    q.corners = {Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}};
    q.color = c;
    return q;
  }
};

// The loop wrapper makes the macro a single statement. A colour written with commas in braces
// needs its own parentheses, or the preprocessor splits it into several arguments. x and y are
// evaluated twice, so they must have no side effects.
#define EXPECT_PIXEL(tex, x, y, colour)                                                          \
  do {                                                                                           \
    const Rgb got = At(tex, x, y), want = colour;                                                \
    EXPECT_TRUE(Near(got, want)) << "at (" << (x) << ", " << (y) << ") got " << got.r << ","     \
                                 << got.g << "," << got.b << " want " << want.r << "," << want.g \
                                 << "," << want.b;                                               \
  } while (0)

TEST_F(WindowSmoke, PaintsDrawListsWhereTheyBelong) {
  const float w = static_cast<float>(host->width()), h = static_cast<float>(host->height());
  ASSERT_EQ(host->width(), 1280);
  ASSERT_EQ(host->height(), 720);
  const Color background{0.10f, 0.20f, 0.45f, 1};
  UiDrawList& ui = RetainedDrawList();
  ui.Clear();
  // Commands paint in the order they are added, so the full-window background has to come first or
  // it would cover the rest.
  ui.Add(Quad(0, 0, w, h, background));
  ui.Add(Quad(100, 100, 300, 300, Color::red));
  // A diamond: corners need not be axis aligned.
  UiDrawCommand diamond = Quad(0, 0, 0, 0, Color::green);
  diamond.corners = {Vector2{640, 250}, Vector2{530, 360}, Vector2{640, 470}, Vector2{750, 360}};
  ui.Add(diamond);
  // A 2x2 texture, top row red and green, bottom row blue and white.
  auto checker = Texture::FromRgba(
      2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}, "checker");
  // Each texel covers 100 by 100 pixels. The checks below sample texel centres, such as (950,
  // 550), where blending between neighbours can't change the colour.
  UiDrawCommand tex = Quad(900, 400, 1100, 600, Color::white);
  tex.texture = checker;
  ui.Add(tex);
  // Only the image's lower right quarter (uv from the bottom left): the white texel.
  UiDrawCommand part = Quad(1150, 400, 1250, 500, Color::white);
  part.texture = checker;
  part.uvMin = {0.5f, 0.0f};
  part.uvMax = {1.0f, 0.5f};
  ui.Add(part);
  // Coordinates past the edges repeat: four copies of the checker.
  UiDrawCommand tiled = Quad(900, 100, 1100, 300, Color::white);
  tiled.texture = checker;
  tiled.cornerUvs = true;
  // Coordinates from 0 to 2 repeat the image twice each way, so a copy is 100 pixels wide and a
  // texel 50. Pixel 925 is then the middle of the first red column and 1025 the same place in the
  // second copy.
  tiled.uvs = {Vector2{0, 0}, Vector2{0, 2}, Vector2{2, 2}, Vector2{2, 0}};
  ui.Add(tiled);
  // Cut to its left half by the clip.
  UiDrawCommand clipped = Quad(100, 400, 500, 500, Color::yellow);
  clipped.clip = true;
  // The clip is taller than the quad, so it cuts only along x: of 100 to 500 just 100 to 300
  // remains, and the pixel at x = 400 must show the background.
  clipped.clipMin = {100, 380};
  clipped.clipMax = {300, 520};
  ui.Add(clipped);
  UiDrawCommand text = Quad(400, 80, 880, 200, Color::white);
  text.kind = UiDrawCommand::Kind::Text;
  text.text = "SMOKE TEST";
  text.fontSize = 56;
  text.fontStyle = FontStyle::Bold;
  text.alignment = TextAnchor::MiddleCenter;
  ui.Add(text);
  UiDrawCommand small = Quad(20, 620, 380, 700, Color::white);
  small.kind = UiDrawCommand::Kind::Text;
  small.text = "Small print wraps at words inside its box: hold the ridge until the convoy passes.";
  small.fontSize = 16;
  small.alignment = TextAnchor::UpperLeft;
  ui.Add(small);
  // The immediate-mode list lands on top of the retained one.
  ImmediateDrawList().Clear();
  ImmediateDrawList().Add(Quad(250, 150, 350, 250, Color::magenta));

  // Both lists are filled once for three frames, so running a frame must not empty them.
  RunFrames(3);
  auto shot = Shoot("draw_lists.png");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 1280);
  ASSERT_EQ(shot->height, 720);
  // The flat colours are background, red, green, blue, white, yellow and magenta. An eighth has to
  // come from blended edges, such as those of the letters.
  EXPECT_GE(DistinctColours(*shot), 8u);
  EXPECT_PIXEL(*shot, 20, 700, ToRgb(background));
  EXPECT_PIXEL(*shot, 150, 200, ToRgb(Color::red));
  EXPECT_PIXEL(*shot, 640, 360, ToRgb(Color::green));
  // This point lies inside the diamond's bounding box, so filling that box instead of the shape
  // would turn it green.
  EXPECT_PIXEL(*shot, 530 + 5, 250 + 5, ToRgb(background));  // outside the diamond
  EXPECT_PIXEL(*shot, 950, 550, (Rgb{255, 0, 0}));
  EXPECT_PIXEL(*shot, 1050, 550, (Rgb{0, 255, 0}));
  EXPECT_PIXEL(*shot, 950, 450, (Rgb{0, 0, 255}));
  EXPECT_PIXEL(*shot, 1050, 450, (Rgb{255, 255, 255}));
  EXPECT_PIXEL(*shot, 1200, 450, (Rgb{255, 255, 255}));
  EXPECT_PIXEL(*shot, 925, 275, (Rgb{255, 0, 0}));
  EXPECT_PIXEL(*shot, 1025, 275, (Rgb{255, 0, 0}));
  EXPECT_PIXEL(*shot, 1075, 125, (Rgb{255, 255, 255}));
  EXPECT_PIXEL(*shot, 925, 125, (Rgb{0, 0, 255}));
  EXPECT_PIXEL(*shot, 200, 450, ToRgb(Color::yellow));
  EXPECT_PIXEL(*shot, 400, 450, ToRgb(background));
  EXPECT_PIXEL(*shot, 300, 200, ToRgb(Color::magenta));
  EXPECT_GT(BrightPixels(*shot, 400, 80, 880, 200), 500);  // the letters
  // The strips are 25 pixels wide at each end of the 400 to 880 box. Text aligned to either side
  // would leave bright pixels in one of them.
  EXPECT_EQ(BrightPixels(*shot, 400, 80, 425, 200), 0);    // centred: the box's ends stay empty
  EXPECT_EQ(BrightPixels(*shot, 855, 80, 880, 200), 0);
  EXPECT_GT(BrightPixels(*shot, 20, 620, 380, 700), 200);  // small wrapped print
  // The sentence is far too long for one line of the 360-pixel box, so without wrapping it would
  // run into this strip.
  EXPECT_EQ(BrightPixels(*shot, 381, 600, 520, 710), 0);   // none past the box's right side
}

TEST_F(WindowSmoke, PaintsACanvasOfImagesAndText) {
  world.AddSystem(std::make_unique<UiSystem>());
  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  auto child = [&](const char* name) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, canvasGo->transform());
    // The cast holds because CreateWith has just given the object a RectTransform as its
    // transform.
    return static_cast<RectTransform*>(go->transform());
  };
  RectTransform* bg = child("Background");
  // Anchors at opposite corners of the parent with a size delta of zero stretch the image over the
  // whole canvas.
  bg->SetAnchors({0, 0}, {1, 1});
  bg->SetSizeDelta({0, 0});
  bg->gameObject()->AddComponent<Image>()->color = Color{0.15f, 0.35f, 0.15f, 1};
  const Color tiles[] = {Color::red, Color::cyan, Color::yellow};
  for (int i = 0; i < 3; ++i) {
    RectTransform* r = child("Tile");
    r->SetSizeDelta({200, 150});
    // Positions count from the canvas centre at (640, 360), which puts the tiles at x = 340, 640
    // and 940 with y = 210, the points sampled below.
    r->SetAnchoredPosition({-300.0f + 300.0f * static_cast<float>(i), -150});
    r->gameObject()->AddComponent<Image>()->color = tiles[i];
  }
  RectTransform* label = child("Title");
  label->SetSizeDelta({900, 140});
  // The box is centred at (640, 530) and covers x 190 to 1090 and y 460 to 600, the area searched
  // for bright letters.
  label->SetAnchoredPosition({0, 170});
  auto* title = label->gameObject()->AddComponent<Text>();
  title->text = "Outpost: select a mission";
  title->fontSize = 60;
  title->alignment = TextAnchor::MiddleCenter;
  title->color = Color::white;

  RunFrames(4);
  auto shot = Shoot("canvas.png");
  ASSERT_TRUE(shot);
  EXPECT_GE(DistinctColours(*shot), 6u);
  EXPECT_PIXEL(*shot, 30, 30, (ToRgb(Color{0.15f, 0.35f, 0.15f, 1})));
  for (int i = 0; i < 3; ++i) EXPECT_PIXEL(*shot, 340 + 300 * i, 210, ToRgb(tiles[i]));
  EXPECT_GT(BrightPixels(*shot, 190, 460, 1090, 600), 1000);
}

TEST_F(WindowSmoke, MeasuresFramesUnlessAStepIsFixed) {
  ASSERT_TRUE(host->BeginFrame());
  // With no fixed step the time is measured, so the test can only ask for more than zero.
  EXPECT_GT(host->FrameDelta(), 0.0);
  host->SetFixedStep(0.05);
  // The fixed step is checked on a newly begun frame, where it must replace the measured time
  // exactly.
  ASSERT_TRUE(host->BeginFrame());
  EXPECT_DOUBLE_EQ(host->FrameDelta(), 0.05);
  host->RequestQuit();
  EXPECT_FALSE(host->BeginFrame());
}

}  // namespace
}  // namespace engine
