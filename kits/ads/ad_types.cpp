/*
 * Turns banner sizes and screen positions into rectangles measured in dp. Screen pixels are
 * divided by a density taken from the shorter side, ResolveSize gives smart banners real
 * dimensions, and BannerRectDp then places the box with the origin at the bottom left. No state is
 * kept here; the functions without screen arguments read the engine's current screen on each call.
 */
#include "kits/ads/ad_types.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"

namespace outpost::ads {

BannerSize BannerSize::AnchoredAdaptive(int widthDp, int screenHeightDp) {
  // Rounded first, then clamped: a 360 dp screen gives 54, 300 gives 45 and is raised to 50, 720
  // gives 108 and is cut to 90.
  const int h = std::clamp(static_cast<int>(std::lround(screenHeightDp * 0.15)), 50, 90);
  return {Kind::AnchoredAdaptive, std::max(widthDp, 1), h};
}

BannerSize BannerSize::CurrentOrientationAnchoredAdaptive(int widthDp) {
  return AnchoredAdaptive(widthDp, ScreenHeightDp());
}

std::string BannerSize::Describe() const {
  const std::string dims = std::to_string(width) + "x" + std::to_string(height);
  switch (kind) {
    case Kind::Smart:
      return width > 0 ? "smart " + dims : "smart";
    case Kind::AnchoredAdaptive:
      return "adaptive " + dims;
    default:
      return dims;
  }
}

const char* ToString(ShowResult r) {
  switch (r) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "?";
}

float ScreenDensity(int screenWidth, int screenHeight) {
  // Using the shorter side makes density independent of orientation: 1080x1920 and 1920x1080 both
  // give 1.5.
  const int shortSide = std::min(screenWidth, screenHeight);
  return std::max(1.0f, static_cast<float>(shortSide) / 720.0f);
}

int ScreenWidthDp() {
  const float d = ScreenDensity(engine::Screen::width(), engine::Screen::height());
  return static_cast<int>(std::floor(static_cast<float>(engine::Screen::width()) / d));
}

int ScreenHeightDp() {
  const float d = ScreenDensity(engine::Screen::width(), engine::Screen::height());
  return static_cast<int>(std::floor(static_cast<float>(engine::Screen::height()) / d));
}

BannerSize ResolveSize(const BannerSize& size, int screenWidthDp, int screenHeightDp) {
  if (size.kind != BannerSize::Kind::Smart) return size;
  // Smart banners span the screen; their height steps with the screen's.
  const int h = screenHeightDp <= 400 ? 32 : screenHeightDp <= 720 ? 50 : 90;
  return {BannerSize::Kind::Smart, screenWidthDp, h};
}

engine::Rect BannerRectDp(const BannerSize& size, ScreenPosition position, int screenWidthDp,
                          int screenHeightDp) {
  // Resolved first, because an unresolved smart size carries -1 for both dimensions and would
  // spoil the arithmetic below.
  const BannerSize s = ResolveSize(size, screenWidthDp, screenHeightDp);
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  const float sw = static_cast<float>(screenWidthDp), sh = static_cast<float>(screenHeightDp);
  // Starts centred on both axes; each case overrides just the axes it pins, so Top and Bottom keep
  // the centred x.
  float x = (sw - w) * 0.5f, y = (sh - h) * 0.5f;
  switch (position) {
    case ScreenPosition::Top:
      y = sh - h;
      break;
    case ScreenPosition::Bottom:
      y = 0;
      break;
    case ScreenPosition::TopLeft:
      x = 0;
      y = sh - h;
      break;
    case ScreenPosition::TopRight:
      x = sw - w;
      y = sh - h;
      break;
    case ScreenPosition::BottomLeft:
      x = 0;
      y = 0;
      break;
    case ScreenPosition::BottomRight:
      x = sw - w;
      y = 0;
      break;
    case ScreenPosition::Center:
      break;
  }
  return {x, y, w, h};
}

}  // namespace outpost::ads
