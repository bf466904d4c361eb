// PlayerController: the player's pilot input. Touch: drag on the left half to steer, the bottom
// strip of the left half is the throttle, hold the right half to fire, tap the top of the left
// half to switch weapons; or steer by tilting the device. Desktop: the mouse steers (cursor
// locked), the horizontal keys yaw, the vertical keys are the throttle, Fire1 fires, Fire2
// switches weapons, C changes the view; a game controller flies it as a stick (see
// pilot_bindings.h). Whichever the player touched last is in use: a finger
// on the screen (or tilt steering) picks touch, a key picks the desktop scheme. An optional
// how-to panel of GUI buttons toggles tilt and simple control and switches view and weapon.
// Leans on flight_system.h, flight_view.h, touch_screen_val.h, mouse_lock.h and engine/ui.
#pragma once

#include <memory>

#include "engine/ui/gui.h"
#include "game/air_combat/flight_system.h"
#include "game/air_combat/touch_screen_val.h"

namespace outpost::SkyraidKit {

class FlightView;

class PlayerController : public engine::Component {
  SKYRAID_COMPONENT(PlayerController, engine::Component)

 public:
  PlayerController() = default;
  PlayerController(const PlayerController&) = default;

  engine::Ref<FlightSystem> flight;
  engine::Ref<FlightView> View;
  bool Active = true;  // cleared by the HUD while paused and after game over
  bool SimpleControl = false;
  bool Acceleration = false;  // steer by tilt instead of touch drag
  float AccelerationSensitivity = 5;
  TouchScreenVal controllerTouch;  // steering
  TouchScreenVal fireTouch;
  TouchScreenVal switchTouch;  // weapon switch
  TouchScreenVal sliceTouch;   // throttle
  std::shared_ptr<engine::GUISkin> skin;
  bool ShowHowto = false;

  // The touch and tilt scheme.
  void MobileController();
  // The mouse and keyboard scheme.
  void DesktopController();
  bool desktopInput() const { return desktop_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;
  static void Reflect(engine::Reflector<PlayerController>& r);

 private:
  void ChooseScheme();
  void Howto();
  bool desktop_ = false;        // the scheme in use
  bool switchPressed_ = false;  // the weapon-switch area was held last frame
};

// BasicController: moves its object one unit a frame per held key (W/S along z, A/D along x,
// Q/E along y): a stand-in for flying a test object around.
class BasicController : public engine::Component {
  SKYRAID_COMPONENT(BasicController, engine::Component)

 public:
  void Update() override;
};

// Markers on the player's and the computer's aircraft.
class Plane_Player : public engine::Component {
  SKYRAID_COMPONENT(Plane_Player, engine::Component)
};
class Plane_AI : public engine::Component {
  SKYRAID_COMPONENT(Plane_AI, engine::Component)
};

}  // namespace outpost::SkyraidKit
