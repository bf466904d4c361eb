#include "game/air_combat/mouse_lock.h"

#include "engine/input/cursor.h"

namespace outpost::SkyraidKit {

void MouseLock::SetMouseLocked(bool locked) {
  mouseLocked = locked;
  engine::Cursor::SetVisible(!locked);
  // Held in the window exactly while hidden.
  engine::Cursor::SetLockState(engine::Cursor::visible() ? engine::CursorLockMode::None
                                                         : engine::CursorLockMode::Locked);
}

}  // namespace outpost::SkyraidKit
