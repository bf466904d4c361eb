// PlayerHud: what the player sees of its own state, on a canvas over the view: a crosshair
// whose arms open with the current weapon's spread (true to the cone a shot takes), a hit
// marker when a shot strikes something alive (both dark edged, to read on snow), the magazine
// counter and weapon name on a plate top right (below the strip along the top that the game
// keeps for its overlays), a reload note and the use prompt on plates of their own, a scope
// over a zoomed sniper view and a red edge when hurt. Build() makes the widgets on a canvas.
// Leans on engine/ui and FPSPlayer.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kits::fps {

class FPSPlayer;

class PlayerHud : public engine::Component {
  OUTPOST_COMPONENT(PlayerHud, engine::Component)

 public:
  // [SECTION] Scene-set
  engine::Ref<FPSPlayer> player;
  std::array<engine::Ref<engine::Image>, 4> crosshair;  // up, down, left, right arms
  engine::Ref<engine::GameObject> hitMarker;
  engine::Ref<engine::Text> ammoText, weaponText, noteText, promptText;
  engine::Ref<engine::GameObject> scope;
  engine::Ref<engine::Image> hurt;
  float hitMarkerTime = 0.25f;

  // [SECTION] Runtime
  float crosshairGap = 0;  // canvas units from the centre to each arm
  bool hitMarkerShown = false;
  float hurtFlash = 0;  // the red edge's flash, by the last hits' share of health

  static constexpr float kHurtFlashMax = 0.8f;
  static constexpr float kHurtFade = 1.2f;  // per second

  // The widgets, made on canvas (a screen canvas on the 1920x1080 reference).
  static PlayerHud* Build(engine::GameObject* canvas, FPSPlayer* player);

  void LateUpdate() override;
  static void Reflect(engine::Reflector<PlayerHud>& r);

 private:
  float seenDamageTime_ = -10;
  float seenHitPoints_ = 0;
};

}  // namespace kits::fps
