// SoldierMarker: the small flat diamond over a soldier's helmet that tells its side at a glance.
// Close by it is `size` across; farther off it grows so that it never covers fewer than
// minPixels of the main camera's view, so a soldier's side reads at battle range (60 m and
// more) as well as beside the player. Leans on engine/render's camera and engine/core.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"

namespace kits {

class SoldierMarker : public engine::Component {
  OUTPOST_COMPONENT(SoldierMarker, engine::Component)

 public:
  float size = 0.12f;   // metres across, close by
  float minPixels = 5;  // on the screen's height, at any distance
  float scaleNow = 1;   // runtime: the last scale given

  // Off for good (a fallen soldier's side no longer matters), bound by name for death events.
  void Hide() { gameObject()->SetActive(false); }

  void LateUpdate() override;
  static void Reflect(engine::Reflector<SoldierMarker>& r);

  // A marker of colour over a soldier body (its feet at the body's origin), unlit.
  static engine::GameObject* Build(engine::Transform* body, engine::Color colour);
};

}  // namespace kits
