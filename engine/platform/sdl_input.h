// SdlInput: turns SDL's keyboard, mouse, touch, game controller and accelerometer events into
// InputFeed calls. SDL counts the pointer from the top left in window points; the engine counts
// screen pixels from the bottom left with y up, so every position is flipped and scaled here.
// The first game controller connected is the one in use (its buttons are the Pad keys, its
// sticks read +y up); another takes over when it goes. A locked cursor puts SDL's mouse in
// relative mode, whose motion arrives as deltas.
// Leans on input_feed.h and SDL2.
#pragma once

#include <cstdint>
#include <map>

#include "engine/core/vector2.h"
#include "engine/input/input.h"

union SDL_Event;
struct _SDL_Sensor;
struct _SDL_GameController;

namespace engine {

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Opens the first accelerometer, where the device has one (phones).
  void OpenSensors();
  // Starts listening for game controllers and opens the first one connected.
  void OpenControllers();
  // Follows the engine's cursor lock (relative mouse mode); call once a frame.
  void SyncCursor();
  // The window lost focus: nothing stays held, the cursor goes free, components hear of it.
  void FocusLost();
  // Window size in points and drawable size in pixels, for the pointer conversion.
  void SetSizes(int windowW, int windowH, int pixelW, int pixelH);
  void Handle(const SDL_Event& e);

  // The engine key for an SDL key code; KeyCode::None when the engine has no such key.
  static KeyCode MapKey(int sdlKey);
  // The engine key for an SDL game controller button; KeyCode::None for others.
  static KeyCode MapPadButton(int sdlButton);
  // The engine axis for an SDL game controller axis and its value (-32768..32767) as the
  // engine reads it: sticks -1..1 with +y up, triggers 0..1. Count for unknown axes.
  static GamepadAxis MapPadAxis(int sdlAxis, int raw, float& value);
  // A window position (points, y down) as a screen position (pixels, y up).
  Vector2 ToScreen(float x, float y) const;

 private:
  int FingerSlot(int64_t sdlFinger, bool allocate);
  void OpenController(int deviceIndex);
  void CloseController();

  int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
  std::map<int64_t, int> fingers_;  // SDL finger id -> engine finger id
  _SDL_Sensor* accelerometer_ = nullptr;
  bool sensorsUp_ = false;
  _SDL_GameController* controller_ = nullptr;
  int32_t controllerId_ = -1;  // SDL's instance id of the controller in use
  bool controllersUp_ = false;
  bool relative_ = false;
  bool settling_ = false;  // relative mode just came on: SDL's own warp is no motion
};

}  // namespace engine
