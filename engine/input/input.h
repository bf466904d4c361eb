// Input: touches, mouse, keys, named axes and buttons, tilt, as game code reads them. Filled once
// per frame by InputSystem from what a feed (the SDL window, or a scenario) reported since the
// last frame. Pointer positions are screen pixels, origin bottom left, y up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace engine {

enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Mouse0,
  Mouse1,
  Mouse2,
  // Game controller buttons, and the two triggers read as buttons (pressed past half way).
  PadA,
  PadB,
  PadX,
  PadY,
  PadBack,
  PadGuide,
  PadStart,
  PadLeftStick,
  PadRightStick,
  PadLeftShoulder,
  PadRightShoulder,
  PadUp,
  PadDown,
  PadLeft,
  PadRight,
  PadLeftTrigger,
  PadRightTrigger,
  // Settings store key codes as numbers: new keys go here, before Count, never in between.
  Count
};
// "space", "a", "left shift", "escape", "up", "mouse 0", "pad a", "pad left trigger"... ;
// KeyCode::None when unknown.
KeyCode KeyFromName(std::string_view name);
// The name KeyFromName reads back ("" for None and Count).
std::string_view KeyName(KeyCode k);

// Game controller axes: sticks -1..1 with +y up (pushed forward), triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
// "left x", "left y", "right x", "right y", "left trigger", "right trigger"; Count when unknown.
GamepadAxis GamepadAxisFromName(std::string_view name);
std::string_view GamepadAxisName(GamepadAxis a);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  float deltaTime = 0;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);  // this frame only
  static bool GetKeyUp(KeyCode k);
  static bool anyKey();
  static bool anyKeyDown();

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();

  static int touchCount();
  static Touch GetTouch(int index);  // a default Touch past the end
  static const std::vector<Touch>& touches();
  static bool touchSupported() { return true; }
  static bool multiTouchEnabled() { return true; }

  static Vector3 acceleration();  // tilt, in g; (0, 0, -1) lying flat face up

  // The game controller in use (the first one connected); its buttons are keys (KeyCode::PadA
  // ...). Axes read 0 while none is connected.
  static bool gamepadConnected();
  static const std::string& gamepadName();
  static float GetGamepadAxis(GamepadAxis a);

  // Named axes, as InputMap binds them: "Horizontal", "Vertical" (keys, smoothed, and the left
  // stick), "Mouse X", "Mouse Y", "Mouse Scroll Wheel" (pointer deltas), and any axis a feed
  // sets by name (which then overrides the bound sources).
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  // Named buttons, as InputMap binds them: "Jump" (space), "Fire1" (left ctrl, mouse 0), "Fire2"
  // (left alt, mouse 1), "Fire3", "Submit", "Cancel", and any a feed sets by name.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
};

// The mouse cursor. Locked: hidden and held in the window, the mouse reports motion only
// ("Mouse X" / "Mouse Y" still move) and no longer acts as finger 0. The window host applies
// it every frame and unlocks it when the window loses focus.
class Cursor {
 public:
  static bool locked();
  static void SetLocked(bool on);
};

}  // namespace engine
