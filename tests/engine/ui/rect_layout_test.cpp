// RectTransform under a scaled screen canvas: anchors, pivots and offsets give the expected
// screen-pixel corners at several screen sizes; anchoredPosition survives a resize; a direct
// position write sticks.
#include <gtest/gtest.h>

#include <cmath>

#include "ui_test_support.h"

namespace engine {
namespace {

using test::UiWorld;

// A corner on screen: a fraction of the screen size plus an offset in canvas units (times the
// canvas scale factor).
struct ScreenPoint {
  // Kept apart because the two parts scale differently: the fraction follows the raw screen size,
  // the offset follows the canvas scale factor. At 1280x720, a fraction of 0.5 with an x offset of
  // -100 gives 640 - 66.7 = 573.3.
  Vector2 screenFraction;
  Vector2 canvasOffset;
};

// One set of RectTransform inputs with its two opposite corners, written so that the same row
// holds at every screen size.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  ScreenPoint bottomLeft, topRight;
};

// Size is the span between the anchors plus sizeDelta, and the pivot point lies at its place
// between the anchors plus anchoredPosition. For the stretch with insets on 1920 units, the width
// is 1920 - 40 = 1880 and the centre is at 960 - 10 = 950, so the edges are at 10 and 1890, which
// is 30 short of the right side.
const LayoutCase kCases[] = {
    {"centre point, centre pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {{0.5f, 0.5f}, {-100, -50}},
     {{0.5f, 0.5f}, {100, 50}}},
    {"centre point, moved",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {300, -40},
     {{0.5f, 0.5f}, {200, -90}},
     {{0.5f, 0.5f}, {400, 10}}},
    {"bottom left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {300, 150},
     {20, 30},
     {{0, 0}, {20, 30}},
     {{0, 0}, {320, 180}}},
    {"top right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 100},
     {-10, -10},
     {{1, 1}, {-110, -110}},
     {{1, 1}, {-10, -10}}},
    {"top left pivot at centre anchor",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1},
     {200, 100},
     {0, 0},
     {{0.5f, 0.5f}, {0, -100}},
     {{0.5f, 0.5f}, {200, 0}}},
    {"full stretch",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {{0, 0}, {0, 0}},
     {{1, 1}, {0, 0}}},
    {"stretch with insets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-40, -60},
     {-10, -10},
     {{0, 0}, {10, 20}},
     {{1, 1}, {-30, -40}}},
    {"bottom strip",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {-100, 80},
     {0, 10},
     {{0, 0}, {50, 10}},
     {{1, 0}, {-50, 90}}},
    {"right column, pivot right",
     {1, 0},
     {1, 1},
     {1, 0.5f},
     {250, -200},
     {-25, 0},
     {{1, 0}, {-275, 100}},
     {{1, 1}, {-25, -100}}},
};

struct ScreenCase {
  int width, height;
  float scale;  // 2^(mean of log2 of the width and height ratios to 1920x1080)
};

// The sizes cover both ratios equal, no scaling, a wider screen and a portrait one. In portrait
// the two ratios cancel out, so the scale is 1 although the canvas has a quite different shape.
const ScreenCase kScreens[] = {
    {1280, 720, 2.0f / 3.0f},
    {1920, 1080, 1.0f},
    {2400, 1080, 1.1180340f},  // sqrt(1.25)
    {1080, 1920, 1.0f},        // portrait: sqrt(0.5625 * 1.7777)
};

// Works without the RectTransform code, from the screen size and scale alone, so that the test
// does not check the layout against itself. It relies on the canvas covering the whole screen.
Vector2 Expected(const ScreenPoint& p, const ScreenCase& s) {
  return Vector2::Scale(p.screenFraction,
                        Vector2(static_cast<float>(s.width), static_cast<float>(s.height))) +
         p.canvasOffset * s.scale;
}

using RectLayout = UiWorld;

