// DesktopControls: puts the player's control settings in force when a scene with the player
// starts (key bindings, look and controller sensitivity, invert-Y, the touch controls shown
// for the touch scheme, hidden for keyboard and mouse), and in the keyboard-and-mouse scheme
// keeps the cursor captured while the player plays: it lets go when the mission pauses (and
// the window host lets go when the window loses focus); a click in the view takes it again.
// Leaving the scene gives the look axes back to the engine's own binding. Leans on
// ControlSettings, FPSPlayer, MouseLook, the touch kit and PlayerMission.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kits/fps/control_settings.h"

namespace kits {
class TouchControls;
class TouchLookPad;
}  // namespace kits

namespace kits::fps {

class FPSPlayer;

class DesktopControls : public engine::Component {
  OUTPOST_COMPONENT(DesktopControls, engine::Component)

 public:
  engine::Ref<FPSPlayer> player;
  engine::Ref<TouchControls> touch;
  ControlSettings settings;  // as loaded at start

  void Start() override;
  void Update() override;
  void OnDisable() override;
  static void Reflect(engine::Reflector<DesktopControls>& r);

 private:
  bool wasPaused_ = false;
  float touchLook_ = 0;  // the look pad's own sensitivity, before the setting
};

}  // namespace kits::fps
