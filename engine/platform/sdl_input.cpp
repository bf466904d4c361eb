/*
 * Feeds the engine's input from SDL events. Handle takes one event at a time, converts keys,
 * buttons, axes and positions through the Map functions and ToScreen, and passes the result to
 * InputFeed. What it converts with is set beforehand: SetSizes gives the scale for pointer and
 * finger positions, while OpenControllers and OpenSensors pick the one pad and the one
 * accelerometer whose events are accepted. SyncCursor should run before a frame's events are
 * handled, because it decides whether mouse motion is read as positions or as deltas.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/input/input_feed.h"

namespace engine {
namespace {
constexpr float kStandardGravity = 9.80665f;

KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }
}  // namespace

// Each device is closed before its subsystem is shut down. The flags give back only what was
// started here, since SDL counts starts and stops.
SdlInput::~SdlInput() {
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  if (sensorsUp_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  if (controller_) SDL_GameControllerClose(controller_);
  if (controllersUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A failed start leaves controllersUp_ false, so a later call tries again. The loop goes on past a
// pad that will not open and stops at the first that does.
void SdlInput::OpenControllers() {
  if (controllersUp_ || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  controllersUp_ = true;
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
    if (SDL_IsGameController(i)) OpenController(i);
}

// Takes SDL's device index, which can shift as pads come and go, and keeps the instance id, which
// later button, axis and removal events carry. With a pad already in use this does nothing, so a
// second pad, or the added event for the pad opened at start-up, changes nothing.
void SdlInput::OpenController(int deviceIndex) {
  if (controller_) return;
  controller_ = SDL_GameControllerOpen(deviceIndex);
  if (!controller_) return;
  controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
  const char* name = SDL_GameControllerName(controller_);
  InputFeed::GamepadConnected(true, name ? name : "game controller");
}

// An unplugged pad sends no more button events, so every mapped button is released here; otherwise
// one held at that moment could stay down. With controllerId_ back at -1, late events from the old
// pad no longer match.
void SdlInput::CloseController() {
  if (!controller_) return;
  SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  controllerId_ = -1;
  for (int b = SDL_CONTROLLER_BUTTON_A; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (KeyCode k = MapPadButton(b); k != KeyCode::None) InputFeed::Key(k, false);
  InputFeed::GamepadConnected(false);
}

void SdlInput::SyncCursor() {
  // Settling lasts from the call that turns relative mode on until the next call, so one frame
  // when called once a frame.
  settling_ = false;
  const bool want = Cursor::locked();
  if (want == relative_) return;
  relative_ = want;
  settling_ = want;
  SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
}

void SdlInput::FocusLost() {
  InputFeed::ApplicationFocus(false);  // frees the cursor and lets go of everything held
  // Must follow the focus call: SyncCursor reads the lock which that call has just released, and
  // so leaves relative mode at once instead of at the next frame.
  SyncCursor();
}

KeyCode SdlInput::MapPadButton(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::PadA;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::PadB;
    case SDL_CONTROLLER_BUTTON_X:
      return KeyCode::PadX;
    case SDL_CONTROLLER_BUTTON_Y:
      return KeyCode::PadY;
    case SDL_CONTROLLER_BUTTON_BACK:
      return KeyCode::PadBack;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return KeyCode::PadGuide;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyCode::PadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return KeyCode::PadLeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return KeyCode::PadRightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return KeyCode::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return KeyCode::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::PadRight;
    default:
      return KeyCode::None;
  }
}

GamepadAxis SdlInput::MapPadAxis(int a, int raw, float& value) {
  // SDL's range is lopsided: -32768 / 32767 falls just below -1 and is clamped to -1, while 32767
  // gives exactly 1.
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      value = v;
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      value = -v;  // SDL counts down as positive
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      value = v;
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      value = -v;
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      value = std::max(0.0f, v);
      return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      value = std::max(0.0f, v);
      return GamepadAxis::RightTrigger;
    default:
      value = 0;
      return GamepadAxis::Count;
  }
}

void SdlInput::OpenSensors() {
  if (sensorsUp_ || SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  sensorsUp_ = true;
  for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
}

// Sizes of zero or less are never stored: the window falls back to 1, which keeps the divisions in
// ToScreen and Handle valid, and the drawable falls back to the window's size, a scale of 1.
void SdlInput::SetSizes(int windowW, int windowH, int pixelW, int pixelH) {
  windowW_ = windowW > 0 ? windowW : 1;
  windowH_ = windowH > 0 ? windowH : 1;
  pixelW_ = pixelW > 0 ? pixelW : windowW_;
  pixelH_ = pixelH > 0 ? pixelH : windowH_;
}

// With a 1280x720 window and a 2560x1440 drawable the scale is 2, so the point (100, 50) becomes
// (200, 1439 - 100) = (200, 1339). The -1 puts window row 0 on the topmost pixel row, 1439,
// instead of one above it.
Vector2 SdlInput::ToScreen(float x, float y) const {
  const float sx = static_cast<float>(pixelW_) / static_cast<float>(windowW_);
  const float sy = static_cast<float>(pixelH_) / static_cast<float>(windowH_);
  return {x * sx, static_cast<float>(pixelH_ - 1) - y * sy};
}

// Letters, digits and F1 to F12 are mapped by their distance from the first of the run: SDLK_c is
// 2 past SDLK_a and gives KeyCode::A + 2. This holds only while the KeyCode values of each run are
// consecutive and in SDL's order.
KeyCode SdlInput::MapKey(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return Offset(KeyCode::A, k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return Offset(KeyCode::Alpha0, k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return Offset(KeyCode::F1, k - SDLK_F1);
  switch (k) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // a phone's back button
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

// Only a finger going down may take a number, so motion or lifting of a finger not in the map
// gives -1. With 0, 1 and 2 in use, lifting finger 1 frees its number, and the next finger down
// gets 1 again, not 3.
int SdlInput::FingerSlot(int64_t sdlFinger, bool allocate) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // The lowest free number, as phones number their touches.
  int slot = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [&](const auto& f) { return f.second == slot; }))
    ++slot;
  fingers_[sdlFinger] = slot;
  return slot;
}

void SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return;  // held keys stay down; repeats are not presses
      InputFeed::Key(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // real touches arrive as fingers
      if (relative_) {
        // Entering relative mode SDL moves the pointer to the window's middle and may report
        // that jump; a real hand does not cross the window between two frames either.
        if (settling_ || std::abs(e.motion.xrel) > windowW_ / 2 ||
            std::abs(e.motion.yrel) > windowH_ / 2)
          return;
        // A delta has no origin, so it is scaled and its y negated without ToScreen's height
        // offset: 10 right and 5 down at scale 2 becomes (20, -10).
        const float sx = static_cast<float>(pixelW_) / static_cast<float>(windowW_);
        const float sy = static_cast<float>(pixelH_) / static_cast<float>(windowH_);
        InputFeed::MouseMotion(
            {static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sy});
        return;
      }
      InputFeed::MouseMove(
          ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // The added event carries a device index, which OpenController expects; in the removed event
      // the same field is an instance id.
      OpenController(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (e.cdevice.which != controllerId_) return;
      CloseController();
      // Another one still plugged in takes over.
      for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) OpenController(i);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.which != controllerId_) return;
      InputFeed::Key(MapPadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.which != controllerId_) return;
      float v = 0;
      const GamepadAxis axis = MapPadAxis(e.caxis.axis, e.caxis.value, v);
      if (axis != GamepadAxis::Count) InputFeed::GamepadAxis(axis, v);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
      if (button < 0) return;
      // The position goes first, so that the button change is seen where the click happened even
      // if no motion event came before it.
      InputFeed::MouseMove(
          ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      InputFeed::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // SDL reverses the sign when scrolling is flipped; multiplying by -1 undoes that, so both
      // settings read alike.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InputFeed::MouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool down = e.type == SDL_FINGERDOWN;
      const int slot = FingerSlot(e.tfinger.fingerId, down);
      if (slot < 0) return;
      // Finger positions are 0..1 of the window, top down.
      const Vector2 pos = ToScreen(e.tfinger.x * static_cast<float>(windowW_),
                                   e.tfinger.y * static_cast<float>(windowH_));
      const TouchPhase phase = down                     ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      InputFeed::TouchEvent(slot, phase, pos);
      // Erased only after the Ended event has used the number; from here on the next finger down
      // may get it.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      return;
    }
    case SDL_SENSORUPDATE: {
      if (!accelerometer_ || e.sensor.which != SDL_SensorGetInstanceID(accelerometer_)) return;
      // SDL reports the push against gravity in m/s^2; the engine reads gravity in g, so a
      // phone lying face up reads (0, 0, -1).
      const float* d = e.sensor.data;
      InputFeed::Acceleration(
          {-d[0] / kStandardGravity, -d[1] / kStandardGravity, -d[2] / kStandardGravity});
      return;
    }
    default:
      return;
  }
}

}  // namespace engine
