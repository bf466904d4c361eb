// InputJournal: the calls devices and scripts make on InputFeed, reported one by one as they are
// made, so a run can be recorded (engine/scenario writes them as scenario lines, and replaying
// those lines makes the same calls again, through the same path a person's input takes).
// Only outermost calls are reported: what InputFeed does on its own behalf (a mouse button
// moving finger 0, a trigger pressing its key, focus loss letting go of every key) follows again
// from the outer call. Nothing is reported while a Mute lives: the host mutes the frame itself,
// because input that game code hands on during a frame (touch controls setting axes) is handed
// on again when the frame is replayed. Leans on input.h.
#pragma once

#include <functional>
#include <string>

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/input/input.h"

namespace engine {

// One InputFeed call and its arguments (the fields its kind uses).
struct FeedCall {
  enum class Kind {
    Key,               // key, on
    MouseMove,         // v
    MouseButton,       // index, on
    MouseWheel,        // v
    MouseMotion,       // v
    Touch,             // index (finger), phase, v
    Acceleration,      // v3
    GamepadConnected,  // on, name
    GamepadAxis,       // axis, value
    ReleaseAll,
    SetAxis,    // name, value
    ClearAxis,  // name
    SetButton,  // name, on
    Focus,      // on: has the focus
    Pause,      // on: minimised
  };
  Kind kind = Kind::Key;
  KeyCode key = KeyCode::None;
  int index = 0;
  bool on = false;
  Vector2 v;
  Vector3 v3;
  TouchPhase phase = TouchPhase::Began;
  engine::GamepadAxis axis = engine::GamepadAxis::LeftX;
  float value = 0;
  std::string name;
};

class InputJournal {
 public:
  using Listener = std::function<void(const FeedCall&)>;
  // Hears every reported call from now on; an empty listener stops reporting.
  static void SetListener(Listener listener);
  static bool listening();

  // While one lives, calls are not reported.
  class Mute {
   public:
    Mute();
    ~Mute();
    Mute(const Mute&) = delete;
    Mute& operator=(const Mute&) = delete;
  };

  // InputFeed's side: reports the call when it is an outermost one, and mutes what it calls.
  class Entry {
   public:
    explicit Entry(const FeedCall& call);
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    Mute mute_;
  };
};

}  // namespace engine
