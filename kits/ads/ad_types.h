// Shared types of the simulated ad networks: banner sizes in density-independent pixels (dp),
// screen positions, requests, event arguments, rewarded-video results, and how a banner of a
// size and position lands on a screen. Leans on the engine's Rect.
#pragma once

#include <string>

#include "engine/core/rect.h"

namespace outpost::ads {

enum class AdKind { Banner, Interstitial, Rewarded };

// Where a banner sits on the screen.
enum class ScreenPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct BannerSize {
  enum class Kind { Banner, MediumRectangle, Smart, AnchoredAdaptive };
  Kind kind = Kind::Banner;
  int width = 320;  // dp; a smart banner takes the full screen width when laid out
  int height = 50;  // dp; a smart banner's height follows the screen height

  static BannerSize Banner() { return {Kind::Banner, 320, 50}; }
  static BannerSize MediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
  static BannerSize Smart() { return {Kind::Smart, -1, -1}; }
  // Anchored adaptive for a width in dp, on a screen heightDp high in its current
  // orientation: 15% of the screen height, kept between 50 and 90 dp.
  static BannerSize AnchoredAdaptive(int widthDp, int screenHeightDp);
  // The same for the current screen at the given width.
  static BannerSize CurrentOrientationAnchoredAdaptive(int widthDp);
  // "320x50", "300x250", "smart", "adaptive 1280x90".
  std::string Describe() const;
};

// A plain request: the game sends no targeting and no extras.
struct AdRequest {};

// What an event carries; a failed load says why.
struct AdEventArgs {
  std::string message;
};

// How a rewarded video ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* ToString(ShowResult r);

// [SECTION] Screen geometry
// Screen pixels per dp: phones draw ads at their density; a desktop window counts a
// 720-pixel-high screen as density 1 and scales up from there.
float ScreenDensity(int screenWidth, int screenHeight);
// The current screen's width and height in dp.
int ScreenWidthDp();
int ScreenHeightDp();
// The size a banner takes on a screen of that many dp (resolves smart banners).
BannerSize ResolveSize(const BannerSize& size, int screenWidthDp, int screenHeightDp);
// Where a banner lands, in dp with the origin at the bottom left of the screen.
engine::Rect BannerRectDp(const BannerSize& size, ScreenPosition position, int screenWidthDp,
                          int screenHeightDp);

}  // namespace outpost::ads
