// Pilot bindings: while a battle is flown, a game controller flies the aircraft as a stick:
// the left stick rolls and pitches (it feeds "Mouse X" and "Mouse Y", which the desktop scheme
// steers by), the right stick yaws and sets the throttle ("Horizontal", "Vertical"), the
// triggers fire and switch weapons (the engine's "Fire1" and "Fire2") and the Y button
// changes the view. The bindings the rest of the game uses come back when the battle ends.
// Leans on engine/input's InputMap.
#pragma once

namespace outpost::SkyraidKit {

class PilotBindings {
 public:
  static void Apply();
  static void Restore();
  // A stick pushed past half way (the desktop scheme takes over, as with a key).
  static bool StickMoved();
};

}  // namespace outpost::SkyraidKit
