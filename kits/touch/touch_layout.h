// TouchLayout: builds the standard on-screen controls of a shooter under a canvas laid out on
// the 1920x1080 reference: the look pad over the free screen, the movement stick under the left
// thumb, fire, aim, jump, crouch, prone, reload, grenade, melee, switch weapon, use, heal,
// order and the camera toggle with its zoom pair under the right thumb, the two leans above
// the stick and pause in the top corner. Round, large, translucent; nothing within the middle
// of the screen, where the crosshair is. Objects are named after their buttons ("Fire",
// "Jump", ...), so a layout editor can keep their positions by name. Leans on engine/ui.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/ui/sprite.h"
#include "kits/touch/touch_button.h"
#include "kits/touch/touch_controls.h"
#include "kits/touch/touch_joystick.h"
#include "kits/touch/touch_look_pad.h"

namespace kits {

struct TouchLayout {
  TouchControls* hub = nullptr;
  TouchLookPad* lookPad = nullptr;
  TouchJoystick* joystick = nullptr;
  std::map<std::string, TouchButton*> buttons;  // by button name ("Fire1", "Jump", ...)

  TouchButton* Button(const std::string& name) const;

  // Builds the controls as the last children of canvas (drawn over what is there).
  static TouchLayout Build(engine::GameObject* canvas);
  // A soft disc with a rim, white on clear, for tinting (shared).
  static std::shared_ptr<engine::Sprite> DiscSprite();
};

}  // namespace kits
