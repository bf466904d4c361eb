// BannerClearance: keeps a dialog box clear of the banner slots the game shows ads in while its
// panels are up: the top-left and top-right banners and the large bottom-right one. Whenever the
// screen changes size it works out where those slots fall on it (the ads kit's geometry) and
// centres its box in the room they leave (left of the large slot, below the top ones), shrunk
// when it does not fit there. It follows the slots, not whether a banner is up at the moment, so
// a panel stands still when its banner arrives a second after it. The box must be anchored at
// the middle of a parent that covers the screen. Leans on kits/ads and engine/ui.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/rect.h"

namespace outpost {

class BannerClearance : public engine::Component {
  OUTPOST_COMPONENT(BannerClearance, engine::Component)

 public:
  float margin = 24;  // canvas units kept free round the slots and along the screen's edges

  // The top-left, top-right and large bottom-right slots on a w x h screen, in screen pixels
  // (origin bottom left).
  static std::array<engine::Rect, 3> Slots(int w, int h);
  // The room a box may take on a w x h screen, in screen pixels, margin pixels from the slots
  // and the edges.
  static engine::Rect Room(int w, int h, float margin);

  void OnEnable() override;
  void LateUpdate() override;
  static void Reflect(engine::Reflector<BannerClearance>& r);

 private:
  void Place();
  int placedWidth_ = -1, placedHeight_ = -1;
};

}  // namespace outpost
