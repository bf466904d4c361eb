// Cursor: whether the mouse pointer shows and whether it is held in the window. A locked
// cursor is hidden and captured: the mouse then only turns "Mouse X" / "Mouse Y" (from relative
// motion) and presses its buttons, and stops acting as finger 0, so a game steering by mouse
// is not also poked at the spot the pointer was left. The window host applies it every frame.
#pragma once

namespace engine {

enum class CursorLockMode { None, Locked };

class Cursor {
 public:
  static CursorLockMode lockState();
  static void SetLockState(CursorLockMode mode);
  static bool visible();
  static void SetVisible(bool on);
};

}  // namespace engine
