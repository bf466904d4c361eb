// Hit tests: topmost first in draw order (hierarchy order, canvases by sorting order), only
// raycast targets, nothing hidden by a zero scale, inactive or disabled.
#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace engine {
namespace {

// Asks the UI system which object lies under a screen point and checks the answer against nested,
// hidden, masked and separately sorted graphics. The screen is 1920x1080, so the canvas scale is 1
// and canvas units equal pixels. Around the centre, lower covers x 760 to 1160 and upper covers
// 860 to 1060; upper sits in a 10x10 parent without a graphic, later in the hierarchy than lower.
// SetUp ends with LayOut(), so the tests can cast without running a frame first.
class HitTest : public test::UiWorld {
 protected:
  void SetUp() override {
    Screen::SetSize(1920, 1080);
    canvas = MakeCanvas();
    lower = MakeImage("lower", canvas, {400, 400});
    upperParent =
        MakeRect("upperParent", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0});
    upper = MakeImage("upper", upperParent, {200, 200});
    ui->LayOut();
  }
  const Vector2 centre{960, 540};
  RectTransform* canvas = nullptr;
  Image* lower = nullptr;
  RectTransform* upperParent = nullptr;
  Image* upper = nullptr;
};

TEST_F(HitTest, TheLaterSiblingIsOnTop) {
  EXPECT_EQ(ui->Raycast(centre), upper->gameObject());
  EXPECT_EQ(ui->Raycast({960 + 150, 540}), lower->gameObject()) << "outside the upper image";
  EXPECT_EQ(ui->Raycast({960 + 250, 540}), nullptr);
  // The full list runs from the topmost hit downwards, so lower comes second.
  const auto all = ui->RaycastAll(centre);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1], lower->gameObject());
}

TEST_F(HitTest, EdgesCount) {
  // The point (1160, 740) is exactly the top-right corner of lower and still counts; half a pixel
  // further right does not.
  EXPECT_EQ(ui->Raycast({960 + 200, 540 + 200}), lower->gameObject());
  EXPECT_EQ(ui->Raycast({960 + 200.5f, 540}), nullptr);
}

TEST_F(HitTest, NonTargetsAreSeenThrough) {
  upper->raycastTarget = false;
  EXPECT_EQ(ui->Raycast(centre), lower->gameObject());
}

TEST_F(HitTest, AZeroScaleParentHidesItsChildrenFromHitsAndDrawing) {
  // Only x is zero, and only on the parent: visibility depends on the scales above the graphic as
  // well as its own.
  upperParent->SetLocalScale({0, 1, 1});
  EXPECT_FALSE(UiSystem::IsVisible(upper->gameObject()));
  EXPECT_TRUE(upper->gameObject()->activeInHierarchy()) << "hidden by scale, still active";
  EXPECT_EQ(ui->Raycast(centre), lower->gameObject());
  Step();
  ASSERT_EQ(RetainedDrawList().size(), 1u) << "only the lower image is drawn";
  upperParent->SetLocalScale({1, 1, 1});
  EXPECT_TRUE(UiSystem::IsVisible(upper->gameObject()));
  EXPECT_EQ(ui->Raycast(centre), upper->gameObject());
}

TEST_F(HitTest, InactiveAndDisabledGraphicsAreNotHit) {
  upper->gameObject()->SetActive(false);
  EXPECT_EQ(ui->Raycast(centre), lower->gameObject());
  // Made active again first, so that the next miss can only come from the disabled component.
  upper->gameObject()->SetActive(true);
  upper->SetEnabled(false);
  EXPECT_EQ(ui->Raycast(centre), lower->gameObject());
  upper->SetEnabled(true);
  ui->LayOut();
  EXPECT_EQ(ui->Raycast(centre), upper->gameObject());
}

// The fixture's canvas sorts between the two made here. At 150 pixels from the centre the 50x50
// popup is out of the way and lower wins; at 450 only the 1000x1000 image, reaching to 500, is
// left.
TEST_F(HitTest, AHigherSortingOrderCanvasIsOnTopWhateverItsPlace) {
  RectTransform* overlay = MakeCanvas("Overlay", 5);
  Image* popup = MakeImage("popup", overlay, {50, 50});
  // A canvas made later but sorted lower stays below.
  RectTransform* under = MakeCanvas("Under", -1);
  MakeImage("under", under, {1000, 1000});
  ui->LayOut();
  EXPECT_EQ(ui->Raycast(centre), popup->gameObject());
  EXPECT_EQ(ui->Raycast({960 + 150, 540}), lower->gameObject());
  EXPECT_EQ(ui->Raycast({960 + 450, 540})->name, "under");
}

// The view covers (910, 790) to (1010, 890), while its content is 600 high and covers y 540 to
// 1140. The point at y 1040 is therefore inside the content but outside the mask, and lower ends
// at 740, so nothing is hit. Drawing has to carry the same rect as its clip.
TEST_F(HitTest, AMaskClipsHitsToItsRect) {
  RectTransform* view =
      MakeRect("view", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 300});
  view->gameObject()->AddComponent<RectMask2D>();
  Image* content = MakeImage("content", view, {100, 600});
  ui->LayOut();
  EXPECT_EQ(ui->Raycast({960, 540 + 300}), content->gameObject());
  EXPECT_EQ(ui->Raycast({960, 540 + 300 + 200}), nullptr) << "outside the mask";
  Step();
  const auto& cmds = RetainedDrawList().commands();
  ASSERT_FALSE(cmds.empty());
  // The view was added to the canvas last, so its content gives the last command.
  EXPECT_TRUE(cmds.back().clip);
  EXPECT_TRUE(Vector2::Approximately(cmds.back().clipMin, {910, 790}, 1e-3f));
  EXPECT_TRUE(Vector2::Approximately(cmds.back().clipMax, {1010, 890}, 1e-3f));
}

TEST_F(HitTest, ScreenCentreOfARect) {
  RectTransform* r = MakeRect("r", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20});
  // The bottom-left corner is at (10, 20), and half of 100x50 added to it gives (60, 45).
  EXPECT_TRUE(Vector2::Approximately(UiSystem::ScreenCenterOf(r->gameObject()), {60, 45}, 1e-4f));
}

}  // namespace
}  // namespace engine