// The rects are made once and kept while the screen changes, so each later size also checks that a
// new layout leaves nothing behind from the one before.
TEST_F(RectLayout, CornersFollowAnchorsAndPivotsAtEveryScreenSize) {
  RectTransform* canvas = MakeCanvas();
  std::vector<RectTransform*> rects;
  for (const LayoutCase& c : kCases)
    rects.push_back(MakeRect(c.name, canvas, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta,
                             c.anchoredPosition));
  for (const ScreenCase& s : kScreens) {
    Screen::SetSize(s.width, s.height);
    // The step after the resize is what applies the new scale; corners are read only after it.
    Step();
    EXPECT_NEAR(canvas->gameObject()->GetComponent<Canvas>()->effectiveScaleFactor(), s.scale,
                1e-5f);
    for (size_t i = 0; i < rects.size(); ++i) {
      const LayoutCase& c = kCases[i];
      // Corners run bottom left, top left, top right, bottom right. Index i is shared with kCases,
      // so the rects must be pushed in table order.
      const auto corners = rects[i]->GetWorldCorners();
      const Vector2 bl = Expected(c.bottomLeft, s), tr = Expected(c.topRight, s);
      EXPECT_NEAR(corners[0].x, bl.x, 0.01f) << c.name << " at " << s.width << "x" << s.height;
      EXPECT_NEAR(corners[0].y, bl.y, 0.01f) << c.name << " at " << s.width << "x" << s.height;
      EXPECT_NEAR(corners[2].x, tr.x, 0.01f) << c.name << " at " << s.width << "x" << s.height;
      EXPECT_NEAR(corners[2].y, tr.y, 0.01f) << c.name << " at " << s.width << "x" << s.height;
      EXPECT_NEAR(corners[1].x, bl.x, 0.01f) << c.name << ": top left shares the left edge";
      EXPECT_NEAR(corners[1].y, tr.y, 0.01f) << c.name << ": top left shares the top edge";
      EXPECT_TRUE(Vector2::Approximately(rects[i]->anchoredPosition(), c.anchoredPosition, 1e-3f))
          << c.name << " keeps its anchoredPosition at " << s.width << "x" << s.height;
    }
  }
}

// The rect is in canvas units, about 2146.6 by 966, and its scale brings it back to 2400 by 1080
// pixels. Its position is the screen centre in pixels.
TEST_F(RectLayout, CanvasCoversTheScreenInCanvasUnits) {
  RectTransform* canvas = MakeCanvas();
  Screen::SetSize(2400, 1080);
  Step();
  const Rect r = canvas->rect();
  EXPECT_NEAR(r.width, 2400 / 1.1180340f, 0.01f);
  EXPECT_NEAR(r.height, 1080 / 1.1180340f, 0.01f);
  EXPECT_TRUE(Vector3::Approximately(canvas->position(), Vector3(1200, 540, 0), 1e-3f));
  EXPECT_NEAR(canvas->localScale().x, 1.1180340f, 1e-5f);
}

// A match of 0 takes the width ratio and 1 takes the height ratio. In between, the ratios are
// mixed by their logarithms: 960x1080 has ratios 0.5 and 1, and half way gives the square root of
// 0.5, about 0.707, where a plain average would give 0.75.
TEST_F(RectLayout, ScalerMatchesWidthOrHeight) {
  struct MatchCase {
    float match;
    int w, h;
    float scale;
  };
  const MatchCase cases[] = {
      {0.0f, 2400, 1080, 1.25f}, {1.0f, 2400, 1080, 1.0f},       {0.0f, 960, 1080, 0.5f},
      {1.0f, 960, 540, 0.5f},    {0.5f, 960, 1080, 0.70710678f},
  };
  CanvasScaler scaler;
  for (const MatchCase& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFor(c.w, c.h), c.scale, 1e-5f) << c.match << " " << c.w << "x" << c.h;
  }
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2;
  // In this mode the screen size is ignored and the set factor is returned as it is.
  EXPECT_FLOAT_EQ(scaler.ScaleFor(640, 480), 2.0f);
}

