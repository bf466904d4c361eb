/*
 * Keeps a UI box clear of three banner places by moving it, and shrinking it when needed. Place
 * turns the free screen area into canvas units, on enabling and again after a change of screen
 * size.
 */
#include "game/monetisation/banner_clearance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"
#include "kits/ads/ad_types.h"

namespace outpost {

OUTPOST_REGISTER(BannerClearance);

void BannerClearance::Reflect(engine::Reflector<BannerClearance>& r) {
  r.Field("margin", &BannerClearance::margin);
}

// Banner places are computed in whole density-independent units, then scaled back to pixels: at
// density 2, a width of 1281 gives 640. Room relies on the order of the result.
std::array<engine::Rect, 3> BannerClearance::Slots(int w, int h) {
  const float density = ads::ScreenDensity(w, h);
  const int wdp = static_cast<int>(std::floor(static_cast<float>(w) / density));
  const int hdp = static_cast<int>(std::floor(static_cast<float>(h) / density));
  auto px = [&](ads::BannerSize size, ads::ScreenPosition at) {
    const engine::Rect r = ads::BannerRectDp(size, at, wdp, hdp);
    return engine::Rect{r.x * density, r.y * density, r.width * density, r.height * density};
  };
  return {px(ads::BannerSize::Banner(), ads::ScreenPosition::TopLeft),
          px(ads::BannerSize::Banner(), ads::ScreenPosition::TopRight),
          px(ads::BannerSize::MediumRectangle(), ads::ScreenPosition::BottomRight)};
}

engine::Rect BannerClearance::Room(int w, int h, float margin) {
  const auto slots = Slots(w, h);
  // With margin 10, a lower banner starting at x 700 and upper ones at y 450, the room runs from
  // (10, 10) to (690, 440).
  const float right = std::min(static_cast<float>(w), slots[2].xMin()) - margin;
  const float top = std::min({static_cast<float>(h), slots[0].yMin(), slots[1].yMin()}) - margin;
  // Stops the room from getting a negative size on small screens.
  return engine::Rect::MinMax({margin, margin}, {std::max(right, margin), std::max(top, margin)});
}

void BannerClearance::OnEnable() { Place(); }

void BannerClearance::LateUpdate() {
  if (engine::Screen::width() != placedWidth_ || engine::Screen::height() != placedHeight_) Place();
}

void BannerClearance::Place() {
  auto* box = engine::AsRect(transform());
  engine::RectTransform* page = box ? box->parentRect() : nullptr;
  if (!page) return;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  placedWidth_ = w;
  placedHeight_ = h;
  // Screen pixels per canvas unit, from the page (which covers the screen).
  const float unit = page->lossyScale().x > 1e-6f ? page->lossyScale().x : 1;
  const engine::Rect room = Room(w, h, margin * unit);
  const engine::Vector2 size = box->rect().size() * unit;
  // Never enlarges: a box 800 wide in a room of 680 gets 0.85. The inner limits prevent division
  // by zero.
  const float fit =
      std::min({1.0f, room.width / std::max(size.x, 1.0f), room.height / std::max(size.y, 1.0f)});
  box->SetLocalScale({fit, fit, 1});
  const engine::Vector2 middle{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};
  box->SetAnchoredPosition((room.center() - middle) / unit);
}

}  // namespace outpost
