// Banners: sizes and positions on the screen, loading with and without fill, and the boxes
// the overlay draws for them.
#include <gtest/gtest.h>

#include <array>

#include "ads_fixture.h"
#include "engine/core/gameobject.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kits/ads/ad_network.h"
#include "kits/ads/banner_view.h"

namespace outpost::ads::test {
namespace {

using engine::Rect;

// The expected rectangles follow from the 1280x720 dp screen. A 320x50 banner at the right starts
// at 1280 - 320 = 960, a centred one at (1280 - 320) / 2 = 480, and at the top its lower edge is
// 720 - 50 = 670, because y grows upward. The centred 300x250 box sits at 490, 235 by the same
// halving.
TEST(BannerGeometryTest, SizesAndPositionsOnALandscapeScreen) {
  struct Case {
    BannerSize size;
    ScreenPosition pos;
    Rect want;  // dp, origin bottom left
  } cases[] = {
      {BannerSize::Banner(), ScreenPosition::TopLeft, {0, 670, 320, 50}},
      {BannerSize::Banner(), ScreenPosition::TopRight, {960, 670, 320, 50}},
      {BannerSize::Banner(), ScreenPosition::Top, {480, 670, 320, 50}},
      {BannerSize::Banner(), ScreenPosition::Bottom, {480, 0, 320, 50}},
      {BannerSize::Banner(), ScreenPosition::BottomLeft, {0, 0, 320, 50}},
      {BannerSize::MediumRectangle(), ScreenPosition::BottomRight, {980, 0, 300, 250}},
      {BannerSize::MediumRectangle(), ScreenPosition::TopLeft, {0, 470, 300, 250}},
      {BannerSize::MediumRectangle(), ScreenPosition::Center, {490, 235, 300, 250}},
      {BannerSize::Smart(), ScreenPosition::Top, {0, 670, 1280, 50}},
      {BannerSize::AnchoredAdaptive(1280, 720), ScreenPosition::Bottom, {0, 0, 1280, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.Describe());
    EXPECT_EQ(BannerRectDp(c.size, c.pos, 1280, 720), c.want);
  }
}

// The cases sit on both sides of each step. Smart height is 32 up to 400 dp, 50 from 401 to 720
// and 90 from 721. The adaptive heights fit 15 percent of the screen height held between 50 and
// 90: 320 gives 48 and is raised to 50, 500 gives 75, and 720 gives 108 and is cut to 90.
TEST(BannerGeometryTest, SmartAndAdaptiveHeightsFollowTheScreen) {
  struct Case {
    int screenHeightDp, smart, adaptive;
  } cases[] = {{320, 32, 50}, {400, 32, 60}, {401, 50, 60},
               {500, 50, 75}, {720, 50, 90}, {721, 90, 90}};
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveSize(BannerSize::Smart(), 800, c.screenHeightDp).height, c.smart)
        << c.screenHeightDp;
    EXPECT_EQ(ResolveSize(BannerSize::Smart(), 800, c.screenHeightDp).width, 800);
    EXPECT_EQ(BannerSize::AnchoredAdaptive(800, c.screenHeightDp).height, c.adaptive)
        << c.screenHeightDp;
  }
}

// Density is the short side over 720 and does not fall below 1. So 480 / 720 still yields 1, while
// 1080 / 720 yields 1.5 whichever way the screen is turned.
TEST(BannerGeometryTest, DensityGrowsWithTheShortSideFromSevenTwentyPixels) {
  EXPECT_FLOAT_EQ(ScreenDensity(1280, 720), 1.0f);
  EXPECT_FLOAT_EQ(ScreenDensity(800, 480), 1.0f);
  EXPECT_FLOAT_EQ(ScreenDensity(1920, 1080), 1.5f);
  EXPECT_FLOAT_EQ(ScreenDensity(1080, 2400), 1.5f) << "portrait counts its width";
}

using BannerTest = AdsTest;

TEST_F(BannerTest, LoadsAfterTheDelayAndThenShowsUnlessHidden) {
  BannerView view(std::string(kSampleBannerUnitId), BannerSize::Banner(), ScreenPosition::TopLeft);
  int loaded = 0;
  view.onAdLoaded.AddListener([&](BannerView* sender, const AdEventArgs&) {
    EXPECT_EQ(sender, &view);
    ++loaded;
  });
  view.LoadAd(AdRequest{});
  // The two runs bracket the load delay: the banner is still missing after 0.25 s and there after
  // 0.35 s. No Show call is needed, since a loaded banner appears by itself.
  Run(0.25);
  EXPECT_FALSE(view.loaded());
  EXPECT_EQ(Count("banners_on_screen"), 0);
  Run(0.1);
  EXPECT_TRUE(view.loaded());
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(Count("banners_on_screen"), 1);
  view.Hide();
  EXPECT_EQ(Count("banners_on_screen"), 0);
  // Hiding takes the banner off the screen without asking the network for another one, so the
  // request count stays at 1.
  EXPECT_EQ(Count("banner_requests"), 1);
}

TEST_F(BannerTest, WithoutFillOrWithoutAUnitTheLoadFails) {
  struct Case {
    bool fill;
    std::string unit;
    const char* why;
  } cases[] = {{false, std::string(kSampleBannerUnitId), "no fill"},
               {true, "", "invalid ad unit id"}};
  for (const Case& c : cases) {
    // Fill is set in both passes because the first one switches it off on the network that both
    // share. Without this the second case could fail for lack of fill and hide the reason it is
    // meant to check.
    net().SetFill(AdKind::Banner, c.fill);
    BannerView view(c.unit, BannerSize::Banner(), ScreenPosition::Top);
    std::string failure;
    view.onAdFailedToLoad.AddListener(
        [&](BannerView*, const AdEventArgs& a) { failure = a.message; });
    view.LoadAd(AdRequest{});
    // An explicit Show during loading must not put a banner on the screen once the load fails.
    view.Show();
    Run(0.5);
    EXPECT_FALSE(view.loaded()) << c.why;
    EXPECT_EQ(failure, c.why);
    EXPECT_EQ(Count("banners_on_screen"), 0) << "a failed banner draws nothing";
  }
}

TEST_F(BannerTest, FillSwitchedOffWithdrawsALoadedBanner) {
  BannerView view(std::string(kSampleBannerUnitId), BannerSize::Banner(), ScreenPosition::Top);
  view.LoadAd(AdRequest{});
  Run(0.5);
  ASSERT_EQ(Count("banners_on_screen"), 1);
  // The switch reaches banners that are already loaded, and at once: no frame runs between this
  // call and the two checks after it.
  net().SetFill(AdKind::Banner, false);
  EXPECT_FALSE(view.loaded());
  EXPECT_EQ(Count("banners_on_screen"), 0);
}

TEST_F(BannerTest, TheOverlayDrawsAMarkedBoxWhereTheBannerSits) {
  engine::Screen::SetSize(1920, 1080);  // density 1.5: 1280x720 dp
  BannerView view(std::string(kSampleBannerUnitId), BannerSize::Banner(), ScreenPosition::TopRight);
  view.LoadAd(AdRequest{});
  Run(0.5);
  // The overlay looks boxes up by the banner's number. This is the first banner of the test, so
  // its number is 1, and the same number ends the object name Banner1 used below.
  engine::GameObject* box = service->overlay().BannerBox(1);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->activeInHierarchy());
  // Layout is run by hand so that the corners are read from a finished layout. At density 1.5 the
  // banner is 320 * 1.5 = 480 pixels wide and 50 * 1.5 = 75 high, which puts its lower left corner
  // at 1440, 1005 and its upper right one in the screen's corner.
  ui->LayOut();
  const auto corners = static_cast<engine::RectTransform*>(box->transform())->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 1920 - 480, 0.5) << "bottom-left corner, screen pixels";
  EXPECT_NEAR(corners[0].y, 1080 - 75, 0.5);
  EXPECT_NEAR(corners[2].x, 1920, 0.5);
  EXPECT_NEAR(corners[2].y, 1080, 0.5);
  auto* label = box->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label->text.find("Test ad"), std::string::npos);
  EXPECT_NE(label->text.find("320x50"), std::string::npos);
  EXPECT_EQ(box->transform()->Find("Badge/Text")->gameObject()->GetComponent<engine::Text>()->text,
            "AD");

  view.Hide();
  // The box gets one frame to follow the network. Hiding only deactivates it, so the pointer is
  // still good here. After Destroy the object itself goes, so the checks look it up again instead
  // of using box.
  Run(1.0 / 60);
  EXPECT_FALSE(box->activeSelf());
  view.Destroy();
  Run(2.0 / 60);
  EXPECT_EQ(service->overlay().BannerBox(1), nullptr);
  EXPECT_EQ(engine::GameObject::Find("/AdsOverlay/Banners/Banner1"), nullptr);
}

TEST_F(BannerTest, TheOverlayLivesInTheKeptSceneAboveEveryCanvas) {
  // The root is fetched only after a frame has run, and then checked for null before its scene and
  // canvas are read.
  Run(1.0 / 60);
  engine::GameObject* root = service->overlay().root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->scene(), world.keptScene());
  EXPECT_EQ(root->GetComponent<engine::Canvas>()->sortingOrder, AdOverlay::kSortingOrder);
}

TEST_F(BannerTest, ADestroyedViewsBannerLeavesTheScreen) {
  {
    BannerView view(std::string(kSampleBannerUnitId), BannerSize::MediumRectangle(),
                    ScreenPosition::BottomRight);
    view.LoadAd(AdRequest{});
    Run(0.5);
    EXPECT_EQ(Count("banners_on_screen"), 1);
  }
  // The end of the inner scope destroys the view, and the count drops without a frame in between.
  // The network's own list is checked only after one more frame.
  EXPECT_EQ(Count("banners_on_screen"), 0);
  Run(1.0 / 60);
  EXPECT_TRUE(net().banners().empty());
}

}  // namespace
}  // namespace outpost::ads::test