TEST_F(RectLayout, OffsetsAndSizeWithCurrentAnchorsAgree) {
  RectTransform* canvas = MakeCanvas();
  RectTransform* r = MakeRect("panel", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Each setter must move its own edges and leave the opposite ones alone, which is why both
  // offsets are read back after the second call. The resulting sizeDelta is max minus min: -30 -
  // 10 = -40 and -40 - 20 = -60.
  r->SetOffsetMin({10, 20});
  r->SetOffsetMax({-30, -40});
  EXPECT_TRUE(Vector2::Approximately(r->offsetMin(), {10, 20}, 1e-4f));
  EXPECT_TRUE(Vector2::Approximately(r->offsetMax(), {-30, -40}, 1e-4f));
  EXPECT_TRUE(Vector2::Approximately(r->sizeDelta(), {-40, -60}, 1e-4f));
  EXPECT_NEAR(r->rect().width, 1920 - 40, 1e-3f);
  EXPECT_NEAR(r->rect().height, 1080 - 60, 1e-3f);

  RectTransform* p =
      MakeRect("point", canvas, {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0, 10}, {0, 0});
  p->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(p->rect().width, 100, 1e-3f);
  // The anchors span half of the 1920 units, 960, so a width of 100 needs a sizeDelta of -860.
  EXPECT_NEAR(p->sizeDelta().x, 100 - 960, 1e-3f);
}

// No frame runs after the changes: corners asked for right after a parent's size or pivot changes
// must already reflect it.
TEST_F(RectLayout, ChildrenFollowTheirParentsRect) {
  RectTransform* canvas = MakeCanvas();
  Screen::SetSize(1920, 1080);
  Step();
  RectTransform* panel =
      MakeRect("panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0});
  RectTransform* corner = MakeRect("corner", panel, {1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0});
  panel->SetSizeDelta({800, 200});
  auto c = corner->GetWorldCorners();
  EXPECT_NEAR(c[2].x, 960 + 400, 1e-3f) << "the corner stays pinned to the grown panel";
  // The anchoredPosition stays (0, 0), so the panel's bottom-left corner now sits at the screen
  // centre. Its top right, with the pinned child, goes to (960 + 800, 540 + 200).
  panel->SetPivot({0, 0});
  c = corner->GetWorldCorners();
  EXPECT_NEAR(c[2].x, 960 + 800, 1e-3f)
      << "a pivot change moves the panel and its children with it";
  EXPECT_NEAR(c[2].y, 540 + 200, 1e-3f);
}

using ResizeRule = UiWorld;

// A write to the position is turned into an anchoredPosition at once, and that is the value later
// layouts keep. The drag turns (200, 200) into (245, 170); after the resize the pixels are worked
// out anew from those numbers and the new scale, while pinned stays 150 units in from the top
// right.
TEST_F(ResizeRule, AnchoredPositionIsKeptAndDirectWritesStick) {
  RectTransform* canvas = MakeCanvas();
  Step();
  RectTransform* pinned =
      MakeRect("pinned", canvas, {1, 1}, {1, 1}, {0.5f, 0.5f}, {100, 100}, {-150, -150});
  RectTransform* dragged =
      MakeRect("dragged", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {200, 200});
  // What a drag does: move the world position by pointer pixels.
  dragged->SetPosition(dragged->position() + Vector3(30, -20, 0));
  const Vector3 written = dragged->position();
  const Vector2 anchoredAfterWrite = dragged->anchoredPosition();
  // Two frames, so a layout that slowly undid the write would also be caught.
  Step(2);
  EXPECT_TRUE(Vector3::Approximately(dragged->position(), written, 1e-3f))
      << "layout left the write alone";
  EXPECT_TRUE(Vector2::Approximately(anchoredAfterWrite, Vector2(200 + 45, 200 - 30), 1e-3f))
      << "30 pixels are 45 canvas units at 2/3 scale";

  Screen::SetSize(2400, 1080);
  Step();
  const float s = 1.1180340f;
  EXPECT_TRUE(Vector2::Approximately(pinned->anchoredPosition(), {-150, -150}, 1e-3f));
  EXPECT_TRUE(Vector3::Approximately(pinned->position(), Vector3(2400 - 150 * s, 1080 - 150 * s, 0),
                                     1e-2f));
  EXPECT_TRUE(Vector2::Approximately(dragged->anchoredPosition(), anchoredAfterWrite, 1e-3f));
  EXPECT_TRUE(Vector3::Approximately(dragged->position(), Vector3(245 * s, 170 * s, 0), 1e-2f));
}

TEST_F(ResizeRule, AnchoredPositionWrittenDuringAFrameSurvivesTheNextLayout) {
  RectTransform* canvas = MakeCanvas();
  RectTransform* r = MakeRect("r", canvas, {0, 1}, {0, 1}, {0, 1}, {100, 40}, {0, 0});
  Step();
  // Written after one layout and before the resize, so the next layout has to start from this
  // value and not from the one it saw last. With the scale now 1, the result is (12, 1080 - 34).
  r->SetAnchoredPosition({12, -34});
  Screen::SetSize(1920, 1080);
  Step();
  EXPECT_TRUE(Vector2::Approximately(r->anchoredPosition(), {12, -34}, 1e-4f));
  EXPECT_TRUE(Vector3::Approximately(r->position(), Vector3(12, 1080 - 34, 0), 1e-3f));
}

TEST_F(ResizeRule, ANewElementStartsOnItsAnchors) {
  RectTransform* canvas = MakeCanvas();
  GameObject* go = GameObject::CreateWith<RectTransform>("fresh", canvas);
  auto* rt = static_cast<RectTransform*>(go->transform());
  EXPECT_TRUE(Vector2::Approximately(rt->anchoredPosition(), Vector2::zero, 1e-5f));
  // Moving the anchors keeps the anchoredPosition at zero, so the element goes along to the
  // bottom-left corner instead of staying where it was.
  rt->SetAnchors({0, 0}, {0, 0});
  Step();
  const auto c = rt->GetWorldCorners();
  // A new element is 100 units wide with its pivot in the middle, so its left edge lies 50 units,
  // or 33.3 pixels, left of the anchor.
  EXPECT_NEAR(c[0].x, -50 * (2.0f / 3), 1e-3f) << "centred on the bottom-left anchor";
}

// In canvas units the item is at 960 - 600 = 360. The centre of the 300-unit-wide new parent is at
// 150, so keeping the place means a new anchoredPosition of 210. Widening the parent by 200 from
// its fixed left edge moves that centre by 100 units, and the item with it.
TEST_F(ResizeRule, ReparentingKeepsTheWorldPositionAndThenFollowsTheNewParent) {
  RectTransform* canvas = MakeCanvas();
  RectTransform* left = MakeRect("left", canvas, {0, 0}, {0, 1}, {0, 0.5f}, {300, 0}, {0, 0});
  RectTransform* item =
      MakeRect("item", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {-600, 0});
  Step();
  const Vector3 before = item->position();
  item->SetParent(left);
  Step();
  EXPECT_TRUE(Vector3::Approximately(item->position(), before, 1e-3f));
  const Vector2 anchored = item->anchoredPosition();
  left->SetSizeDelta({500, 0});
  EXPECT_TRUE(Vector2::Approximately(item->anchoredPosition(), anchored, 1e-3f));
  EXPECT_NEAR(item->position().x - before.x, 100 * (2.0f / 3), 1e-3f)
      << "half the growth, on the centre anchor";
}

// The position is written while the scene is still being built, before any layout has run. The
// first layout must take it as the element's place and not pull it back to its anchors.
TEST_F(ResizeRule, ALocalPositionWrittenBeforeTheFirstLayoutIsKept) {
  world.BeginScene("built", 0);
  RectTransform* c2 = MakeCanvas("Canvas2");
  GameObject* go = GameObject::CreateWith<RectTransform>("raw", c2);
  go->transform()->SetLocalPosition({120, -80, 0});
  world.EndScene();
  Step();
  EXPECT_TRUE(Vector3::Approximately(go->transform()->localPosition(), Vector3(120, -80, 0), 1e-4f))
      << "a scene builder's raw write is where the element goes";
}

// Unlike SetParent(), which keeps the place on screen, copying under another parent keeps the
// anchored numbers. The 40-unit cell is therefore 5 units in from the corner of the full-screen
// parent, with its right edge at 1280 - 3.3 pixels, not where the original stood.
TEST_F(ResizeRule, ATemplateCopyKeepsItsAnchoredPositionUnderAnotherParent) {
  RectTransform* canvas = MakeCanvas();
  RectTransform* small =
      MakeRect("small", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
  RectTransform* big = MakeRect("big", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* cell = MakeRect("cell", small, {1, 0}, {1, 0}, {1, 0}, {40, 40}, {-5, 5});
  GameObject* copy = Instantiate(cell->gameObject(), big);
  auto* rt = static_cast<RectTransform*>(copy->transform());
  EXPECT_TRUE(Vector2::Approximately(rt->anchoredPosition(), {-5, 5}, 1e-4f));
  Step();
  const auto c = rt->GetWorldCorners();
  EXPECT_NEAR(c[3].x, 1280 - 5 * (2.0f / 3), 1e-3f) << "in the big parent's bottom-right corner";
}

}  // namespace
}  // namespace engine
