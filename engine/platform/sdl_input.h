// SdlInput: turns SDL's keyboard, mouse, touch and accelerometer events into InputFeed calls.
// SDL counts the pointer from the top left in window points; the engine counts screen pixels
// from the bottom left with y up, so every position is flipped and scaled here.
// Leans on input_feed.h and SDL2.
#pragma once

#include <cstdint>
#include <map>

#include "engine/core/vector2.h"
#include "engine/input/input.h"

union SDL_Event;
struct _SDL_Sensor;

namespace engine {

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Opens the first accelerometer, where the device has one (phones).
  void OpenSensors();
  // Window size in points and drawable size in pixels, for the pointer conversion.
  void SetSizes(int windowW, int windowH, int pixelW, int pixelH);
  void Handle(const SDL_Event& e);

  // The engine key for an SDL key code; KeyCode::None when the engine has no such key.
  static KeyCode MapKey(int sdlKey);
  // A window position (points, y down) as a screen position (pixels, y up).
  Vector2 ToScreen(float x, float y) const;

 private:
  int FingerSlot(int64_t sdlFinger, bool allocate);

  int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
  std::map<int64_t, int> fingers_;  // SDL finger id -> engine finger id
  _SDL_Sensor* accelerometer_ = nullptr;
  bool sensorsUp_ = false;
};

}  // namespace engine
