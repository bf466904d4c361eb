// MouseLock: the desktop scheme's cursor lock. Locked, the cursor is hidden and held in the
// window; unlocked (pause, game over) it shows and moves freely. Leans on engine/input.
#pragma once

namespace outpost::SkyraidKit {

class MouseLock {
 public:
  static inline bool mouseLocked = false;

  static bool MouseLocked() { return mouseLocked; }
  static void SetMouseLocked(bool locked);
};

}  // namespace outpost::SkyraidKit
