#include "game/air_combat/mouse_lock.h"

#include "engine/input/input.h"

namespace outpost::SkyraidKit {

// Hidden exactly while held in the window.
void MouseLock::SetMouseLocked(bool locked) {
  mouseLocked = locked;
  engine::Cursor::SetLocked(locked);
}

}  // namespace outpost::SkyraidKit
